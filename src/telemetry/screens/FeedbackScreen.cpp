/*
 * Lets the player pick one reason for a support report, confirm it and send it. The checkboxes
 * work as a radio group: OnCheckboxChanged stores the index and TickSelected makes the boxes match
 * it. ReportClicked asks for confirmation, and only a yes in OnConfirm sends the report and closes
 * the screen.
 */
#include "telemetry/screens/FeedbackScreen.h"

#include "platform/widgets/CheckboxWidget.h"
#include "services/Links.h"
#include "telemetry/support/SupportReport.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(FeedbackScreen);

void FeedbackScreen::Describe(ComponentType<FeedbackScreen>& type) {
    type.Field("infoText", &FeedbackScreen::infoText);
    type.Field("reasonList", &FeedbackScreen::reasonList);
    type.Field("reportButton", &FeedbackScreen::reportButton);
    type.Handler("ReportClicked", &FeedbackScreen::ReportClicked);
    type.Handler("ForumClicked", &FeedbackScreen::ForumClicked);
}

FeedbackScreen* FeedbackScreen::Show() { return RootUI::Open<FeedbackScreen>("UI/FeedbackScreen"); }

void FeedbackScreen::Start() {
    UIUtils::SetKey(infoText, "FeedbackInfo");
    for (std::size_t i = 0; i < reasonList.size(); ++i) {
        reasonList[i]->onChange.Add(this, [this, i](CheckboxSymbol&, bool set) { OnCheckboxChanged(i, set); });
        if (i < SupportReport::reasons.size()) {
            reasonList[i]->SetTextKey(SupportReport::reasons[i]);
        } else {
            // A box without a matching reason is hidden, so the layout may hold more boxes than
            // there are reasons.
            reasonList[i]->node().SetActive(false);
        }
    }
}

void FeedbackScreen::Close() {
    node().Destroy();
    if (onClose) onClose();
}

void FeedbackScreen::OnCheckboxChanged(std::size_t index, bool set) {
    if (settingBoxes) return;
    // Unticking the selected box leaves the index alone, and TickSelected then ticks it again, so
    // one reason stays chosen.
    if (set) selectedIndex = index;
    TickSelected();
}

void FeedbackScreen::TickSelected() {
    // Changes that reach OnCheckboxChanged during this loop are ignored, so the loop cannot call
    // itself.
    settingBoxes = true;
    for (std::size_t i = 0; i < reasonList.size(); ++i) reasonList[i]->checkbox->SetChecked(i == selectedIndex);
    settingBoxes = false;
}

std::string FeedbackScreen::TextWithReason(const std::string& key) const {
    return Lang::GetString(key, {{"reason", Lang::GetString(SupportReport::reasons.at(selectedIndex))}});
}

void FeedbackScreen::ReportClicked() {
    BasicDialog::Show(TextWithReason("FeedbackConfirmText"), TextWithReason("FeedbackConfirmOk"),
                      TextWithReason("FeedbackConfirmCancel"), Guarded(this, [this](bool ok) { OnConfirm(ok); }));
}

void FeedbackScreen::OnConfirm(bool clickedOk) {
    if (!clickedOk) return;
    // The index is cast directly to the enum, so the order of SupportReport::reasons must match
    // Reason.
    SupportReport::SendReport(static_cast<SupportReport::Reason>(selectedIndex));
    BasicDialog::ShowOnTop(TextWithReason("FeedbackCompleteText"), TextWithReason("FeedbackCompleteButton"));
    Close();
}

void FeedbackScreen::ForumClicked() { Links::OpenWebPage(Lang::GetString("forumFeedbackLink")); }

}  // namespace bramble
