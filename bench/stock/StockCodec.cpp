/*
 * Parses content bytes with the stock protobuf library and writes them back.
 */
#include "StockCodec.h"

#include <stdexcept>

#include "proto/content/GameConfig.pb.h"

namespace bramble {

StockContent::StockContent(const std::string& bytes)
    : content(std::make_unique<com::tolvari::bramble::proto::GameConfigTo>()) {
    if (!content->ParseFromString(bytes)) throw std::runtime_error("The stock library refuses the content");
}

// Defined here, where the content class is complete: unique_ptr cannot delete a type that is only
// declared.
StockContent::~StockContent() = default;

std::string StockContent::Encode() const { return content->SerializeAsString(); }

}  // namespace bramble
