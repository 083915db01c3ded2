/*
 * Keeps one stack of a troop type: its count, its level and its variations. The constructor looks
 * up the lowest template in the content, resolves a level given as kLowestLevel and turns
 * variation ids into content pointers. Housing is later computed from that stored lowest template,
 * while GetTemplate looks up the current level afresh on each call. PopulateToTO turns the
 * pointers back into ids.
 */
#include "army/troops/OwnedTroop.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "proto/state/Army.pb.h"

#include <algorithm>

namespace bramble {
namespace {

// A level comes from a record, which may be a rival's or a replay's; no type starts anywhere near this high.
constexpr int kMaxFirstLevel = 1000;

}  // namespace

OwnedTroop::OwnedTroop(std::string troopType, int count, int level,
                       const std::optional<std::vector<std::string>>& variationIds, std::string_view activeVariationId)
    : troopType(std::move(troopType)), count(count), level(level) {
    // Must run first: the next line takes the real level from the template found here, and the
    // search itself still expects the raw level.
    FindLowestLevelTemplate();
    if (level == kLowestLevel) this->level = lowestLevelTemplate ? lowestLevelTemplate->level() : 0;
    if (variationIds) LoadVariations(*variationIds, activeVariationId);
}

// Tries levels upwards from 0 and stops at the first hit. With level 5 and a type whose templates
// begin at 3, it misses 0, 1 and 2, keeps level 3 and logs the error. A negative level tries just
// 0 and 1.
void OwnedTroop::FindLowestLevelTemplate() {
    const int highest = level < 0 ? 1 : std::min(level, kMaxFirstLevel);
    for (int candidate = 0; candidate <= highest && !lowestLevelTemplate; ++candidate) {
        lowestLevelTemplate = GameManager::gameConfig()->FindTroopByTypeAndLevel(troopType, candidate);
    }
    if (lowestLevelTemplate && lowestLevelTemplate->level() < 2) return;

    const std::string fallback =
        lowestLevelTemplate ? " - Using template at level " + std::to_string(lowestLevelTemplate->level()) : "";
    Logger::ErrorCh(LogChannels::Asset, ErrorCode::TROOP_TEMPLATE_NOT_FOUND,
                    fmt::format("OwnedTroop can not find level 1 of troop type: {}{}", troopType, fallback));
}

// Ids the content does not know are logged and dropped, so the list never receives a null from
// here. The active variation is looked up on its own and need not be in the list.
void OwnedTroop::LoadVariations(const std::vector<std::string>& ids, std::string_view activeId) {
    const auto find = [](const std::string& id, const char* what) {
        const auto* variation = GameManager::gameConfig()->GetTroopVariationById(id);
        if (!variation) {
            Logger::ErrorCh(LogChannels::Asset, ErrorCode::NOT_FOUND,
                            fmt::format("OwnedTroop can not find {} in config: {}", what, id));
        }
        return variation;
    };
    for (const std::string& id : ids) {
        if (const auto* variation = find(id, "variation")) variations.push_back(variation);
    }
    if (!activeId.empty()) activeVariation = find(std::string(activeId), "active variation");
}

// The count is floored at zero, so spending 5 from a stack of 3 leaves 0.
void OwnedTroop::Set(int quantity) { count = std::max(quantity, 0); }

void OwnedTroop::Spend(int quantity) { Set(count - quantity); }

// Without a template the stack takes one space whatever its count, whereas its spell space is
// zero.
int OwnedTroop::GetCapCount() const { return lowestLevelTemplate ? count * lowestLevelTemplate->spaceUsed() : 1; }

int OwnedTroop::GetSpellCapCount() const {
    return lowestLevelTemplate ? count * lowestLevelTemplate->spellSpacedUsed() : 0;
}

const TroopTemplate* OwnedTroop::GetTemplate() const {
    return GameManager::gameConfig()->FindTroopByTypeAndLevel(troopType, level);
}

const EntityVariationTemplateWrapper* OwnedTroop::GetVariationOfType(std::string_view variationType) const {
    // FindIf yields a pointer to the list's element, which is itself a pointer, hence the
    // dereference.
    const auto* found = FindIf(variations, [&](const auto* variation) { return variation->type() == variationType; });
    return found ? *found : nullptr;
}

bool OwnedTroop::LevelUpVariationByType(std::string_view variationType) {
    const GameConfig& config = *GameManager::gameConfig();
    const auto* owned = GetVariationOfType(variationType);
    // An owned variation moves to the level after its own; one not yet owned starts at level 1.
    const auto* next = owned ? config.GetNextLevelTroopVariationById(owned->id())
                             : config.FindTroopVariationByTypeAndLevel(std::string(variationType), 1);
    // Leaving before the list is touched keeps the owned variation when there is no further level.
    if (!next) return false;
    RemoveFirst(variations, owned);
    variations.push_back(next);
    return true;
}

TroopTO OwnedTroop::PopulateToTO() const {
    TroopTO to;
    to.type = troopType;
    to.count = count;
    to.level = level;
    for (const auto* variation : variations) to.variantIds.push_back(variation->id());
    if (activeVariation) to.activeVariantId = activeVariation->id();
    return to;
}

}  // namespace bramble
