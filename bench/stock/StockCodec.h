#pragma once

#include <memory>
#include <string>

namespace com::tolvari::bramble::proto {
class GameConfigTo;
}

namespace bramble {

// A content document in the classes of the stock library, whose headers have the same names as ours and so stay here.
class StockContent {
public:
    explicit StockContent(const std::string& bytes);
    ~StockContent();

    std::string Encode() const;

private:
    std::unique_ptr<com::tolvari::bramble::proto::GameConfigTo> content;
};

}  // namespace bramble
