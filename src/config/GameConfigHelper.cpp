/*
 * Interprets content records for the game: it splits text fields into lists, resolves names, picks
 * rewards and places timed buildings. Parsed values are stored back into the trigger, button or
 * clan level they came from, so those arguments must be writable and later calls reuse the result.
 * For a timed building, control runs from the template look-up through the choice of a tile and
 * the removal of an earlier prize to `AddTimedBuilding`, which enters the new entity into the
 * world.
 */
#include "config/GameConfigHelper.h"

#include <algorithm>
#include <limits>

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/ConfigPresenter.h"
#include "config/ContentLookup.h"
#include "config/Lang.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/shop/UserCollectables.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "village/placement/EntityPlacementHelper.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// An empty list means "not split yet", so a text without entries may be split again on each call.
// Once filled, the list no longer follows `text`: whoever edits the text must clear the list too.
const std::vector<std::string>& SplitOnce(std::vector<std::string>& kept, const std::string& text) {
    if (kept.empty()) kept = StringUtils::SplitByComma(text);
    return kept;
}

const BuildingTemplate* FindTimedBuilding(const std::string& buildingId) {
    const BuildingTemplate* building = GameManager::gameConfig()->getBuildingTemplate(buildingId);
    if (!building) {
        Logger::ErrorCh(LogChannels::World, ErrorCode::TIMED_BUILDING_PLACE_ERROR,
                        "Building template " + buildingId + " not found when trying to place timed building");
    }
    return building;
}

// A timer given by the caller wins over the building's own expiry. Zero, negative and NaN values
// fail the comparison and count as no timer. A result of zero means that the building has no end.
TimeSpan Lifespan(const BuildingTemplate& building, float timerDays) {
    const bool hasTimer = timerDays > std::numeric_limits<float>::denorm_min();
    const TimeSpan given = hasTimer ? GameConfigHelper::GetTicksForDays(timerDays) : TimeSpan::Zero();
    // Tests the rounded span and not `hasTimer`, because a tiny timer can shrink to nothing:
    // 0.00001 days is 0.864 seconds, which truncates to 0, so the building's own expiry applies.
    if (given != TimeSpan::Zero() || !building.HasExpiryTime()) return given;
    return TimeSpan::FromMilliseconds(static_cast<double>(building.expireTimeMilliseconds()));
}

// Width and height are compared in order, so a 2 by 3 building does not match a 3 by 2 one.
bool HaveSameFootprint(const EntityTemplate& a, const EntityTemplate& b) {
    return a.tileWidth() == b.tileWidth() && a.tileHeight() == b.tileHeight();
}

}  // namespace

// ---- Triggers and flags ----

const std::vector<StateContext>& GameConfigHelper::GetContexts(TriggerTemplate& trigger) {
    if (!trigger.cachedContexts.empty()) return trigger.cachedContexts;
    std::vector<StateContext> contexts;
    for (const std::string& name : StringUtils::SplitByComma(trigger.contexts)) {
        const auto context = ParseEnum<StateContext>(name, LetterCase::Ignore);
        if (!context) {
            Logger::ErrorCh(LogChannels::Asset, ErrorCode::CMS_ERROR,
                            "Could not resolve Contexts: " + trigger.contexts);
            // One unknown name discards the whole list. The cache is still empty at this point, so
            // the caller gets no contexts, and the next call parses and logs again.
            return trigger.cachedContexts;
        }
        contexts.push_back(*context);
    }
    return trigger.cachedContexts = std::move(contexts);
}

const std::vector<std::string>& GameConfigHelper::GetRequiredFlags(TriggerTemplate& trigger) {
    return SplitOnce(trigger.cachedRequiredFlags, trigger.requiredFlags);
}

const std::vector<std::string>& GameConfigHelper::GetNotFlags(TriggerTemplate& trigger) {
    return SplitOnce(trigger.cachedNotFlags, trigger.notFlags);
}

const std::vector<int>& GameConfigHelper::GetAbGroups(TriggerTemplate& trigger) {
    if (trigger.cachedAbGroups.empty()) trigger.cachedAbGroups = ParseContentIntegers(trigger.abGroups);
    return trigger.cachedAbGroups;
}

const std::vector<std::string>& GameConfigHelper::GetRequiredFlags(ButtonFlag& button) {
    return SplitOnce(button.flags, button.requiredFlags);
}

bool GameConfigHelper::MatchesAbGroup(TriggerTemplate& trigger, int group) {
    // A list that does not parse was meant to narrow the audience, so it must not open the trigger to everyone.
    const auto& groups = GetAbGroups(trigger);
    return groups.empty() ? trigger.abGroups.empty() : Contains(groups, group);
}

// ---- Clan perks ----

ClanPerkType GameConfigHelper::GetPerkType(ClanLevel& level) {
    // `NoPerk` doubles as "not resolved yet". A resolved perk is kept in the level, while a level
    // without one is looked up again each time.
    if (level.ClanPerkType == ClanPerkType::NoPerk) level.ClanPerkType = GetPerkTypeFromName(level.perkName);
    return level.ClanPerkType;
}

ClanPerkType GameConfigHelper::GetPerkTypeFromName(const std::string& name) {
    if (name.empty()) return ClanPerkType::NoPerk;
    const ClanPerkType perk = ParseEnum<ClanPerkType>(name).value_or(ClanPerkType::NoPerk);
    if (perk == ClanPerkType::NoPerk) Logger::Error(ErrorCode::CMS_ERROR, "Could not resolve perk name: " + name);
    return perk;
}

