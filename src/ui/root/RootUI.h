#pragma once

#include <deque>
#include <map>
#include <string>
#include "foundation/Event.h"
#include "platform/tween/Tween.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class UIInteraction;
class UISpace;

/// Shows one panel at a time, over a shared background, and keeps the rest in a queue. It belongs to its scene.
///
///     if (auto* panel = RootUI::Open<WellPanel>("UI/WellPanel")) panel->SetWell(well);
class RootUI : public Component {
public:
    using Options = std::optional<PanelOptions>;
    static constexpr char NAME[] = "UIRootInst";

    static void Describe(ComponentType<RootUI>& type);

    static RootUI* FindRootUI();
    static RootUI& FindOrCreateRootUI();

    // These give null, and log an error, for an asset that is missing.
    /// Shown at once when no panel is current, else after those that wait.
    static GameUiPanel* QueuePanelOnRoot(const std::string& resourcePath, Options option = {});
    /// Shown at once. The current panel returns when this one closes.
    static GameUiPanel* AddPanelToTopOfRoot(const std::string& resourcePath, Options option = {});
    /// For what takes no part in the queue: toasts, prompts, the HUD.
    static Node* AddViewObjectToRoot(const std::string& resourcePath);

    // The same three, giving the new node's component of a type.
    template <class T>
    static T* Queue(const std::string& resourcePath, Options option = {}) {
        GameUiPanel* panel = QueuePanelOnRoot(resourcePath, option);
        return panel ? panel->node().Get<T>() : nullptr;
    }
    template <class T>
    static T* Open(const std::string& resourcePath, Options option = {}) {
        GameUiPanel* panel = AddPanelToTopOfRoot(resourcePath, option);
        return panel ? panel->node().Get<T>() : nullptr;
    }
    template <class T>
    static T* Add(const std::string& resourcePath) {
        Node* added = AddViewObjectToRoot(resourcePath);
        return added ? added->Get<T>() : nullptr;
    }

    static GameUiPanel* GetCurrentPanel() { return FindOrCreateRootUI().Current(); }
    static bool HasPanels();
    /// Without any message to the panel.
    static void CloseCurrentPanel() { FindOrCreateRootUI().DoCloseCurrentPanel(); }
    static void ClearAllPanels() { FindOrCreateRootUI().DoClearAllPanels(); }
    /// Asks a panel to close, as a tap on the background does.
    static void ClosePanel(GameUiPanel* panel);
    static void AndroidBackButtonClicked();

    static bool IsTouchHittingUI();
    static Node* GetViewObjectUnderLastTouch();
    static UIInteraction* FindUICamera();
    static void EnableUIInteraction();
    static void DisableUIInteraction();

    /// For every show, also of a panel that returns.
    static Event<GameUiPanel&>& OnPanelShown();
    static Event<>& OnAllPanelsClosed();

    void PanelBackgroundClicked() { ClosePanel(Current()); }
    /// The screen in UI units.
    Vector2 GetRenderPixelSize() const;
    UISpace* WidgetRoot() const;

    Ref<Node> PanelBackground;
    float PanelPopupScaleUpStart = 0.9f;
    float PanelPopupTweenTime = 0.4f;
    double PanelPopupAlphaStart = 0.3;
    EaseType PanelPopupEaseType = EaseType::EaseOutBounce;
    /// Its node is the parent of every panel and plain object.
    Ref<Camera> uiCamera;

protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override;

private:
    GameUiPanel* Current() const;
    GameUiPanel* LoadPanelAtPath(const std::string& resourcePath, Options options);
    GameUiPanel* CreateAndQueuePanelResource(const std::string& resourcePath, Options options);
    GameUiPanel* CreateAndAddPanelResourceToTop(const std::string& resourcePath, Options options);
    Node* CreateAndAddUIResource(const std::string& resourcePath);
    void ShowPanel(GameUiPanel& panel);
    void OpenRun(GameUiPanel& first);
    void PopIn(Node& panel);
    void PopPanelQueue();
    void EndRun();
    static Routine DisplayPanel(Ref<RootUI> root, Ref<GameUiPanel> panel);
    void DoCloseCurrentPanel();
    void DoClearAllPanels();
    void DoAndroidBackButtonClicked();

    std::deque<Ref<GameUiPanel>> panelsQueue;
    Ref<GameUiPanel> currentPanel;
    /// The latest of each panel of this run.
    std::map<const Node*, Tween> popIns;
    /// A run of panels is open.
    bool hasPanel = false;
};

}  // namespace bramble
