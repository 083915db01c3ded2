#include <algorithm>
#include <set>

#include "army/training/TrainingCommands.h"
#include "army/troops/OwnedTroop.h"
#include "battle/BattleManager.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "profile/TroopTopUp.h"
#include "profile/UserProfile.h"
#include "proto/state/Army.pb.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

using TroopList = std::vector<const TroopTemplate*>;

bool IsShown(const TroopTemplate* troop) { return troop && !troop->hideInShop(); }

// Troops that the content no longer has come last.
bool ComesBefore(const TroopTemplate* a, const TroopTemplate* b) { return a && (!b || a->Sort(*b) < 0); }

TroopList Sorted(TroopList troops) {
    std::stable_sort(troops.begin(), troops.end(), &ComesBefore);
    return troops;
}

TroopList ShownAtLevel(const GameConfig& config, int level) {
    TroopList troops;
    for (const auto& [id, troop] : config.troopConfig()) {
        if (troop->level() == level && IsShown(troop)) troops.push_back(troop);
    }
    return troops;
}

}  // namespace

OwnedTroop& UserProfile::GetOrCreateOwnedTroop(const std::string& type) const {
    if (OwnedTroop* owned = GetOwnedTroopByType(type)) return *owned;
    const auto created = std::make_shared<OwnedTroop>(type, 0, OwnedTroop::kLowestLevel);
    ownedTroops[type] = created;
    return *created;
}

OwnedTroop* UserProfile::GetOwnedTroopByType(const std::string& type) const {
    const auto found = ownedTroops.find(type);
    return found == ownedTroops.end() ? nullptr : found->second.get();
}

int UserProfile::GetTroopTypeUpgradeLevel(const std::string& type) const {
    return GetOrCreateOwnedTroop(type).GetLevel();
}

int UserProfile::GetTroopTypeCount(const std::string& type) const { return GetOrCreateOwnedTroop(type).GetCount(); }

int UserProfile::GetOwnedTroopCount(const TroopTemplate& troop) const {
    const OwnedTroop* owned = GetOwnedTroopByType(troop.type);
    return owned ? owned->GetCount() : 0;
}

void UserProfile::AddTroop(const std::string& type, int quantity) {
    GetOrCreateOwnedTroop(type).Add(quantity);
    OnTroopsChanged.Raise();
}

void UserProfile::SetTroopCount(const std::string& type, int quantity) {
    GetOrCreateOwnedTroop(type).Set(quantity);
    OnTroopsChanged.Raise();
}

void UserProfile::RemoveTroop(const std::string& type, int quantity, bool donating) {
    GetOrCreateOwnedTroop(type).Spend(quantity);
    if (world) world->RemoveVisualTroop(type, quantity, donating);
}

void UserProfile::RemoveAllTroops() {
    for (const auto& [type, troop] : OwnedTroops(ownedTroops)) RemoveTroop(type, troop->GetCount(), false);
}

int UserProfile::GetTroopCap() const { return Map().GetTroopCap(); }

int UserProfile::GetSpellCap() const { return Map().GetSpellCap(); }

int UserProfile::GetTroopCount() const {
    int space = 0;
    for (const auto& [type, troop] : ownedTroops) space += troop->GetCapCount();
    return space;
}

int UserProfile::GetSpellSpaceUsed() const {
    int space = 0;
    for (const auto& [type, troop] : ownedTroops) space += troop->GetSpellCapCount();
    return space;
}

void UserProfile::ApplyTroopCountsToBattle(BattleManager& battle) const {
    for (const auto& [type, owned] : ownedTroops) {
        if (const TroopTemplate* troop = config().FindTroopByTypeAndLevel(type, owned->GetLevel())) {
            battle.SetTroopTypeAvailable(troop->id, owned->GetCount());
        } else {
            Logger::ErrorCh("gamelogic", ErrorCode::GAMELOGIC_ERROR, "Troop type ", type, " level ", owned->GetLevel(),
                            " not found");
        }
    }
}

void UserProfile::ProductionQueueChanged() { OnTroopsChanged.Raise(); }

void UserProfile::UpgradeTroopType(const std::string& type, int newLevel) {
    GetOrCreateOwnedTroop(type).LevelupTo(newLevel);
}

void UserProfile::UpgradeTroopVariation(const std::string& variationType) {
    const auto* firstLevel = config().FindTroopVariationByTypeAndLevel(variationType, 1);
    if (!firstLevel || firstLevel->ownerTypes().empty()) return;
    OwnedTroop& owner = GetOrCreateOwnedTroop(firstLevel->ownerTypes().front());
    if (owner.LevelUpVariationByType(variationType)) OnTroopVariationUpgraded.Raise(owner, variationType);
}

const TroopTemplate* UserProfile::GetCurrentTroopTemplate(const std::string& type) const {
    return config().FindTroopByTypeAndLevel(type, GetTroopTypeUpgradeLevel(type));
}

const TroopTemplate* UserProfile::GetNextLevelTroopTemplate(const std::string& type) const {
    return config().FindTroopByTypeAndLevel(type, GetTroopTypeUpgradeLevel(type) + 1);
}

const EntityVariationTemplateWrapper* UserProfile::GetCurrentTroopVariationByType(
    const std::string& variationType) const {
    for (const auto& [type, troop] : ownedTroops) {
        if (const auto* variation = troop->GetVariationOfType(variationType)) return variation;
    }
    return nullptr;
}

const EntityVariationTemplateWrapper* UserProfile::GetNextTroopVariationByType(const std::string& variationType) const {
    const auto* current = GetCurrentTroopVariationByType(variationType);
    return current ? config().GetNextLevelTroopVariationById(current->id())
                   : config().FindTroopVariationByTypeAndLevel(variationType, 1);
}

