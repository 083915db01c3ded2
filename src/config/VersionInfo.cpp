/*
 * Reads the build's version and commit from a JSON resource, giving empty fields when it can't be
 * loaded or parsed.
 */
#include "config/VersionInfo.h"

#include <nlohmann/json.hpp>

#include "foundation/JsonWrapper.h"
#include "platform/system/Resources.h"

namespace bramble {

VersionInfo LoadVersionConfigCommand::LoadLocalVersionInfo() {
    const auto text = Resources::LoadData("version");
    const auto document = text ? JsonWrapper::Deserialize<Json>(*text) : std::nullopt;
    if (!document) return {};

    // A missing key or a non-string value, such as the number 12, reads as absent without
    // affecting the other.
    const auto read = [&](const char* key) -> std::optional<std::string> {
        const auto value = document->find(key);
        if (value == document->end() || !value->is_string()) return std::nullopt;
        return value->get<std::string>();
    };
    return {read("version"), read("gitCommit")};
}

}  // namespace bramble
