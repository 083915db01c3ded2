/*
 * Holds the fixed table of rarity details and reads rarities from content text. "Epic" parses to
 * `Epic`, whose row has sort order 3.
 */
#include "config/Rarity.h"

#include "config/ContentLookup.h"
#include "foundation/Containers.h"

namespace bramble {

const RarityDetails* RarityEnum::GetDetails(RarityType rarity) {
    // The table is static, so the returned pointer stays valid after the call. A rarity added to
    // the enum needs a row here, or its look-up gives null as for `None`.
    static const RarityDetails details[] = {
        {RarityType::Common, 0, "RARITY_COMMON", {0.23f, 0.23f, 0.21f}},
        {RarityType::Uncommon, 1, "RARITY_UNCOMMON", {0.37f, 0.6f, 0.36f}},
        {RarityType::Rare, 2, "RARITY_RARE", {0.28f, 0.43f, 0.63f}},
        {RarityType::Epic, 3, "RARITY_EPIC", {0.35f, 0.33f, 0.6f}},
        {RarityType::Legendary, 4, "RARITY_LEGENDARY", {0.96f, 0.65f, 0.25f}},
        {RarityType::Mythic, 5, "RARITY_MYTHIC", {1, 0.84f, 0}},
        {RarityType::Permanent, 6, "RARITY_PERMANENT", {0.507f, 0.507f, 0.507f}},
        {RarityType::Sale, 7, "RARITY_SALE", {0.55f, 0.07f, 0.05f}},
    };
    return FindIf(details, [&](const RarityDetails& row) { return row.id == rarity; });
}

RarityType RarityEnum::Parse(const std::string& text) {
    return ParseContentEnum<RarityType>(text, "RarityType").value_or(RarityType::None);
}

}  // namespace bramble
