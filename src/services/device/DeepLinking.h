#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bramble {

struct DeepLinkingParser {
    /// The parameters of an absolute address, with their values percent-decoded. Empty on any failure.
    static std::map<std::string, std::string> ParseUrl(std::string_view link);
};

/// The link that the game was started with, read once.
class DeepLinkingAndroid {
public:
    static DeepLinkingAndroid& GetInstance();
    DeepLinkingAndroid();

    /// The link's macro text. It comes from outside: run it with TriggersManager::RunMacroFromDeepLink only.
    const std::optional<std::string>& GetDeepLink() const { return DeepLink; }

private:
    std::string LinkData;
    std::optional<std::string> DeepLink;
};

}  // namespace bramble