const EntityVariationTemplateWrapper* UserProfile::GetActiveTemplateForTroopByType(const std::string& troopType) const {
    const OwnedTroop* owned = GetOwnedTroopByType(troopType);
    return owned ? owned->GetActiveVariation() : nullptr;
}

void UserProfile::StartTroopVariationSwitch(const std::string& troopTypeToChange,
                                            const std::string& variantIdToChangeTo) {
    if (GetOwnedTroopByType(troopTypeToChange))
        SwitchTroopVariantCommand(troopTypeToChange, variantIdToChangeTo).execute();
}

void UserProfile::FinishTroopVariationSwitch(const std::string& troopTypeToChange,
                                             const std::string& variantIdToChangeTo) {
    if (OwnedTroop* owned = GetOwnedTroopByType(troopTypeToChange)) {
        owned->SetActiveVariation(variantIdToChangeTo.empty() ? nullptr
                                                              : config().GetTroopVariationById(variantIdToChangeTo));
    }
}

TroopList UserProfile::FindAllAvailableNextLevelTroops() const {
    TroopList troops;
    for (const auto& [type, owned] : ownedTroops) {
        if (const auto* next = GetNextLevelTroopTemplate(type); IsShown(next)) troops.push_back(next);
    }
    return troops;
}

TroopList UserProfile::FindAllAvailableOrResearchableTroops() const {
    TroopList troops;
    for (const auto& [type, owned] : ownedTroops) {
        if (const auto* current = GetCurrentTroopTemplate(type); IsShown(current)) troops.push_back(current);
    }
    // A type with a level 0 must be researched before it can be trained.
    std::set<std::string> awaitingResearch;
    for (const TroopTemplate* troop : ShownAtLevel(config(), 0)) {
        if (GetOwnedTroopByType(troop->type)) continue;
        troops.push_back(troop);
        awaitingResearch.insert(troop->type);
    }
    for (const TroopTemplate* troop : ShownAtLevel(config(), 1)) {
        if (!GetOwnedTroopByType(troop->type) && !awaitingResearch.contains(troop->type)) troops.push_back(troop);
    }
    return Sorted(std::move(troops));
}

TroopList UserProfile::FindAllAvailableOrLevelOneTroops() const {
    TroopList troops;
    for (const auto& [type, owned] : ownedTroops) {
        if (const auto* current = GetCurrentTroopTemplate(type)) troops.push_back(current);
    }
    for (const TroopTemplate* troop : ShownAtLevel(config(), 0)) {
        if (!GetOwnedTroopByType(troop->type)) troops.push_back(troop);
    }
    return Sorted(std::move(troops));
}

TroopList UserProfile::FindAllAvailableCurrentLevelTroops() const {
    TroopList troops;
    for (const TroopTemplate* firstLevel : ShownAtLevel(config(), 1)) {
        if (!HasRewardToken(firstLevel->unlockTokenRequired())) continue;
        const auto* current =
            GetOwnedTroopByType(firstLevel->type) ? GetCurrentTroopTemplate(firstLevel->type) : nullptr;
        troops.push_back(current ? current : firstLevel);
    }
    return Sorted(std::move(troops));
}

TroopList UserProfile::GetAvailableTroopTemplates(bool excludeSpells) {
    TroopList troops;
    // A copy, since checking a requirement may create a troop's record.
    for (const auto& [type, owned] : OwnedTroops(ownedTroops)) {
        const TroopTemplate* troop = GetCurrentTroopTemplate(type);
        if (!troop) {
            Logger::ErrorCh(LogChannels::Config, ErrorCode::TROOP_TEMPLATE_NOT_FOUND,
                            "Can't find troop level - A null troop found it's way into ownedTroops in UserProfile");
            continue;
        }
        if (!IsShown(troop) || (excludeSpells && TroopTemplate::IsSpellOrFakeSpell(troop))) continue;
        const bool canField = RequirementChecker::HasUnlockedTroop(*this, *troop).success || owned->GetCount() > 0;
        if (canField && !Contains(troops, troop)) troops.push_back(troop);
    }
    return troops;
}

std::vector<OwnedTroop*> UserProfile::GetSortedOwnedTroops() const {
    std::vector<OwnedTroop*> troops;
    for (const auto& [type, troop] : ownedTroops) troops.push_back(troop.get());
    std::stable_sort(troops.begin(), troops.end(), [](const OwnedTroop* a, const OwnedTroop* b) {
        return ComesBefore(a->GetTemplate(), b->GetTemplate());
    });
    return troops;
}

std::vector<TroopTO> UserProfile::GetOwnedTroopTOs() const {
    std::vector<TroopTO> records = toTroopTO();
    std::erase_if(records, [](const TroopTO& record) { return record.count <= 0; });
    return records;
}

std::vector<OwnedTroop> UserProfile::GetTroopsToTopUp() {
    TroopList candidates = GetAvailableTroopTemplates(true);
    if (candidates.empty()) {
        if (const auto* basic = config().FindTroopByTypeAndLevel(Constants::KensharTypeName, 1))
            candidates.push_back(basic);
    }
    TroopTopUp topUp(candidates, GetTroopSpaceAvailable(), GetSpellSpaceAvailable());

    std::vector<OwnedTroop> troops;
    for (const TroopSelection& line : topUp.Choose(TroopTopUp::LastArmy())) {
        troops.emplace_back(line.troopTemplate->type, line.quantity, line.troopTemplate->level());
    }
    return troops;
}

}  // namespace bramble