// ---- Display names ----

std::string GameConfigHelper::GetLocalName(const InAppPurchaseTemplate& iap) {
    return iap.nameKey.empty() ? iap.id.Text() : Lang::GetString(iap.nameKey);
}

std::string GameConfigHelper::GetLocalDescription(const InAppPurchaseTemplate& iap) {
    // Falls back in steps: the description, then the translated name, then the id.
    return iap.descKey.empty() ? GetLocalName(iap) : Lang::GetString(iap.descKey);
}

std::string GameConfigHelper::GetLocalName(const Collectable* collectable) {
    return collectable ? Lang::GetString(collectable->id) : "";
}

std::string GameConfigHelper::GetLocalName(const CollectableGroup& group) { return Lang::GetString(group.name); }

// ---- Collectables and costs ----

const Collectable* GameConfigHelper::FindCollectableById(const CollectableGroup& group, const std::string& id) {
    return FindIf(group.collectables, [&](const Collectable& collectable) { return collectable.id == id; });
}

bool GameConfigHelper::CanClaimRewardByProfile(const CollectableGroup& group, const UserProfile& profile) {
    // True for a group with no collectables, as `all_of` is over an empty list.
    return std::ranges::all_of(group.collectables, [&](const Collectable& collectable) {
        return profile.Collectables().OwnsCollectable(collectable);
    });
}

const CollectableGroupReward* GameConfigHelper::GetRewardForProfile(const CollectableGroup& group,
                                                                    const UserProfile& profile) {
    const CollectableGroupReward* best = nullptr;
    for (const CollectableGroupReward& reward : group.rewards) {
        const bool eligible = reward.minHonorRequired <= 0 || profile.honour >= reward.minHonorRequired;
        // Picks the highest threshold that the player reaches: with thresholds 0, 100 and 500, an
        // honour of 300 earns the one for 100. On a tie the earlier reward stays.
        if (eligible && (!best || reward.minHonorRequired > best->minHonorRequired)) best = &reward;
    }
    return best;
}

Cost GameConfigHelper::GetCostForVariation(const EntityVariationTemplateWrapper& variation) {
    return {variation.upgradePrice(), ResourceTypesUtil::ResourceFromString(variation.upgradeResource())};
}

// ---- Timed buildings ----

// In single precision, as the server works it out.
TimeSpan GameConfigHelper::GetTicksForDays(float timerDays) {
    return TimeSpan::FromSeconds(std::trunc(timerDays * 24.0f * 60.0f * 60.0f));
}

TimeSpan GameConfigHelper::GetTimeThatBuildingLasts(const std::string& buildingId, float timerDays) {
    const BuildingTemplate* building = FindTimedBuilding(buildingId);
    return building ? Lifespan(*building, timerDays) : TimeSpan::Zero();
}

TileEntity* GameConfigHelper::AddTimedBuildingAutoPlace(UserProfile& profile, const std::string& buildingId,
                                                        float timerDays, const std::string& collectableGroupId) {
    const BuildingTemplate* building = FindTimedBuilding(buildingId);
    if (!building) return nullptr;

    TileMap& map = *profile.world->tilemap;
    const TilePosition centre = Presenter<ConfigPresenter>().TileAtScreenCentre().value_or(map.GetCenterPosition());
    TilePosition position = EntityPlacementHelper::FindFreeTilePosition(*building, centre, map, Owner_Defence);
    // A position off the map means that no free tile was found. This test must come before the
    // earlier building is destroyed, or a failed placement would cost the player that building.
    if (!map.IsTileWithinBounds(position.x, position.y)) return nullptr;

    TileEntity* earlier =
        collectableGroupId.empty() ? nullptr : profile.FindEntityThatWasRewardForCollectableGroup(collectableGroupId);
    if (earlier) {
        // A replacement of the same size takes over the old tile. The tile has to be read before
        // `ImmediateDestroy`, and the new building is added only after it, when the old one has
        // been told to go.
        if (HaveSameFootprint(*earlier->Template(), *building)) position = earlier->GetTilePos();
        earlier->ImmediateDestroy();
    }

    TileEntity* placed =
        AddTimedBuilding(profile, *building, position, collectableGroupId, Lifespan(*building, timerDays));
    Presenter<ConfigPresenter>().RevealPlacedBuilding(*placed);
    return placed;
}

TileEntity* GameConfigHelper::AddTimedBuilding(UserProfile& profile, const BuildingTemplate& building,
                                               TilePosition position, const std::string& collectableGroupId,
                                               TimeSpan duration) {
    const TileEntityPtr entity = building.createEntity(Owner_Defence);
    // Id, tile, end time and prize group are all set before `AddEntity`, so the world receives a
    // finished entity.
    entity->SetId(profile.NextItemId());
    entity->SetTilePosition(position);
    StructureTileEntityComponent& structure = *entity->StructureComponent();
    // A zero duration leaves the destroy time as the entity was created with it, instead of
    // setting it to the present moment.
    if (duration != TimeSpan::Zero()) structure.buildingDestroyTime = ServerTime::Now() + duration;
    structure.prizeFromCollection = collectableGroupId;
    profile.world->AddEntity(entity);
    return entity.get();
}

}  // namespace bramble
