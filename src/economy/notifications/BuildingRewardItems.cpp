/*
 * Grants rewards that place a timed building or raise an existing one by a level. A timed building
 * is listed as unclaimed when it is processed, and waits there for its claim. An upgrade is
 * claimed while it is processed: Process picks the building and starts the claim, and
 * processLocally records the new level and applies it. Templates and buildings that cannot be
 * found are mostly logged, and the reward then shows or changes nothing.
 */
#include "economy/notifications/BuildingRewardItems.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "config/Lang.h"
#include "economy/EconomyEvent.h"
#include "economy/EconomyPresenter.h"
#include "foundation/Guarded.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "platform/system/Sound.h"
#include "profile/UserProfile.h"
#include "world/TileEntity.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

void Warn(const std::string& text) { Logger::WarnCh(LogChannels::Notifications, text); }

}  // namespace

bool TimedBuildingRewardItem::Process(bool) {
    // Only lists the reward; claiming it is left to a later StartClaim.
    AddToUnclaimed("add");
    return true;
}

TimeSpan TimedBuildingRewardItem::GetRewardTimespan() const {
    return GameConfigHelper::GetTimeThatBuildingLasts(templateId, static_cast<float>(timeDays));
}

// Looked up by id in the current config at each call, and callers have to check the result for
// null.
const BuildingTemplate* TimedBuildingRewardItem::GetBuildingTemplate() const {
    return GameManager::gameConfig()->getBuildingTemplate(templateId);
}

// The notification must carry its buildingRewardNotificationTO.
BuildingRewardNotification::BuildingRewardNotification(const NotificationTO& notification) {
    templateId = notification.buildingRewardNotificationTO->buildingRefId;
    timeDays = notification.buildingRewardNotificationTO->expiresDays;
    SetExpiry(notification.expiry);
}

// Each call that finds nothing logs an error, and the caller still has to handle the null.
const BuildingTemplate* BuildingRewardNotification::TemplateOrComplain() const {
    const BuildingTemplate* found = GetBuildingTemplate();
    if (!found) {
        Logger::ErrorCh(LogChannels::Contests, ErrorCode::CONTEST_TEMPLATE_ERROR,
                        "Could not find building template " + templateId);
    }
    return found;
}

void BuildingRewardNotification::ShowCanvasDialog() {
    if (const BuildingTemplate* found = TemplateOrComplain()) Presenter<EconomyPresenter>().ShowBuildingReward(*found);
}

std::string BuildingRewardNotification::GetRewardName() const {
    const BuildingTemplate* found = TemplateOrComplain();
    return found ? found->GetLocalName() : "";
}

// Uses the plain lookup and not TemplateOrComplain, so a missing template is logged once here,
// under the error code for rewards.
bool BuildingRewardNotification::IsNotBroken() const {
    if (GetBuildingTemplate()) return true;
    Logger::ErrorCh(LogChannels::Contests, ErrorCode::BUILDING_REWARD_ERROR,
                    "Could not find building template " + templateId + " so can not give reward");
    return false;
}

BonusBundleRewardItem::BonusBundleRewardItem(const NotificationTO& notification) {
    const GenericBuildingRewardTO& reward = *notification.bonusBundleReward;
    templateId = reward.buildingTemplateId;
    timeDays = reward.timeDays;
    // A bundle that arrives as claimed makes StartClaim return at once.
    Claimed = reward.claimed;
    SetExpiry(notification.expiry);
    // The template comes from the config stored in the item, so later calls for the name and
    // description use that config and not a newer one.
    content = GameManager::instance().sharedGameConfig();
    buildingTemplate = content->getBuildingTemplate(templateId);
}

