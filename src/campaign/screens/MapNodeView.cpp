/*
 * Draws the campaign map's node markers and the dots that lead to them, and turns the player's
 * progress into their states. A placeholder spawns a `MapNodeView` and hands it its template; each
 * "MapWasUpdated" then makes the view derive its state anew. A new state goes to the node's steps
 * first, then to its own sprites, icon, stars and hit box. The progress the player last saw
 * decides whether a change is animated. Delayed callbacks paint later on, so they test the state
 * again or are killed when the node completes.
 */
#include "campaign/screens/MapNodeView.h"

#include "app/GameManager.h"
#include "battle_ui/StarsEarnedViewComp.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "campaign/screens/MapView.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldSprite.h"
#include "platform/widgets/HitBox.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "views/camera/IsoCamera.h"
#include "views/effects/SpriteEffects.h"

namespace bramble {
namespace {

constexpr char BattleIcon[] = "IconBattle";
constexpr char ClanIcon[] = "IconClan";
constexpr char SolidIcon[] = "IconCoin";
constexpr char LiquidIcon[] = "IconEssence";
constexpr char HonorIcon[] = "IconHonor";
/// The tutorial's key for whichever node is waiting to be won.
constexpr char nextNodeKey[] = "nextnode";
constexpr float fadeInStartAlpha = 0.25f;

std::string IconFor(const NodeTemplate& node) {
    // A sprite named in the content takes precedence over the icon of the node's type.
    if (!node.nodeSprite.empty()) return node.nodeSprite;
    if (node.nodeType == NodeTemplateTypes::BATTLE) return BattleIcon;
    if (node.nodeType == NodeTemplateTypes::RESOURCES) return node.resourceType == "solid" ? SolidIcon : LiquidIcon;
    return node.nodeType == NodeTemplateTypes::NONE ? ClanIcon : HonorIcon;
}

// An empty name hides the sprite through its `visible` flag; the scene node itself stays active.
void Show(const Ref<WorldSprite>& sprite, const std::string& name) {
    if (!sprite) return;
    sprite->visible = !name.empty();
    if (!name.empty()) sprite->SetSprite(name);
}

void OfferToTutorial(NodeOf target, const std::string& key) {
    const MapView* map = MapView::current();
    UIUtils::SetHighlightPath(target, key, map && map->IsoCamera ? map->IsoCamera->theCamera.Get() : nullptr);
}

}  // namespace

BRAMBLE_COMPONENT(MapMarker);
BRAMBLE_COMPONENT(MapNodeStepView);
BRAMBLE_COMPONENT(MapNodeView);
BRAMBLE_COMPONENT(MapNodePlaceholderView);

// ---- MapMarker ----

void MapMarker::Describe(ComponentType<MapMarker>& type) {
    type.Field("LockedSprite", &MapMarker::LockedSprite);
    type.Field("CompletedSprite", &MapMarker::CompletedSprite);
    type.Field("NormalSprite", &MapMarker::NormalSprite);
    type.Field("Sprite", &MapMarker::Sprite);
}

void MapMarker::Follow(const NodeTemplate& shown) {
    nodeTemplate = &shown;
    content = GameManager::instance().sharedGameConfig();
}

void MapMarker::SetSprite(const std::string& name) { Show(Sprite, name); }

void MapMarker::SetTappable(bool tappable) {
    if (auto* box = node().Get<HitBox>()) box->SetEnabled(tappable);
}

// Walks back along the predecessors while they share this node's `revealedBy`, to place the node
// in a group that is revealed together. In a chain A, B, C revealed by the same node, C gives 2
// and A gives 0. The number of nodes in the content bounds the walk, so a circle ends too.
int MapMarker::NumberOfPredecessorsRevealedBySame() const {
    const int most = static_cast<int>(content->nodes().size());  // Content may lead in a circle.
    int count = 0;
    for (const NodeTemplate* at = nodeTemplate; count < most; ++count) {
        const auto id = NodeTemplateHelper::GetNodePredecessorWithCurrentABGroup(*at);
        at = id ? content->GetNodeTemplate(*id) : nullptr;
        if (!at || at->revealedBy != nodeTemplate->revealedBy) break;
    }
    return count;
}

void MapMarker::RevealAfter(float seconds) {
    Tweens::Sequence(this).Wait(seconds).Call([this] {
        // The state may have moved on during the wait, and a node that is available by now must
        // not be painted as locked.
        if (LastNodeState == NodeState::Locked) ShowNodeAsLocked();
    });
}

// ---- MapNodeStepView ----

void MapNodeStepView::SetNodeState(NodeState state, bool nodeCompleted) {
    // Stores the new state at once and keeps the old one aside, since the transitions below depend
    // on where the step came from.
    const NodeState before = std::exchange(LastNodeState, state);
    SetTappable(state != NodeState::Locked);
    if (state == NodeState::Locked) {
        ShowNodeAsLocked();
        if (before == NodeState::Unrevealed) RevealAfter(RevealDelay());
    } else if (state == NodeState::Available) {
        ShowNodeAsAvailable();
        // Only a step that was locked fades in; one that is available from the start simply
        // appears.
        if (before == NodeState::Locked) FadeIn();
    } else {
        // `Completed` is also reached with a record that does not count as a completion, such as
        // that of a lost battle, and the dot then keeps its normal look.
        SetSprite(state == NodeState::Completed && nodeCompleted ? CompletedSprite : NormalSprite);
    }
}

void MapNodeStepView::FadeIn() {
    if (!Sprite) return;
    auto& fader = Sprite->node().GetOrAdd<SpriteAlpha>();
    fader.Alpha = fadeInStartAlpha;
    Tweens::To(fader, STEP_FADE_IN_DURATION)
        .Field(&SpriteAlpha::Alpha, 1)
        .Delay(static_cast<float>(stepCount) * STEP_FADE_IN_DELAY_PER_SIBLING);
}

float MapNodeStepView::RevealDelay() const {
    const Node* map = node().Parent() ? node().Parent()->Parent() : nullptr;
    // The parent is itself among the children counted, so the divisor is never 0. The cast keeps
    // the fraction: step 3 among 12 children adds a quarter of a second.
    const auto siblings = static_cast<float>(map ? map->Children().size() : 1);
    return static_cast<float>(NumberOfPredecessorsRevealedBySame()) * REVEAL_NODE_WITH_STEPS_LENGTH +
           REVEAL_NODE_WITH_STEPS_INITIAL_DELAY + static_cast<float>(stepCount) / siblings;
}

// ---- MapNodeView ----

void MapNodeView::Describe(ComponentType<MapNodeView>& type) {
    type.Field("Icon", &MapNodeView::Icon);
    type.Field("selectionMarker", &MapNodeView::selectionMarker);
    type.Field("StarsViewComp", &MapNodeView::StarsViewComp);
    type.Handler("MapWasUpdated", &MapNodeView::UpdateNodeProgress);
    type.Handler("OnPointerTap", &MapNodeView::OnPointerTap);
}

// The order matters: the template must be in place before anything reads it, and `UpdateNodeType`
// picks the icon name that `UpdateNodeProgress` then decorates.
void MapNodeView::SetNodeTemplate(const NodeTemplate& shown, bool isVisible) {
    Follow(shown);
    visible = isVisible;
    Deselected();
    UpdateNodeType();
    UpdateNodeProgress();
}

void MapNodeView::AddStep(MapNodeStepView& step) {
    // Taken before the step is added, so the first gets index 0. It must be set before
    // `SetNodeState`, whose delays use it.
    step.stepCount = static_cast<int>(steps.size());
    steps.emplace_back(step);
    step.SetNodeState(LastNodeState, IsCompleted());
    step.SetVisible(visible);
}

void MapNodeView::Selected() { UIUtils::SetActiveIfExists(selectionMarker, true); }

void MapNodeView::Deselected() { UIUtils::SetActiveIfExists(selectionMarker, false); }

bool MapNodeView::IsRevealed(const NodeTemplate& campaignNode) {
    return campaignNode.revealedBy.empty() ||
           GameManager::currentProfile().NodeProgression().HasCompletedNode(campaignNode.revealedBy);
}

std::optional<NodeProgress> MapNodeView::Progress() const {
    return GameManager::currentProfile().NodeProgression().GetNodeProgress(nodeTemplate->id);
}

bool MapNodeView::NodeWasInvisibleBefore() const {
    const auto& seen = GameManager::currentProfile().SeenNodeProgression;
    // Without a record of what the player last saw there is nothing to compare with, so no change
    // is replayed. `CouldntStartNodeBefore` follows the same rule.
    return seen && !nodeTemplate->revealedBy.empty() && !seen->HasCompletedNode(nodeTemplate->revealedBy);
}

bool MapNodeView::CouldntStartNodeBefore() const {
    const auto& seen = GameManager::currentProfile().SeenNodeProgression;
    return seen && !NodeTemplateHelper::CanStartNode(nodeTemplate, *seen);
}

bool MapNodeView::CanStart() const {
    return NodeTemplateHelper::CanStartNode(nodeTemplate, GameManager::currentProfile().NodeProgression());
}

bool MapNodeView::IsCompleted() const {
    return GameManager::currentProfile().NodeProgression().HasCompletedNode(nodeTemplate->id);
}

bool MapNodeView::IsScenery() const { return nodeTemplate->nodeType == NodeTemplateTypes::NONE; }

bool MapNodeView::ShouldShowStars() const {
    return nodeTemplate->nodeType == NodeTemplateTypes::BATTLE && !NodeTemplateHelper::HasTag(*nodeTemplate, "nostars");
}

// `MayAutoComplete` is asked first, so a node object is created only for templates that allow it.
// The node's own criterion, such as enough honor, then decides.
bool MapNodeView::TryAutoComplete() {
    return NodeTemplateHelper::MayAutoComplete(*nodeTemplate) &&
           NodeTemplateHelper::CreateNode(*nodeTemplate)->TryToAutoComplete(GameManager::currentProfile());
}

void MapNodeView::UpdateNodeType() {
    iconName = IconFor(*nodeTemplate);
    UIUtils::SetActiveIfExists(StarsViewComp, visible && ShouldShowStars());
    UpdateIcon();
}

void MapNodeView::UpdateIcon() {
    // Gives "IconBattleLocked", "IconBattleNext" or plain "IconBattle". `isLocked` wins over
    // completion, so callers must set it before they call this.
    const char* suffix = isLocked ? "Locked" : IsCompleted() ? "" : "Next";
    Show(Icon, iconName.empty() ? iconName : iconName + suffix);
}

void MapNodeView::UpdateNodeProgress() {
    // An update can arrive before a template has been set.
    if (!nodeTemplate) return;
    // Visibility is only ever gained here: once shown, the node is not tested again. Until then it
    // has no state derived and no sprite drawn.
    if (!visible) {
        visible = NodeIsVisible();
        UIUtils::SetActiveIfExists(Icon, visible);
        if (!visible) return SetSprite({});
    }
    // Scenery has only its icon: it skips the states and completes itself as soon as it is visible
    // and its node allows it.
    if (IsScenery()) {
        TryAutoComplete();
        isLocked = false;
        UpdateIcon();
        return SetSprite({});
    }
    DeriveState();
    // `DeriveState` returns early for a node that is already available, so this call catches a
    // gate whose condition has been met since, such as honor earned in a battle.
    TryAutoComplete();
    for (const auto& step : steps) step->SetVisible(visible);
}

// It passes through the state that the player last saw, so that the change from that one is played.
void MapNodeView::DeriveState() {
    // Any record is enough for this state, even one of a battle that was not won; `EnterCompleted`
    // tells the two apart.
    if (Progress()) {
        SetNodeState(NodeState::Completed);
    } else if (CanStart()) {
        // The seen progress can still say that the node was locked, so without this return each
        // map update would play the unlock again.
        if (LastNodeState == NodeState::Available) return;
        // For a node newly unlocked since the last look, the state goes from `Locked` to
        // `Available`, which is the transition that starts `BeginUnlock` and the fading dots.
        if (CouldntStartNodeBefore()) SetNodeState(NodeState::Locked);
        SetNodeState(TryAutoComplete() ? NodeState::Completed : NodeState::Available);
    } else if (!NodeIsVisible()) {
        SetNodeState(NodeState::Unrevealed);
    } else if (LastNodeState != NodeState::Locked) {
        if (NodeWasInvisibleBefore()) SetNodeState(NodeState::Unrevealed);
        SetNodeState(NodeState::Locked);
    }
}

// `LastNodeState` changes only at the end, because the branches here and in `EnterLocked` still
// need the state being left. The steps keep their own last state and are told first.
void MapNodeView::SetNodeState(NodeState state) {
    for (const auto& step : steps) step->SetNodeState(state, IsCompleted());
    SetTappable(state != NodeState::Locked);
    switch (state) {
        case NodeState::Unknown: break;
        case NodeState::Unrevealed: SetSprite(NormalSprite); break;
        case NodeState::Locked: EnterLocked(); break;
        case NodeState::Completed: EnterCompleted(); break;
        case NodeState::Available:
            if (LastNodeState == NodeState::Locked) {
                BeginUnlock();
            } else {
                ShowNodeAsAvailable();
                OfferToTutorial(node(), nextNodeKey);
            }
            break;
    }
    LastNodeState = state;
}

void MapNodeView::EnterLocked() {
    isLocked = true;
    UIUtils::SetActiveIfExists(StarsViewComp, false);
    ShowNodeAsLocked();
    if (LastNodeState != NodeState::Unrevealed) return;
    // One length more than the base delay of a step with the same predecessors: with two of them
    // the node waits three lengths plus the initial delay, its dots two.
    RevealAfter(static_cast<float>(NumberOfPredecessorsRevealedBySame() + 1) * REVEAL_NODE_WITH_STEPS_LENGTH +
                REVEAL_NODE_WITH_STEPS_INITIAL_DELAY);
}

void MapNodeView::EnterCompleted() {
    // An unlock that is still to come would paint over it.
    animationSeq.Kill();
    // A node can enter this state without a record, and then shows the stars of a default one.
    if (StarsViewComp) StarsViewComp->SetStars(Progress().value_or(NodeProgress()).stars);
    UIUtils::SetActiveIfExists(StarsViewComp, ShouldShowStars());
    isLocked = false;
    UpdateIcon();
    // With a record but no completion the node stays in its normal look with the "Next" icon, and
    // is still offered to the tutorial as the one to win.
    SetSprite(IsCompleted() ? CompletedSprite : NormalSprite);
    if (!IsCompleted()) OfferToTutorial(node(), nextNodeKey);
}

// The node lights up as its last dot begins to.
void MapNodeView::BeginUnlock() {
    // Four dots give three delays, the moment the fourth begins to fade. The test for no dots
    // matters because the size is unsigned and 0 - 1 would wrap to a huge wait.
    const auto dotsBeforeLast = static_cast<float>(steps.empty() ? 0 : steps.size() - 1);
    // Kept in a member so that `EnterCompleted` can stop it.
    animationSeq =
        Tweens::Sequence(this).Wait(dotsBeforeLast * STEP_FADE_IN_DELAY_PER_SIBLING).Call([this] { FinishUnlock(); });
    if (MapView* map = MapView::current()) map->AutoPanToNodeView(nodeTemplate, true);
}

// Runs from the tween after the wait. A failure in the effect or the prompt is logged and goes no
// further, and by then the node has already been made to look available.
void MapNodeView::FinishUnlock() {
    try {
        ShowNodeAsAvailable();
        InstantiateUnder(node(), "World Map/NodeShineAnimation");
        if (nodeTemplate->nodeType == NodeTemplateTypes::RESOURCES && !nodeTemplate->introPrompts.empty()) {
            BattleNode::PickRandomPrompt(nodeTemplate->introPrompts);
        }
    } catch (const std::exception& failure) {
        Logger::Debug(std::string("Exception at node fade ") + failure.what());
    }
}

void MapNodeView::ShowNodeAsLocked() {
    SetSprite(LockedSprite);
    UpdateIcon();
}

void MapNodeView::ShowNodeAsAvailable() {
    try {
        isLocked = false;
        UpdateIcon();
        SetSprite(NormalSprite);
        OfferToTutorial(Sprite, nodeTemplate->id);
    } catch (const std::exception& failure) {
        Logger::ErrorCh(LogChannels::Map, ErrorCode::ERROR,
                        std::string("Problem showing node as available: ") + failure.what());
    }
}

// A node that has not been revealed still has its hit box, but there is nothing to see.
void MapNodeView::OnPointerTap() {
    MapView* map = MapView::current();
    if (map && visible && !IsScenery() && !RootUI::IsTouchHittingUI() && CanStart()) map->OnNodeClicked(*this);
}

// ---- MapNodePlaceholderView ----

void MapNodePlaceholderView::Describe(ComponentType<MapNodePlaceholderView>& type) {
    type.Field("NodeId", &MapNodePlaceholderView::NodeId);
    type.Field("nodeViewAsset", &MapNodePlaceholderView::nodeViewAsset);
}

// Null when the content has no node of this id; the placeholder then counts as invisible and
// spawns nothing.
const NodeTemplate* MapNodePlaceholderView::GetNodeTemplate() const {
    return GameManager::gameConfig()->GetNodeTemplate(NodeId);
}

bool MapNodePlaceholderView::NodeIsVisible() const {
    const NodeTemplate* shown = GetNodeTemplate();
    return shown && MapNodeView::IsRevealed(*shown);
}

// Spawns on demand, so the view can be asked for before anything else has created it. The result
// may still be null.
MapNodeView* MapNodePlaceholderView::NodeView() {
    Spawn();
    return nodeView.Get();
}

void MapNodePlaceholderView::Spawn() {
    // An existing view leaves `shown` null, which ends the call below and makes repeated calls
    // harmless.
    const NodeTemplate* shown = nodeView ? nullptr : GetNodeTemplate();
    const ViewAsset* asset = nodeViewAsset ? nodeViewAsset : ViewAsset::Load("World Map/MapNodeView");
    if (!shown || !asset) return;
    Node& marker = asset->InstantiateUnder(node());
    marker.SetLocalPosition({});
    // Cancels the placeholder's own scale so that markers come out the same size: a placeholder at
    // 2 gives its marker 0.5. Only x is read, so the scale is taken to be uniform.
    marker.SetLocalScale(Vector3{1, 1, 1} / node().LocalScale().x);
    nodeView = marker.Get<MapNodeView>();
    if (nodeView) nodeView->SetNodeTemplate(*shown, NodeIsVisible());
}

// Looks among the children of the placeholder's parent; a placeholder without a parent finds
// nothing.
Node* MapNodePlaceholderView::FindSiblingViewObjectWithId(const std::string& id) const {
    return node().Parent() ? node().Parent()->FindChild(id) : nullptr;
}

}  // namespace bramble
