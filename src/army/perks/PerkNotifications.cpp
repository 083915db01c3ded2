/*
 * Shows the player a dialog for each skill-point change made on the server and applies that change
 * to the local profile. The base class gates the dialog by a feature flag, and pressing OK leads
 * to Acknowledge. The subclasses supply the text and, in processLocally, the change to the points.
 * Process itself changes nothing.
 */
#include "army/perks/PerkNotifications.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "army/perks/UserSkillPoints.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"

namespace bramble {

void PerkNotification::ShowCanvasDialog() {
    if (!GameManager::gameConfig()->FeatureEnabled(feature)) return;
    // A change of clan may empty the feed while the dialog is open. After a new login the server sends it again.
    const auto onClosed = [self = SharedAs<PerkNotification>()](bool clickedOk) {
        // The captured shared handle keeps this notification alive while the dialog holds the
        // callback. Closing without OK acknowledges nothing.
        if (clickedOk && self->Profile) self->Acknowledge();
    };
    Presenter<AppPresenter>().ShowDialog(
        {.message = DialogText(), .okText = Lang::GetString("DialogOKButton"), .onClosed = onClosed});
}

void AdminRespecNotification::processLocally(ProcessQueuedNotificationAuditChange&) {
    // This clears the perks too: 2 free and 5 spent points become 7 free and 0 spent.
    Profile->SkillPoints().ResetSkillPoints();
}

std::string AdminRespecNotification::DialogText() const { return Lang::GetString("AdminRespecReceived"); }

AdminSkillPointNotification::AdminSkillPointNotification(const NotificationTO& notification)
    : PerkNotification(FeatureFlags::AllowAdminGrantSkillPoints),
      amount(notification.adminSkillPointsAdjustNotification->amount) {}

void AdminSkillPointNotification::processLocally(ProcessQueuedNotificationAuditChange&) {
    // Only the free points move, so the earned total moves with them: 3 free and 5 spent plus 2
    // make 10 earned, and the next XP cost looked up is that of point 11.
    Profile->SkillPoints().SkillPointsAvailable += amount;
}

std::string AdminSkillPointNotification::DialogText() const {
    const std::string points = std::to_string(amount);
    return Lang::GetString("AdminSkillPointReceived", {{"points", points}},
                           "Received " + points + " skill points from admin");
}

ForcedRespecDueToPerksVersionMismatchNotification::ForcedRespecDueToPerksVersionMismatchNotification(
    const NotificationTO& notification)
    : PerkNotification(FeatureFlags::AllowSkillPointResets) {
    // The versions only go to the log; the dialog text does not name them.
    const auto& versions = notification.forcedRespecDueToPerksVersionMismatchNotification.OrDefault();
    Logger::DebugCh(LogChannels::PersonalPerks,
                    "ForcedRespecDueToPerksVersionMismatc oldVersion: ", versions.oldVersion,
                    ", newVersion: ", versions.newVersion);
}

std::string ForcedRespecDueToPerksVersionMismatchNotification::DialogText() const {
    return Lang::GetString("RespecDueToPerksVersionMismatch");
}

}  // namespace bramble
