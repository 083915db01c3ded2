/*
 * Opens, switches and closes the drawer in its two forms. Both change their state first, tell the
 * panels about it, and then start the slide of SideBarBase, which asks IsOpen when it ends. Tab
 * content is removed only in OnSlidOut, so it stays in the drawer while it moves out of sight.
 */
#include "social/screens/sidebar/SideBar.h"

#include "platform/widgets/ClipPanel.h"
#include "social/screens/sidebar/AllianceSidePanel.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(SideBar);

void SideBar::Describe(ComponentType<SideBar>& type) { type.Handler("OnToggleButtonClicked", &SideBar::Toggle); }

void SideBar::Open() {
    // The exchange sets the flag and yields the old value, so opening an open drawer neither
    // notifies the panel again nor restarts the slide.
    if (std::exchange(isOpen, true)) return;
    alliancePanel->OnOpenedBySlider();
    SlideIn();
}

void SideBar::Close() {
    if (!std::exchange(isOpen, false)) return;
    alliancePanel->OnClosedBySlider();
    SlideOut();
}

void SideBar::OnSlidOut() { alliancePanel->RemoveTabContent(); }

BRAMBLE_COMPONENT(SideBarGlobalChat);

void SideBarGlobalChat::Describe(ComponentType<SideBarGlobalChat>& type) {
    type.Field("globalChatPanel", &SideBarGlobalChat::globalChatPanel);
    type.Field("highlights", &SideBarGlobalChat::highlights);
    type.Field("shadows", &SideBarGlobalChat::shadows);
    type.Field("SideHolder", &SideBarGlobalChat::SideHolder);
    type.Handler("OnToggleButtonClicked", &SideBarGlobalChat::OnToggleButtonClicked);
    type.Handler("OnToggleGlobalChatButtonClicked", &SideBarGlobalChat::OnToggleGlobalChatButtonClicked);
}

void SideBarGlobalChat::Start() {
    SideBarBase::Start();
    if (globalChatPanel) globalChatPanel->UpdateRooster();
    // The holder starts transparent to match the closed state; the fade in Open brings it up.
    SideHolder->SetAlpha(0);
}

SideBarPanel* SideBarGlobalChat::GetPanel(SideBarState wanted) const {
    if (wanted == SideBarState::Alliance) return alliancePanel.Get();
    return wanted == SideBarState::GlobalChat ? globalChatPanel.Get() : nullptr;
}

void SideBarGlobalChat::NewToggle(SideBarState trigger) {
    if (!IsOpen()) return Open(trigger);
    if (trigger == state) return Close();
    SetPanelStateAndVisibility(trigger);
}

void SideBarGlobalChat::Open(SideBarState newState) {
    if (IsOpen()) return;
    SetPanelStateAndVisibility(newState);
    FadeTo(1);
    SlideIn();
}

void SideBarGlobalChat::Close() {
    if (!IsOpen()) return;
    SetPanelStateAndVisibility(SideBarState::Closed);
    FadeTo(0);
    SlideOut();
}

void SideBarGlobalChat::SetPanelStateAndVisibility(SideBarState newState) {
    if (newState == state) return;
    // This must come before the exchange, since GetActivePanel looks up the panel through the
    // current state.
    if (SideBarPanel* leaving = GetActivePanel()) leaving->OnClosedBySlider();
    lastState = std::exchange(state, newState);
    // On closing, the panels' visibility and colours are left alone, so the last one can still be
    // seen while the drawer slides out.
    if (!IsOpen()) return;

    UIUtils::SetActiveIfExists(alliancePanel, state == SideBarState::Alliance);
    UIUtils::SetActiveIfExists(globalChatPanel, state != SideBarState::Alliance);
    if (SideBarPanel* shown = GetActivePanel()) {
        SetPanelColors(*shown);
        shown->OnOpenedBySlider();
    }
}

void SideBarGlobalChat::SetPanelColors(const SideBarPanel& panel) {
    for (const Ref<Widget>& part : highlights) part->color = panel.BackgroundColor;
    for (const Ref<Widget>& part : shadows) part->color = panel.ShadowColor;
}

void SideBarGlobalChat::FadeTo(float alpha) {
    // Closing during the opening fade would otherwise leave two tweens pulling the same alpha in
    // opposite directions.
    fade.Kill();
    fade = Tweens::To(*SideHolder, SLIDE_SECONDS).Alpha(alpha);
}

void SideBarGlobalChat::OnSlidOut() {
    // By now the state is Closed, for which GetPanel gives null. After Alliance to Closed,
    // lastState is still Alliance and leads to the panel to empty.
    if (SideBarPanel* last = GetLastActivePanel()) last->RemoveTabContent();
}

}  // namespace bramble
