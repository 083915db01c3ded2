#pragma once

#include <string>

#include "foundation/Color.h"
#include "foundation/EnumNames.h"

namespace bramble {

BRAMBLE_NAMED_ENUM(RarityType, None, Common, Uncommon, Rare, Epic, Legendary, Mythic, Permanent, Sale);

/// How a rarity is ordered, named and tinted on banners.
struct RarityDetails {
    RarityType id;
    int sortOrder;
    std::string langId;
    Color tintColour;
};

class RarityEnum {
public:
    /// Null for `None`.
    static const RarityDetails* GetDetails(RarityType rarity);

    /// Reads an exact name or a number. Anything else warns and gives `None`.
    static RarityType Parse(const std::string& text);
};

}  // namespace bramble
