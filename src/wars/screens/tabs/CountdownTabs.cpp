/*
 * Shows a countdown in place of a war tab and calls a completion callback once the end time has
 * passed. Each Populate turns its template into a Wait and hands it to the shared Begin, which
 * stores it with the callback and draws the first state. From then on the frame step refreshes the
 * remaining time, and refreshes before Begin do nothing.
 */
#include "wars/screens/tabs/CountdownTabs.h"

#include "foundation/DateTime.h"
#include "foundation/DateUtils.h"
#include "foundation/Routine.h"
#include "foundation/ServerTime.h"
#include "platform/widgets/ClipPanel.h"
#include "proto/content/Wars.pb.h"
#include "social/screens/sidebar/SideBarLayout.h"
#include "ui/Ui.h"
#include "wars/TerritoryWarHelper.h"

namespace bramble {

BRAMBLE_COMPONENT(ArmisticeTab);
BRAMBLE_COMPONENT(ConquestInProgressTab);
BRAMBLE_COMPONENT(WarCountdownTab);

void WarCountdownTab::Describe(ComponentType<WarCountdownTab>& type) {
    type.Field("picturePanel", &WarCountdownTab::picturePanel);
    type.Field("picture", &WarCountdownTab::picture);
    type.Field("bottomMarker", &WarCountdownTab::bottomMarker);
    type.Field("BottomBox", &WarCountdownTab::BottomBox);
    type.Field("headerLabel", &WarCountdownTab::headerLabel);
    type.Field("descLabel", &WarCountdownTab::descLabel);
    type.Field("timeLabel", &WarCountdownTab::timeLabel);
    type.Handler("SetHeight", &WarCountdownTab::SetHeight);
}

// The wait and the callback are stored first because FillTexts reads the wait, and because
// RefreshContents calls the callback from within Begin if the end time has already passed.
void WarCountdownTab::Begin(Wait shown, const std::string& image, std::function<void()> onComplete) {
    wait = std::move(shown);
    complete = std::move(onComplete);
    FillTexts();
    UIUtils::SetImage(picture, image);
    RefreshContents();
}

// With a start at 10:00, an end at 14:00 and the time now 13:00, "time" covers 1 hour and
// "totalTime" 4 hours. Once the end has passed "time" is empty, and without a start "totalTime"
// is.
Replacements WarCountdownTab::Times() const {
    const DateTime now = ServerTime::Now();
    return {{"time", wait->end >= now ? DateUtils::CreateFriendlyTimeSpanString(wait->end - now) : ""},
            {"totalTime", wait->start ? DateUtils::CreateFriendlyTimeSpanString(wait->end - *wait->start) : ""}};
}

void WarCountdownTab::FillTexts() {
    UIUtils::SetKey(descLabel, wait->textKey, Times());
    UIUtils::SetKey(headerLabel, wait->headerKey, Times());
}

void WarCountdownTab::RefreshContents() {
    if (!timeLabel || !wait) return;
    if (wait->start) FillTexts();
    if (wait->end >= ServerTime::Now()) return UIUtils::SetKey(timeLabel, "ArmisticeRemaining", Times());
    // The member is emptied before the call, so later frames can't call it again, and a callback
    // set by a new Begin inside the handler is kept.
    if (const auto done = std::exchange(complete, nullptr)) done();
}

void WarCountdownTab::SetHeight(int height) {
    const auto room = static_cast<float>(height);
    const Vector3 marker = bottomMarker ? bottomMarker->LocalPosition() : Vector3{};
    if (picturePanel) FitTabPicture(*picturePanel, room, marker.y);
    // The box takes the marker's x and z but sits at the tab's lower edge, so a height of 600 puts
    // it at y -600.
    if (bottomMarker && BottomBox) BottomBox->SetLocalPosition({marker.x, -room, marker.z});
}

void ArmisticeTab::Populate(const ArmisticeTemplate& arm, std::function<void()> onComplete) {
    Begin(
        {arm.headerTextKey, arm.sideBarTextKey, DateTime::FromUnixMs(arm.endTime), DateTime::FromUnixMs(arm.startTime)},
        arm.sideBarImage, std::move(onComplete));
}

void ConquestInProgressTab::Populate(const ConquestInProgressTemplate& conquest, std::function<void()> onComplete) {
    Begin({conquest.headerTextKey, conquest.sideBarTextKey, DateTime::FromUnixMs(conquest.endTime), std::nullopt},
          conquest.sideBarImage, std::move(onComplete));
}

}  // namespace bramble
