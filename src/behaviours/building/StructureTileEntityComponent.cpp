/*
 * Keeps a structure's timers for construction, upgrades, removal or expiry, and boosts, and
 * carries out what they lead to. In a canvas world Update looks at the finish time first and the
 * destroy time second, and hands the work to commands. FinishBuildOrUpgrade either ends a first
 * construction in place or swaps in a new entity for an upgrade, and returns the entity that
 * stands there afterwards. The upgrade type decides whether the target id names a template or a
 * variation. The building record saves this state and also carries it over to the new entity.
 */
#include "behaviours/building/StructureTileEntityComponent.h"

#include <algorithm>

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "economy/costs/PriceAlgorithms.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "proto/state/Village.pb.h"
#include "telemetry/Analytics.h"
#include "village/BuildingCommands.h"
#include "world/GameWorld.h"

namespace bramble {

namespace {

using Variation = EntityVariationTemplateWrapper;

// Marks a timer that isn't running. IsDue has to rule it out, since it would otherwise count as
// long past.
constexpr DateTime kNever = DateTime::MinValue();

// A record holds Unix milliseconds, with 0 or less for no time. TimeToRecord writes 0 for an unset
// timer, so it is still unset after a save and a load.
DateTime TimeFromRecord(int64_t unixMs) { return unixMs < 1 ? kNever : DateUtils::UnixTimeStampToDateTime(unixMs); }

int64_t TimeToRecord(DateTime time) { return time == kNever ? 0 : DateUtils::DateTimeToUnixMSTimestamp(time); }

bool IsDue(DateTime time) { return time != kNever && time <= ServerTime::Now(); }

// The question isn't asked again while the stored answer is True or False, so a later change in
// what it reads goes unnoticed.
template <typename Question>
bool AskOnce(Trigit& answer, Question question) {
    if (answer == Trigit::Unknown) answer = question() ? Trigit::True : Trigit::False;
    return answer == Trigit::True;
}

void TrackCompletion(const EntityTemplate& building) {
    Analytics::TrackEvent("BuildingComplete", {{"item_id", building.id}});
}

}  // namespace

// Level is the starting value, so a first construction, which sets no target, also counts as a
// level upgrade in IsUpgradingLevel.
StructureTileEntityComponent::StructureTileEntityComponent() : UpgradeTargetType(UpgradeType::Level) {}

const BuildingTemplate* StructureTileEntityComponent::Template() const { return parent->AsBuildingTemplate(); }

// In other modes Update returns at once, and no timer finishes or destroys the structure from
// there.
void StructureTileEntityComponent::Init() { userOwned = parent->World()->mode() == TileWorldMode::Canvas; }

void StructureTileEntityComponent::Update(float) {
    // The step ends after a finish, because finishing an upgrade can replace the parent with
    // another entity.
    if (!userOwned || FinishUpgradeIfPossible()) return;
    if (IsDue(buildingDestroyTime) && !IsWaitingForConversion()) DestroyBuilding();
}

// A temporary converter stays until its output has been collected.
bool StructureTileEntityComponent::IsWaitingForConversion() const {
    return HasConversionComponent() && conversionComponent->GetConversionState() != ConversionState::notConverting;
}

// ---- Starting timers ----

void StructureTileEntityComponent::StartBuilding() {
    // A build time below one second starts no timer. The state isn't set to under construction
    // here either, so for a building not already in that state FinishBuildOrUpgrade goes straight
    // on to tell the world.
    if (Template()->buildSec() < 1) {
        FinishBuildOrUpgrade();
        return;
    }
    // Tells a first construction from a later upgrade, since both use buildFinishTime and the same
    // state.
    isBeingConstructed = true;
    buildFinishTime = ServerTime::Now().AddSeconds(Template()->buildSec());
    parent->SetState(TileEntityState_Underconstruction);
}

// The two types play different parts: type is stored with the target, while upgradeType only
// decides whether a boost ends now.
void StructureTileEntityComponent::SetUpgradeFields(UpgradeType type, const std::string& targetRefId, int seconds,
                                                    UpgradeType upgradeType) {
    buildFinishTime = ServerTime::Now().AddSeconds(seconds);
    UpgradeTargetType = type;
    UpgradeTargetRefId = targetRefId;
    if (upgradeType == UpgradeType::Level) boostFinishTime = kNever;
    parent->SetState(TileEntityState_Underconstruction);
    FireStateChangeEvent();
}

void StructureTileEntityComponent::StartRemoveObstacle(int seconds) {
    // Removal runs on the destroy timer and leaves buildFinishTime alone, so it doesn't count as
    // upgrading.
    buildingDestroyTime = ServerTime::Now().AddSeconds(seconds);
    parent->SetState(TileEntityState_Underconstruction);
    FireStateChangeEvent();
}

void StructureTileEntityComponent::SetExpireTimeInMillisFromNow(int64_t milliseconds) {
    // The state stays as it is, so a temporary building isn't shown as under construction while
    // its time runs down.
    buildingDestroyTime = ServerTime::Now().AddMilliseconds(static_cast<double>(milliseconds));
}

void StructureTileEntityComponent::DoBoostBuilding() {
    // Counts from now: boosting again restarts the time and doesn't add to what is left.
    boostFinishTime = ServerTime::Now().AddSeconds(Template()->BoostTimeSecs());
}

// ---- Finishing ----

bool StructureTileEntityComponent::FinishUpgradeIfPossible() {
    // An obstacle under removal has this state too, but without a finish time it isn't due here
    // and is left to the destroy timer.
    if (parent->state != TileEntityState_Underconstruction || !IsDue(buildFinishTime)) return false;
    FinishBuildingCommand(*parent).execute();
    FireStateChangeEvent();
    return true;
}

void StructureTileEntityComponent::DestroyBuilding() {
    if (parent->entityType == EntityType_Obstacle) {
        RemoveObstacleCommand(*parent).execute();
    } else {
        DestroyBuildingCommand(*parent).execute();
    }
}

TileEntity* StructureTileEntityComponent::FinishBuildOrUpgrade() {
    // Callers have to go on with the returned entity, because after an upgrade the old parent may
    // have been destroyed.
    TileEntity* result = parent;
    if (parent->state == TileEntityState_Underconstruction) {
        // Cleared before the upgrade is finished, because the record made in ReplaceWith would
        // otherwise carry the finish time over and put the new entity under construction again.
        buildFinishTime = kNever;
        if (isBeingConstructed) {
            FinishFirstConstruction();
        } else {
            result = FinishUpgrade();
        }
    }
    // A building that takes no time to build is finished before it joins a world.
    if (GameWorld* world = parent->parentTileMap ? parent->World() : GameManager::activeWorld())
        world->FinishBuildOrUpgrade(result);
    return result;
}

void StructureTileEntityComponent::FinishFirstConstruction() {
    isBeingConstructed = false;
    parent->SetState(TileEntityState_Idle);
    TrackCompletion(*Template());
    if (TileMap* map = parent->parentTileMap) {
        map->SendVillagersToCelebrateNewBuilding(parent, 0);
        // Comes after the switch to idle, so that values computed afresh see the finished
        // building.
        map->InvalidateCachedCarpenter();
        map->InvalidateCachedValues();
    }
    FireStateChangeEvent();
}

TileEntity* StructureTileEntityComponent::FinishUpgrade() {
    const bool keepsTemplate = UpgradeTargetType == UpgradeType::Variant;
    // Has to run before ReplaceWith, which creates the new entity with the parent's current
    // variation. The template stays the same, but the entity is replaced all the same.
    if (keepsTemplate) FinishUpgradeVarient();

    const std::string& id = keepsTemplate ? Template()->id : UpgradeTargetRefId;
    const BuildingTemplate* next = parent->Config().getBuildingTemplate(id, true);
    if (!next) {
        Logger::ErrorCh(LogChannels::World, ErrorCode::BUILDING_UPGRADE_ERROR,
                        fmt::format("Couldn't find upgrade template for {}", id));
        return parent;
    }

    TileEntity* replacement = ReplaceWith(*next);
    if (!replacement) return parent;
    if (TileMap* map = replacement->parentTileMap) map->SendVillagersToCelebrateNewBuilding(replacement, 0);
    if (next->type == "castle") Analytics::TrackEvent("TownHallLevelUp", {{"castle_level", next->level()}});
    TrackCompletion(*next);
    return replacement;
}

void StructureTileEntityComponent::FinishUpgradeVarient() {
    const Variation* target = GetUpgradeTargetVarient();
    if (!target) return;
    parent->SetVariation(target);
    // A new level takes the place of the owned one of its type: finishing level 2 while owning
    // level 1 leaves just level 2 in the list.
    std::erase_if(Variations, [target](const Variation* owned) { return owned->type() == target->type(); });
    Variations.push_back(target);
}

// Everything crosses to the new entity in a building record, exactly as it would survive a save and a load.
// Without a tile map nothing would keep the new entity, so the old one stays, as for a missing template.
TileEntity* StructureTileEntityComponent::ReplaceWith(const BuildingTemplate& next) {
    TileMap* map = parent->parentTileMap;
    if (!map) {
        Logger::ErrorCh(LogChannels::World, ErrorCode::BUILDING_UPGRADE_ERROR,
                        fmt::format("Couldn't finish the upgrade of {} to {}: it stands on no tile map",
                                    parent->ToString(), next.id));
        return nullptr;
    }
    const TileEntityPtr replacement = next.createEntity(Owner_Defence, parent->Variation(), false);
    BuildingTO record = parent->ToTransferObject();
    // A change of variant keeps a running boost; other upgrades start the new entity without one.
    if (UpgradeTargetType != UpgradeType::Variant) record.boostFinishTime = 0;
    replacement->parentTileMap = map;
    replacement->PopulateFromTransferObject(record, false);

    // Health crosses as a ratio because the maximum may differ: 300 of 400 is 0.75, which makes
    // 450 of 600.
    const float healthRatio = parent->HealthRatio();
    replacement->SetHealthRatio(healthRatio);
    replacement->SetEditModeStartPos(parent->GetEditModeStartPos());

    // Set before Destroy, so that whatever runs during the destruction can already find the
    // successor. The old entity has to stay usable after that call, since the swap and CopyDataTo
    // still work with it.
    parent->replacementEntityOnDestroy = replacement.get();
    parent->Destroy();
    map->DoImmediateSwap(replacement.get(), parent);
    parent->CopyDataTo(replacement.get());
    // Damage carried over means that the world has a building left to heal.
    if (healthRatio < 1 && map->ownerWorld) map->ownerWorld->haveHealedAllBuildings = false;
    return replacement.get();
}

// ---- Questions ----

bool StructureTileEntityComponent::IsUpgrading() const { return buildFinishTime != kNever; }

bool StructureTileEntityComponent::IsUpgradingLevel() const {
    return IsUpgrading() && UpgradeTargetType == UpgradeType::Level;
}

bool StructureTileEntityComponent::IsRemovingObstacle() const {
    return parent->entityType == EntityType_Obstacle && HasDestroyTime();
}

bool StructureTileEntityComponent::IsSwitchingMode() const {
    if (!IsUpgrading()) return false;
    const BuildingTemplate* otherMode = parent->FindModeSwitchTemplate();
    const BuildingTemplate* target = otherMode ? UpgradeTargetTemplate() : nullptr;
    // A mode switch is stored as an ordinary upgrade, and only its target, the template of the
    // other mode, gives it away.
    return target && target->id == otherMode->id;
}

bool StructureTileEntityComponent::HasDestroyTime() const { return buildingDestroyTime != kNever; }

const BuildingTemplate* StructureTileEntityComponent::UpgradeTargetTemplate() const {
    // The target id names a variation when the type is Variant and a template otherwise, so the
    // type is checked before the id is looked up.
    if (UpgradeTargetType == UpgradeType::Variant || UpgradeTargetRefId.empty()) return nullptr;
    return parent->Config().getBuildingTemplate(UpgradeTargetRefId, true);
}

const Variation* StructureTileEntityComponent::GetUpgradeTargetVarient() const {
    if (UpgradeTargetType != UpgradeType::Variant || UpgradeTargetRefId.empty()) return nullptr;
    return parent->Config().GetBuildingVariation(UpgradeTargetRefId);
}

bool StructureTileEntityComponent::IsUpgradable() const {
    return AskOnce(upgradable, [this] { return parent->FindNextLevelTemplate() != nullptr; });
}

bool StructureTileEntityComponent::IsModeSwitchable() const {
    return AskOnce(isModeSwitchable, [this] { return !HasDestroyTime() && parent->FindModeSwitchTemplate(); });
}

// Negative once the time has passed, and far below zero when no timer runs, so IsUpgrading should
// be asked first.
TimeSpan StructureTileEntityComponent::GetTimeRemainingToUpgrade() const { return buildFinishTime - ServerTime::Now(); }

TimeSpan StructureTileEntityComponent::GetTimeRemainingToDestroy() const {
    return buildingDestroyTime - ServerTime::Now();
}

TimeSpan StructureTileEntityComponent::GetActiveBoostRemaining() const { return boostFinishTime - ServerTime::Now(); }

int StructureTileEntityComponent::GetCostToSkipUpgrade() const {
    // Parts of a second are dropped: 90.9 seconds left are priced as 90.
    return TimeCostAlgorithm::GetCostForTime(TruncateToInt(GetTimeRemainingToUpgrade().TotalSeconds()));
}

// An unset boost lies before the present, so it needs no test of its own.
bool StructureTileEntityComponent::HasActiveCanvasBoost() const { return boostFinishTime >= ServerTime::Now(); }

bool StructureTileEntityComponent::HasConversionComponent() const {
    // Only a component that was found is remembered. While there is none, each call searches again
    // and can pick up one added later.
    if (!conversionComponent) conversionComponent = parent->FindComponentType<ConversionBuildingComponent>();
    return conversionComponent != nullptr;
}

std::string StructureTileEntityComponent::GetDescriptionText() const {
    if (!HasDestroyTime()) return parent->GetDescriptionText();
    const TimeSpan left = GetTimeRemainingToDestroy();
    // An expired structure can still be standing, for example while its conversion output waits to
    // be collected.
    if (left <= TimeSpan::Zero()) return Lang::GetString("StructureEntityExpired");
    const char* key =
        parent->entityType == EntityType_Obstacle ? "StructureEntityRemovedTime" : "StructureEntityExpiresTime";
    return parent->GetDescriptionText() + "\n" +
           Lang::GetString(key, {{"time", DateUtils::CreateFriendlyTimeSpanString(left, false)}});
}

bool StructureTileEntityComponent::CanShowVisitingInfo() const {
    return !Template()->HasTag(EntityTemplateTags::novisitinfo);
}

void StructureTileEntityComponent::FireStateChangeEvent() { onAnyStateChange.Raise(); }

// ---- Variations ----

const Variation* StructureTileEntityComponent::GetOwnedVariationByType(const std::string& type) const {
    const auto owned = std::ranges::find(Variations, type, &Variation::type);
    return owned == Variations.end() ? nullptr : *owned;
}

bool StructureTileEntityComponent::IsVariationOwned(const Variation* variation) const {
    // No variation counts as owned, so SwitchToVariant also issues its command for a return to the
    // plain look.
    return !variation || std::ranges::find(Variations, variation) != Variations.end();
}

std::vector<std::string> StructureTileEntityComponent::FindEligibleVariationTypes() const {
    // A building that isn't on a tile map yet is judged by the current profile.
    UserProfile* owner = parent->parentTileMap ? parent->GetOwnerProfile() : GameManager::profile();
    if (!owner) return {};
    return parent->Config().FindEligibleBuildingVariationTypes(Template()->type, Template()->level(), *owner);
}

bool StructureTileEntityComponent::ShouldShowVariantButton() const {
    return parent && !parent->IsPlaceholder() && !FindEligibleVariationTypes().empty();
}

bool StructureTileEntityComponent::CanAutoUnlockVariation(const Variation* variation) const {
    // An owned variation of the same type, whatever its level, rules out the automatic unlock, and
    // so does a running build or upgrade timer.
    if (!variation || GetOwnedVariationByType(variation->type()) || IsUpgrading()) return false;
    return Template()->level() >= variation->requiredOwnerLevel() && variation->upgradePrice() == 0 &&
           variation->upgradeTimeSec() == 0;
}

const Variation* StructureTileEntityComponent::FindNextVariationLevelToUnlock(const std::string& type) const {
    const GameConfig& config = parent->Config();
    const Variation* owned = GetOwnedVariationByType(type);
    // With nothing of the type owned, the next one to unlock is level 1; otherwise the search goes
    // on from the owned level.
    return owned ? config.FindNextBuildingVariationLevel(owned) : config.FindBuildingVariationByTypeAndLevel(type, 1);
}

void StructureTileEntityComponent::SwitchToVariant(const Variation* variation) {
    if (variation == parent->Variation()) return;
    parent->SetVariation(variation);
    parent->StateChanged();
    // A variation that isn't owned is only a preview: the parent shows it, but no command is
    // executed.
    if (userOwned && IsVariationOwned(variation)) SwitchBuildingVariantCommand(*parent, variation).execute();
}

void StructureTileEntityComponent::EnsureVariationIsOwned() {
    // Ends a preview. Showing level 2 with level 1 owned goes back to level 1, and a type that
    // isn't owned goes back to no variation.
    if (const Variation* shown = parent->Variation()) SwitchToVariant(GetOwnedVariationByType(shown->type()));
}

// ---- The building record ----

void StructureTileEntityComponent::PopulateFromTransferObject(const BuildingTO& record) {
    UpgradeTargetRefId = record.upgradeId;
    UpgradeTargetType = record.upgradeType;
    LoadVariations(record);

    isBeingConstructed = record.isBeingBuilt;
    buildFinishTime = TimeFromRecord(record.buildFinishTime);
    // The state is derived from the timer, so the finish time has to be read before this test.
    if (IsUpgrading()) parent->SetState(TileEntityState_Underconstruction);
    buildingDestroyTime = TimeFromRecord(record.buildingDestroyTime);
    prizeFromCollection = record.prizeCollectionId;
    if (const auto& reward = record.removalReward)
        obstacleReward = Cost(reward->amount, ResourceTypesUtil::FromTransferObject(reward->resourceType));

    boostFinishTime = TimeFromRecord(record.boostFinishTime);
    battleBoostActive = record.battleBoostActive;
    parent->Parameters->SetBoost(battleBoostActive);

    // Needs the destroy time read above. A temporary building can have one as well, but it isn't
    // an obstacle and keeps its state.
    if (IsRemovingObstacle()) {
        parent->SetState(TileEntityState_Underconstruction);
        FireStateChangeEvent();
    }
}

// Adds to the list without clearing it, so it expects a component that holds no variations yet. An
// id that the content doesn't know is logged and left out, and the others still load.
void StructureTileEntityComponent::LoadVariations(const BuildingTO& record) {
    const GameConfig& config = parent->Config();
    if (!record.activeVariantId.empty()) parent->SetVariation(config.GetBuildingVariation(record.activeVariantId));
    for (const std::string& id : record.variantIds) {
        if (const Variation* variation = config.GetBuildingVariation(id)) {
            Variations.push_back(variation);
        } else {
            Logger::WarnCh(LogChannels::Config,
                           fmt::format("Could not find varient id: {} for building: {}", id, Template()->id));
        }
    }
}

void StructureTileEntityComponent::PopulateToTransferObject(BuildingTO& record) {
    record.isBeingBuilt = isBeingConstructed;
    record.buildFinishTime = TimeToRecord(buildFinishTime);

    // The record may come with ids already in it, and these would otherwise be kept beside the
    // current ones.
    record.variantIds.clear();
    for (const Variation* variation : Variations) record.variantIds.push_back(variation->id());
    // A look that is only being previewed is never saved.
    if (const Variation* shown = parent->Variation()) {
        // Saves the owned level of the shown type, not the shown one: a preview of level 3 over an
        // owned level 1 is saved as level 1. If the type isn't owned, the record's field is left
        // as it was.
        if (const Variation* owned = GetOwnedVariationByType(shown->type())) record.activeVariantId = owned->id();
    }

    record.upgradeId = UpgradeTargetRefId;
    record.upgradeType = UpgradeTargetType;
    record.buildingDestroyTime = TimeToRecord(buildingDestroyTime);
    record.prizeCollectionId = prizeFromCollection;
    record.boostFinishTime = TimeToRecord(boostFinishTime);
    // A canvas boost still running at this moment is written as a battle boost, so loading the
    // record can switch the boost on without comparing times.
    record.battleBoostActive = battleBoostActive || HasActiveCanvasBoost();
}

}  // namespace bramble