void BonusBundleRewardItem::ShowCanvasDialog() {
    if (!buildingTemplate) return;
    // The button text is chosen when the dialog opens. OnClaimClicked asks again when it closes,
    // whatever the answer was, and opens the rewards tab only if this is still the last unclaimed
    // item.
    Presenter<AppPresenter>().ShowDialog(
        {.message = Lang::GetString("ClaimBonusBundleItem", {{"building", GetRewardName()}}),
         .okText = Lang::GetString(IsLastUnclaimed() ? "ClaimItem" : "Continue"),
         .onClosed = Guarded(this, [this](bool) { OnClaimClicked(); })});
}

void BonusBundleRewardItem::processLocally(ProcessQueuedNotificationAuditChange& record) {
    RecordPlacedBuilding(record);
    // The event is tied to the record, so a claim for which no building was placed does not count
    // as a reward.
    if (record.buildingAdded) EconomyEvent("claim_reward").Item(templateId).Track();
}

std::string BonusBundleRewardItem::GetRewardName() const {
    return buildingTemplate ? buildingTemplate->GetLocalName() : "";
}

std::string BonusBundleRewardItem::GetRewardDesc() const {
    return buildingTemplate ? buildingTemplate->GetLocalDesc() : "";
}

std::string BonusBundleRewardItem::GetRewardSubHeading() const {
    return Lang::GetString("BundleTimeDays", {{"days", std::to_string(timeDays)}});
}

TileEntity* BuildingUpgradeRewardNotification::FindUpgradableBuilding() const {
    if (!Profile) return nullptr;
    const int count = Profile->FindEntitiesCountOfType(buildingRefId);
    if (count == 0) {
        Warn("No buildings of type " + buildingRefId + " in player's profile!");
        return nullptr;
    }
    // Several matches are no obstacle: the one that FindEntityOfType returns is taken.
    if (count > 1) {
        Warn("Found multiple buildings of types " + buildingRefId + " - Unsure which building will recieve upgrade!");
    }
    TileEntity* found = Profile->FindEntityOfType(buildingRefId);
    if (!found) {
        Warn("Could not find building of type " + buildingRefId);
    } else if (!found->FindNextLevelTemplate()) {
        Warn("No next level available for building: " + found->Template()->id);
        return nullptr;
    }
    return found;
}

bool BuildingUpgradeRewardNotification::Process(bool) {
    // Stored before the claim starts, because processLocally works on this member.
    upgradedBuilding = FindUpgradableBuilding();
    if (upgradedBuilding) {
        Logger::DebugCh(LogChannels::Notifications, "Auto-claiming building upgrade reward " + buildingRefId);
        StartClaim();
    } else {
        Warn("Unable to claim BuildingUpgradeRewardNotification - Could not find upgradable building of type " +
             buildingRefId);
    }
    return true;
}

void BuildingUpgradeRewardNotification::processLocally(ProcessQueuedNotificationAuditChange& record) {
    // Also null when the building has reached its last level; neither the record nor the building
    // is then changed.
    const BuildingTemplate* nextLevel = upgradedBuilding ? upgradedBuilding->FindNextLevelTemplate() : nullptr;
    if (!nextLevel) {
        return Warn("Attempted to claim BuildingUpgradeRewardNotification with no valid buildings: " + buildingRefId);
    }
    Logger::DebugCh(LogChannels::Notifications,
                    "Upgrading building " + upgradedBuilding->Template()->id + " to " + nextLevel->id);
    // Written while the building still has its old level, so the record holds the building's id
    // and the level it is about to reach.
    record.buildingUpgraded.Ensure().id = upgradedBuilding->GetId();
    record.buildingUpgraded->targetRefId = nextLevel->id;

    // The upgrade is set up and finished within this call, so the player has no waiting time. The
    // target has to be entered before FinishBuildOrUpgrade completes it.
    StructureTileEntityComponent& structure = *upgradedBuilding->StructureComponent();
    structure.SetUpgradeFields(UpgradeType::Level, nextLevel->id, 0, UpgradeType::Level);
    Sound::Get().PostEvent("upgrade_start");
    upgradedBuilding->parentTileMap->InvalidateCachedValues();
    structure.FinishBuildOrUpgrade();
}

}  // namespace bramble
