#pragma once

#include "social/screens/sidebar/SideBarBase.h"

namespace bramble {

class GlobalChatSidePanel;
class PanelAlpha;
class SideBarPanel;
class Widget;

/// The drawer with the clan's panel alone.
class SideBar : public SideBarBase {
public:
    static void Describe(ComponentType<SideBar>& type);

    bool IsOpen() const override { return isOpen; }
    void Toggle() { isOpen ? Close() : Open(); }
    void Open();
    void Close();

private:
    void OnSlidOut() override;

    bool isOpen = false;
};

enum class SideBarState { Closed, Alliance, GlobalChat };

/// The drawer that holds the clan's panel and the global chat, with a toggle for each.
class SideBarGlobalChat : public SideBarBase {
public:
    static void Describe(ComponentType<SideBarGlobalChat>& type);

    bool IsOpen() const override { return state != SideBarState::Closed; }
    /// Opens on that panel, switches to it, or closes the drawer if it is the one shown.
    void NewToggle(SideBarState trigger);
    void Open(SideBarState newState);
    void Close();
    SideBarPanel* GetPanel(SideBarState wanted) const;
    SideBarPanel* GetActivePanel() const { return GetPanel(state); }
    SideBarPanel* GetLastActivePanel() const { return GetPanel(lastState); }

protected:
    void Start() override;

private:
    void OnToggleButtonClicked() { NewToggle(SideBarState::Alliance); }
    void OnToggleGlobalChatButtonClicked() { NewToggle(SideBarState::GlobalChat); }
    void OnSlidOut() override;
    void SetPanelStateAndVisibility(SideBarState newState);
    void SetPanelColors(const SideBarPanel& panel);
    void FadeTo(float alpha);

    SideBarState lastState = SideBarState::Closed;
    SideBarState state = SideBarState::Closed;
    Ref<GlobalChatSidePanel> globalChatPanel;
    /// The parts of the frame that take the colours of the panel that is shown.
    std::vector<Ref<Widget>> highlights, shadows;
    Ref<PanelAlpha> SideHolder;
    Tween fade;
};

}  // namespace bramble
