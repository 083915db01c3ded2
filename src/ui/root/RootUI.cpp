/*
 * Runs the panels of the UI: one is current and the others wait, inactive, in a queue. Both ways
 * in load the panel under the UI camera's node, and ShowPanel makes it current. A panel leaves by
 * having its node destroyed; FrameStep then finds currentPanel empty and has PopPanelQueue show
 * the next one or end the run. The flag hasPanel spans a whole run, so the background and the
 * navigation context change at its start and end, not between two panels.
 */
#include "ui/root/RootUI.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "app/Navigation.h"
#include "app/screens/ConfirmQuitGamePanel.h"
#include "foundation/AppWide.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/RoutineHelperManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/UIInteraction.h"
#include "platform/widgets/UISpace.h"
#include "profile/screens/LoginPrompts.h"
#include "proto/content/Triggers.pb.h"

namespace bramble {
namespace {

constexpr float backgroundZ = 40;

// Kept app-wide and not in the component, so that listeners stay registered when a root goes away
// with its scene.
struct SharedState {
    Ref<RootUI> root;
    Ref<Node> hit;
    Event<GameUiPanel&> panelShown;
    Event<> allPanelsClosed;
};

SharedState& Shared() { return AppWide<SharedState>::Get(); }

Node* FindRootNode() { return Node::Find(std::string("/") + RootUI::NAME); }

// Errors of the start-up are shown before there is a game.
Navigation* FindNavigation() { return GameManager::HasInstance() ? GameManager::instance().navigation.get() : nullptr; }

}  // namespace

BRAMBLE_COMPONENT(RootUI);

void RootUI::Describe(ComponentType<RootUI>& type) {
    type.Field("PanelBackground", &RootUI::PanelBackground);
    type.Field("PanelPopupScaleUpStart", &RootUI::PanelPopupScaleUpStart);
    type.Field("PanelPopupTweenTime", &RootUI::PanelPopupTweenTime);
    type.Field("PanelPopupAlphaStart", &RootUI::PanelPopupAlphaStart);
    type.Field("PanelPopupEaseType", &RootUI::PanelPopupEaseType);
    type.Field("uiCamera", &RootUI::uiCamera);
    type.Handler("PanelBackgroundClicked", &RootUI::PanelBackgroundClicked);
}

RootUI* RootUI::FindRootUI() {
    Ref<RootUI>& root = Shared().root;
    // Searches the scene only when the remembered root is gone, and remembers what it finds for
    // the next call.
    if (const Node* found = root ? nullptr : FindRootNode()) root = found->Get<RootUI>();
    return root.Get();
}

RootUI& RootUI::FindOrCreateRootUI() {
    if (!FindRootUI()) Shared().root = Ref<Node>(Instantiate("UI/UIRootPref"))->Get<RootUI>();
    return *Shared().root;
}

GameUiPanel* RootUI::QueuePanelOnRoot(const std::string& resourcePath, Options option) {
    return FindOrCreateRootUI().CreateAndQueuePanelResource(resourcePath, option);
}

GameUiPanel* RootUI::AddPanelToTopOfRoot(const std::string& resourcePath, Options option) {
    return FindOrCreateRootUI().CreateAndAddPanelResourceToTop(resourcePath, option);
}

Node* RootUI::AddViewObjectToRoot(const std::string& resourcePath) {
    return FindOrCreateRootUI().CreateAndAddUIResource(resourcePath);
}

bool RootUI::HasPanels() {
    const RootUI& root = FindOrCreateRootUI();
    return root.hasPanel || !root.panelsQueue.empty();
}

void RootUI::ClosePanel(GameUiPanel* panel) {
    if (!panel) return;
    // Handlers of the first message may destroy the panel, so the node is held by a reference that
    // is tested again before "Close" is sent.
    const Ref<Node> node = panel->node();
    CloseResult result;
    node->Send("CloseFromBackground", &result);
    if (!result.done && node) node->Send("Close");
}

void RootUI::AndroidBackButtonClicked() {
    if (RootUI* root = FindRootUI()) root->DoAndroidBackButtonClicked();
}

bool RootUI::IsTouchHittingUI() {
    // Remembered for GetViewObjectUnderLastTouch, whose answer is therefore as old as the latest
    // call of this function.
    Shared().hit = UIInteraction::NodeUnderPointer();
    return static_cast<bool>(Shared().hit);
}

Node* RootUI::GetViewObjectUnderLastTouch() { return Shared().hit.Get(); }

UIInteraction* RootUI::FindUICamera() {
    const Node* root = FindRootNode();
    return root ? root->GetInChildren<UIInteraction>() : nullptr;
}

void RootUI::EnableUIInteraction() {
    if (UIInteraction* input = FindUICamera()) input->SetEnabled(true);
}

void RootUI::DisableUIInteraction() {
    if (UIInteraction* input = FindUICamera()) input->SetEnabled(false);
}

Event<GameUiPanel&>& RootUI::OnPanelShown() { return Shared().panelShown; }

Event<>& RootUI::OnAllPanelsClosed() { return Shared().allPanelsClosed; }

Vector2 RootUI::GetRenderPixelSize() const {
    const Vector2 pixels{static_cast<float>(uiCamera->PixelWidth()), static_cast<float>(uiCamera->PixelHeight())};
    // Scales by height and keeps the aspect ratio: 1920 x 1080 pixels with a UI height of 720 give
    // 1280 x 720.
    return pixels * (UISpace::ScreenSize().y / pixels.y);
}

UISpace* RootUI::WidgetRoot() const { return node().Get<UISpace>(); }

void RootUI::WhenCreated() {
    // FindRootNode searches by this name, so without it FindRootUI couldn't find this root again.
    node().name = NAME;
    if (PanelBackground) PanelBackground->SetLocalZ(backgroundZ);
}

void RootUI::Start() {
    // A panel may have been shown before this runs, and then the background has to stay.
    if (PanelBackground && !hasPanel) PanelBackground->SetActive(false);
}

void RootUI::FrameStep() {
    if (hasPanel && !currentPanel) PopPanelQueue();
}

// A panel that has just closed itself lingers until the frame ends, but must not be closed again or pushed back.
GameUiPanel* RootUI::Current() const {
    return currentPanel && !currentPanel->IsMarkedForDestruction() ? currentPanel.Get() : nullptr;
}

GameUiPanel* RootUI::LoadPanelAtPath(const std::string& resourcePath, Options options) {
    Node* made = InstantiateUnder(uiCamera->node(), resourcePath);
    if (!made) {
        Logger::ErrorCh(LogChannels::UI, ErrorCode::GAME_UI_PANEL_ERROR,
                        "Could not find game panel for resource path " + resourcePath);
        return nullptr;
    }
    // An asset without a panel component gets a plain GameUiPanel, so it can be queued and shown
    // like the others.
    auto& panel = made->GetOrAdd<GameUiPanel>();
    panel.Options = options.value_or(PanelOptions(true));
    return &panel;
}

GameUiPanel* RootUI::CreateAndQueuePanelResource(const std::string& resourcePath, Options options) {
    GameUiPanel* panel = LoadPanelAtPath(resourcePath, options);
    if (!panel) return nullptr;
    // Tests currentPanel and not Current(), so a panel that is just closing still counts and the
    // new one waits for PopPanelQueue.
    if (currentPanel) {
        panel->node().SetActive(false);
        panelsQueue.emplace_back(panel);
    } else {
        ShowPanel(*panel);
    }
    return panel;
}

GameUiPanel* RootUI::CreateAndAddPanelResourceToTop(const std::string& resourcePath, Options options) {
    GameUiPanel* panel = LoadPanelAtPath(resourcePath, options);
    if (!panel) return nullptr;
    if (GameUiPanel* pushedBack = Current()) {
        // The panel may be pushed back in the middle of its fade; full alpha keeps it from
        // returning half transparent.
        if (auto* fade = pushedBack->node().Get<PanelAlpha>()) fade->SetAlpha(1);
        pushedBack->node().SetActive(false);
        // Goes to the front to be the next one back: with A current and C waiting, opening B
        // leaves the queue as A, C.
        panelsQueue.emplace_front(pushedBack);
    }
    ShowPanel(*panel);
    return panel;
}

Node* RootUI::CreateAndAddUIResource(const std::string& resourcePath) {
    Node* made = InstantiateUnder(uiCamera->node(), resourcePath);
    if (!made)
        Logger::ErrorCh(LogChannels::Asset, ErrorCode::ASSET_ERROR, "Failed to create UI resource: " + resourcePath);
    return made;
}

void RootUI::ShowPanel(GameUiPanel& panel) {
    // Set before any message or event goes out, so that handlers asking for the current panel get
    // this one.
    currentPanel = panel;
    if (!hasPanel) OpenRun(panel);
    panel.node().Send("OnPreShow");
    if (!panel.Options || panel.Options->animateIn) {
        PopIn(panel.node());
    } else {
        panel.node().Send("OnFullyShown");
    }
    OnPanelShown().Raise(panel);
}

void RootUI::OpenRun(GameUiPanel& first) {
    hasPanel = true;
    if (PanelBackground) {
        // The first panel decides this for the whole run; later panels don't change the sprite.
        if (auto* sprite = PanelBackground->Get<SpriteWidget>()) sprite->SetEnabled(!first.ShouldHideBackground());
        PanelBackground->SetActive(true);
    }
    if (Navigation* navigation = FindNavigation()) navigation->SetContext(StateContext::dialog, first.node().name);
}

void RootUI::PopIn(Node& panel) {
    // A panel that returns while it still pops in would take its size of that moment for its own.
    Tween& popping = popIns[&panel];
    popping.Complete();
    const auto announce = [&panel] { panel.Send("OnFullyShown"); };
    const Vector3 scale = panel.LocalScale();
    // The tween runs from the given scale back to the present one: at a start factor of 0.9, a
    // panel of scale 1 grows from 0.9 to 1, with z unchanged.
    popping = Tweens::From(panel, PanelPopupTweenTime)
                  .Scale({scale.x * PanelPopupScaleUpStart, scale.y * PanelPopupScaleUpStart, scale.z})
                  .Ease(PanelPopupEaseType)
                  .OnComplete(announce);

    // A panel shown before may still carry the component of its last fade. It has to go at once,
    // before a fresh one is added below.
    if (auto* earlier = panel.Get<PanelAlpha>()) earlier->RemoveSelfNow();
    if (!panel.Get<ClipPanel>()) return;
    Tweens::From(panel.Add<PanelAlpha>(), PanelPopupTweenTime)
        .Alpha(static_cast<float>(PanelPopupAlphaStart))
        .Ease(EaseType::Linear)
        .OnComplete(announce);
}

void RootUI::PopPanelQueue() {
    // A transition in progress ends the run as well. The queue keeps its panels, but FrameStep
    // leaves them alone until another panel opens a run.
    if (panelsQueue.empty() || Presenter<AppPresenter>().IsTransitionInProgress()) return EndRun();
    Ref<GameUiPanel> next;
    // Waiting panels can be destroyed before their turn; their empty references are dropped here.
    while (!next && !panelsQueue.empty()) {
        next = panelsQueue.front();
        panelsQueue.pop_front();
    }
    // The run is still open at this point, so the next frame finds the queue empty and ends it.
    if (!next) return;
    // currentPanel stays empty after a refusal, so the next frame moves on to the panel behind it.
    if (!next->ShouldShow()) return ClosePanel(next.Get());
    ShowPanel(*next);
    // The panel was made inactive when it entered the queue; the routine activates it one frame
    // after the messages of ShowPanel.
    RoutineHelperManager::GetRoutineHelper().StartRoutine(DisplayPanel(this, next));
}

void RootUI::EndRun() {
    hasPanel = false;
    // The keys are bare node pointers, so the entries are dropped with the run and don't pile up
    // for destroyed panels.
    popIns.clear();
    if (PanelBackground) PanelBackground->SetActive(false);
    Navigation* navigation = FindNavigation();
    // The two selection contexts outlast the panels; any other context gives way to the primary
    // one.
    if (navigation && navigation->Context != StateContext::selected &&
        navigation->Context != StateContext::selectedvisiting) {
        navigation->PopToPrimaryContext();
    }
    // Raised last, so that a listener can open a panel right away: its new run would otherwise be
    // undone by the steps above.
    OnAllPanelsClosed().Raise();
}

Routine RootUI::DisplayPanel(Ref<RootUI> root, Ref<GameUiPanel> panel) {
    co_await NextFrame();
    // During the wait the root or the panel may have gone, or another panel may have been put on
    // top. Activating this one then would show two at once.
    if (root && panel && root->currentPanel == panel) panel->node().SetActive(true);
}

void RootUI::DoCloseCurrentPanel() {
    if (currentPanel) currentPanel->node().Destroy();
}

void RootUI::DoClearAllPanels() {
    DoCloseCurrentPanel();
    // Empties the member first and walks over the old list, so the queue is already clear while
    // the nodes are destroyed.
    for (const Ref<GameUiPanel>& waiting : std::exchange(panelsQueue, {})) {
        if (waiting) waiting->node().Destroy();
    }
}

void RootUI::DoAndroidBackButtonClicked() {
    // The order sets who gets the key: an open login prompt, then the current panel, and with
    // neither the question whether to quit.
    if (LoginPrompt::Exists()) return LoginPrompt::Hide();
    if (GameUiPanel* panel = Current()) return panel->AndroidBackClicked();
    ConfirmQuitGamePanel::CreateAndAddToRoot();
}

}  // namespace bramble
