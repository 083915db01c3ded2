#pragma once

#include "economy/ResourceTypes.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bramble {

enum class ResourceTypeTO : std::int32_t;
struct Color;

// Premium buys everything else and has no price itself.
class InvalidBuyResourceTypeException : public std::exception {};

// Conversions and presentation data of the resource kinds.
class ResourceTypesUtil {
public:
    ResourceTypesUtil() = delete;

    // Names compare without case. An unknown one is nothing for the first, and Solid with a warning for the second.
    static std::optional<ResourceTypes> TryParse(std::string_view name);
    static ResourceTypes ResourceFromString(std::string_view name);
    // The enumerator as text ("Solid"), for analytics and text keys.
    static std::string GetName(ResourceTypes type);
    static std::string GetLowerCaseName(ResourceTypes type);

    // Both throw std::invalid_argument for anything but the five real kinds.
    static ResourceTypeTO ToTransferObject(ResourceTypes type);
    static ResourceTypes FromTransferObject(ResourceTypeTO type);

    static std::string GetLocalizedResourceName(ResourceTypes type);
    static std::string GetLocalizedResourceAmount(ResourceTypes type, int amount);
    // The name as it is declined inside an upgrade sentence.
    static std::string GetLocalizedResourceNameInDifferentContext(ResourceTypes type);
    // The name as it agrees with a count.
    static std::string GetLocalizedResourceNameInDifferentContextForAmount(ResourceTypes type, int amount);

    static std::string GetIconName(ResourceTypes type);
    static std::string GetSoundName(ResourceTypes type) { return GetLowerCaseName(type); }
    static Color GetColor(ResourceTypes type);
    static bool HasExplanationText(ResourceTypes type);
    static std::string GetExplanationText(ResourceTypes type);

    // Every enumerator, ResourceTypes_Count included.
    static std::vector<ResourceTypes> CreateResourceTypesList();
};

}  // namespace bramble
