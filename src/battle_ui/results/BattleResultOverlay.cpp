/*
 * Presents the result of a finished battle as a row of slides that turn by themselves. Start takes
 * the outcome from the battle manager, fills the slides and numbers those that apply, and then
 * starts a routine that moves back and forth between them. The routine and the player's drags both
 * go through slideToIndex, which records the current slide and adds the new war points when the
 * war slide is first reached. The numbering has to be complete before the routine starts, since it
 * turns round at the last index. A tap or any of the three buttons ends the rotation.
 */
#include "battle_ui/results/BattleResultOverlay.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "army/perks/UserSkillPoints.h"
#include "battle/BattleHelper.h"
#include "battle/BattleManager.h"
#include "battle_ui/StarsEarnedViewComp.h"
#include "battle_ui/deploy/BattleDeployTroopItem.h"
#include "battle_ui/results/BattleResultSlides.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "config/TroopTemplate.h"
#include "contests/ContestHelper.h"
#include "foundation/Rounding.h"
#include "foundation/RoutineHelperManager.h"
#include "platform/widgets/UIInteraction.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "ui/Ui.h"
#include "ui/layering/UIAtlasList.h"
#include "wars/ClanWar.h"
#include "wars/screens/results/ClanWarPanels.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// The spring's strength when the rotation turns a slide; settleStrength is used when a drag is let
// go.
constexpr float turnStrength = 10;
constexpr float settleStrength = 13;
/// A drag counts this many times its length, so that a flick turns the slide.
constexpr float dragLeverage = 7;
// Indexed by the number of stars, with the text for a defeat at 0.
constexpr const char* headlineByStars[] = {"BattleResultsOverlayFailedText!", "BattleResultsOverlayText1Star",
                                           "BattleResultsOverlayText2Star", "BattleResultsOverlayText3Star"};

UserProfile& Player() { return *Ref(GameManager::profile()); }

// The plus is added by hand, as to_string writes just the minus: 12 gives "+12", -5 gives "-5",
// and 0 stays bare.
std::string SignedAmount(int amount, const std::string& unit) {
    return (amount > 0 ? "+" : "") + std::to_string(amount) + " " + unit;
}

}  // namespace

BRAMBLE_COMPONENT(BattleResultOverlay);

void BattleResultOverlay::Describe(ComponentType<BattleResultOverlay>& type) {
    using Overlay = BattleResultOverlay;
    type.Field("resultLabel", &Overlay::resultLabel);
    type.Field("Slides", &Overlay::Slides);
    type.Field("SlidesDraggablePanel", &Overlay::SlidesDraggablePanel);
    type.Field("ItemCollectedSlide", &Overlay::ItemCollectedSlide);
    type.Field("WarProgressSlide", &Overlay::WarProgressSlide);
    type.Field("TerritoryWarSlide", &Overlay::TerritoryWarSlide);
    type.Field("SkillXpSlide", &Overlay::SkillXpSlide);
    type.Field("castleLabel", &Overlay::castleLabel);
    type.Field("honorLabel", &Overlay::honorLabel);
    type.Field("destructionLabel", &Overlay::destructionLabel);
    type.Field("LiquidBar", &Overlay::LiquidBar);
    type.Field("SolidBar", &Overlay::SolidBar);
    type.Field("starsEarnedViewComp", &Overlay::starsEarnedViewComp);
    type.Field("troopsGrid", &Overlay::troopsGrid);
    type.Field("troopsWidth", &Overlay::troopsWidth);
    type.Field("WarPointsSymbol", &Overlay::WarPointsSymbol);
    type.Field("skillXpHolder", &Overlay::skillXpHolder);
    type.Field("skillXpLabel", &Overlay::skillXpLabel);
    type.Field("WarProgressPlaceholder", &Overlay::WarProgressPlaceholder);
    type.Field("stolenCollectableLabel", &Overlay::stolenCollectableLabel);
    type.Field("stolenCollectableSprite", &Overlay::stolenCollectableSprite);
    type.Field("retryButton", &Overlay::retryButton);
    type.Handler("DoneClicked", &Overlay::DoneClicked);
    type.Handler("ReplayClicked", &Overlay::ReplayClicked);
    type.Handler("RetryClicked", &Overlay::RetryClicked);
    type.Handler("OnPress", &Overlay::OnPress);
}

void BattleResultOverlay::Start() {
    battleManager = GetBattleManager();
    if (!battleManager) return;
    battleOutcome = battleManager->GetOutcome();
    const int stars = battleManager->GetStarsEarned();

    // PlaceSlide numbers the slides in the order of these calls, so the four set-up calls must
    // keep the order in which the slides stand in the view.
    SetUpTerritorySlide();
    // Must come before FillFirstSlide, because at the staged raid it rewrites the honour earned in
    // the outcome, which the first slide then prints.
    ShowHeadline(stars);
    FillFirstSlide(stars);
    SetUpWarSlide();
    SetUpCollectableSlide();
    SetUpSkillXpSlide();

    SlidesDraggablePanel->onDragFinished.Add(this, [this] { OnSlidesDragFinished(); });
    // A tap on the slides stops the rotation; a drag only moves them, and the rotation goes on.
    PointerEvents::Of(SlidesDraggablePanel->node()).onClick.Add(this, [this] { OnPress(); });
    // Laid out once every slide has been switched on or off.
    Slides->Reposition();
    // A retry depends on the castle, not on the stars: a campaign battle that won a star but left
    // the castle standing still offers one.
    UIUtils::SetActiveIfExists(retryButton, battleManager->IsPVE() && !battleOutcome->castleDestroyed);
    GameManager::instance().navigation->SetContext(StateContext::battleresult, std::to_string(stars));
    // Set before the routine starts, as the routine checks whether to rotate before its first
    // wait.
    shouldContinueRoutine = true;
    GameManager::GetRoutineHelper().StartRoutine(SlideRotationRoutine(this));
}

// ---- The first slide ----

bool BattleResultOverlay::IsAtHonourNode() const {
    return battleManager->IsPVE() && battleManager->GetBattleNode()->IsFakeHonorNode();
}

// True for every battle outside the campaign and for the staged raid within it. It decides on both
// the honour label and the war slide.
bool BattleResultOverlay::CountsForHonour() const { return !battleManager->IsPVE() || IsAtHonourNode(); }

void BattleResultOverlay::ShowHeadline(int stars) {
    // The clamp keeps the index inside the four headlines: 4 stars would read as 3, and a negative
    // count as a defeat.
    UIUtils::SetKey(resultLabel, headlineByStars[std::clamp(stars, 0, 3)]);
    // The staged raid is where a player's first honour comes from, so all that they have is its prize.
    if (IsAtHonourNode()) battleOutcome->attackTrophiesEarned = stars > 0 ? Player().honour : 0;
    SoundEngine::PostEvent(stars > 0 ? "battle_won" : "battle_lost");
}

void BattleResultOverlay::FillFirstSlide(int stars) {
    if (starsEarnedViewComp) starsEarnedViewComp->SetStars(stars);
    UIUtils::SetText(honorLabel, SignedAmount(battleOutcome->attackTrophiesEarned, GameConfig::GetHonorText()));
    UIUtils::SetActiveIfExists(honorLabel, CountsForHonour());
    UIUtils::SetKey(destructionLabel, "BattleResultsOverlayDestructionLabel",
                    {{"percentageComplete", std::to_string(battleOutcome->percentageComplete)}});
    CastleOrSkillXpLabel();
    ShowLoot();
    ShowWarPoints();
    ShowTroopsSpent();
}

// Three outcomes share one place: a campaign battle shows its node's text, an owner of the Kami
// tree sees skill XP instead, and anyone else gets the blank label set at the top.
void BattleResultOverlay::CastleOrSkillXpLabel() {
    UIUtils::SetText(castleLabel, "");
    UIUtils::SetActiveIfExists(skillXpHolder, false);
    if (const NodeTemplate* campaignNode = battleManager->GetNodeTemplate()) {
        return UIUtils::SetText(castleLabel, battleOutcome->stars != 0
                                                 ? NodeTemplateHelper::GetSuccessString(*campaignNode)
                                                 : NodeTemplateHelper::GetFailString(*campaignNode));
    }
    const UserSkillPoints& skills = Player().SkillPoints();
    if (!skills.DoesPlayerOwnKamiTree()) return;
    UIUtils::SetActiveIfExists(castleLabel, false);
    UIUtils::SetActiveIfExists(skillXpHolder, true);
    // When the session brought no change in skill XP, 0 is shown whatever amount the outcome
    // holds.
    if (!skills.HasSkillXpChangedInSession()) return UIUtils::SetText(skillXpLabel, "0");
    UIUtils::SetKey(skillXpLabel, "SkillXpReceived", {{"amount", std::to_string(battleOutcome->skillXpEarned)}});
}

// The bars are treated as a pair: if either is missing, neither is filled.
void BattleResultOverlay::ShowLoot() {
    if (!LiquidBar || !SolidBar) return;
    for (const auto& [bar, kind] :
         {std::pair(LiquidBar, ResourceTypes::Liquid), std::pair(SolidBar, ResourceTypes::Solid)}) {
        const int stealable = battleOutcome->GetTotalResourceStealable(kind);
        // Empties the bar first, so that the second call moves it from 0 and not from whatever the
        // view held. Both calls pass the same maximum.
        bar->SetValue(0, stealable, false);
        bar->SetValue(battleOutcome->GetTotalResourceStolen(kind), stealable, true);
    }
}

void BattleResultOverlay::ShowWarPoints() {
    if (!WarPointsSymbol) return;
    const int points = battleOutcome->attackWarPointsEarned;
    // Zero points hide the symbol, but a loss is shown with its minus.
    const bool shown = points != 0 && battleManager->ShouldShowWarPoints();
    WarPointsSymbol->node().SetActive(shown);
    WarPointsSymbol->Set(LabelWithIconType::WarPoints,
                         shown ? SignedAmount(points, ContestHelper::GetWarPointText()) : "");
}

// The order of the calls is the order in the row: troops and heroes, solo camps, donated troops,
// bonus troops. Centring comes last because it counts the items.
void BattleResultOverlay::ShowTroopsSpent() {
    for (const auto& [id, count] : battleOutcome->troopsSpent) AddSpentTroop(id, count);
    AddSpentSoloCamps();
    if (battleOutcome->spentDonatedAttackingTroops) {
        // The donated troops are not listed one by one; a single item with a count of 1 stands for
        // them all.
        BattleDeployTroopItem& item = AddItem();
        item.SetDonatedTroops();
        item.SetOutcomeMode(1, true);
    }
    if (battleOutcome->spentBonusTroops) {
        BattleDeployTroopItem& item = AddItem();
        item.SetBonusTroops(std::nullopt);
        item.SetOutcomeMode(1, !GameManager::instance().IsCampSplittingActive());
    }
    CentreTroops();
}

// The number recorded for a hero is the health that it has left.
void BattleResultOverlay::AddSpentTroop(const std::string& id, int count) {
    const GameConfig& content = *GameManager::gameConfig();
    // Heroes are sorted out first, since their number must not be shown as a count of troops. An
    // id that matches neither a hero nor a troop adds no item.
    if (content.IsHeroTemplate(id)) {
        AddItem("UI/BattleResultHeroItem").SetPostBattleHeroTemplate(*content.getHeroTemplate(id), count);
    } else if (const TroopTemplate* troop = content.getTroopTemplate(id, false)) {
        BattleDeployTroopItem& item = AddItem();
        item.SetTemplate(troop, SpendTroopType::Regular);
        item.SetOutcomeMode(count, true);
    }
}

void BattleResultOverlay::AddSpentSoloCamps() {
    for (const auto& [buildingId, camp] : battleOutcome->spentBonusCamps) {
        const TileEntity* building = Player().world->FindTileEntityById(buildingId);
        // The outcome names camps by building id, so each is looked up in the player's own world.
        // One that is no longer there, or that does not deploy on its own, is left out.
        if (!building || !building->Template()->HasTag(EntityTemplateTags::soloDeploy)) continue;
        BattleDeployTroopItem& item = AddItem();
        item.SetTemplate(GameManager::gameConfig()->getTroopTemplate(camp.troopId), SpendTroopType::Bonus);
        item.SetOutcomeMode(1, true);
    }
}

BattleDeployTroopItem& BattleResultOverlay::AddItem(std::string_view asset) {
    auto& item = *Ref(UIUtils::AddChild<BattleDeployTroopItem>(troopsGrid, asset));
    // Done for every item before the caller says what it shows; the caller must still set a
    // template or one of the group modes.
    item.SetBattleManager(battleManager.Get());
    return item;
}

// Shrinks the row to fit and then shifts it left by half the distance between its first and last
// cells. With cells of 100 and room for 600, 8 items are 800 wide, so the scale is 0.75 and the
// shift 262.5; 4 items keep their size and shift by 150. The shift starts from the present
// position, so a second call would move the row again.
void BattleResultOverlay::CentreTroops() {
    troopsGrid->Reposition();
    Node& row = troopsGrid->node();
    const float width = static_cast<float>(row.Children().size()) * troopsGrid->cellWidth;
    // An empty row has width 0, which takes the branch for 1 and so avoids dividing by zero.
    const float scale = width > troopsWidth ? troopsWidth / width : 1;
    row.SetLocalScale({scale, scale, 1});
    row.SetLocalX(row.LocalPosition().x - (width - troopsGrid->cellWidth) / 2 * scale);
}

// ---- The other slides ----

std::optional<int> BattleResultOverlay::PlaceSlide(Node* slide, bool shown) {
    UIUtils::SetActiveIfExists(slide, shown);
    return slide && shown ? std::optional(numOfSlides++) : std::nullopt;
}

void BattleResultOverlay::SetUpTerritorySlide() {
    if (PlaceSlide(NodeOf(TerritoryWarSlide).node, battleOutcome->TerritoryNode != nullptr)) {
        TerritoryWarSlide->SetBattleOutcome(battleOutcome.get());
    }
}

void BattleResultOverlay::SetUpWarSlide() {
    // An active territory war rules this slide out even when the clan is also in an eligible war.
    const bool shown = CountsForHonour() && Player().IsInEligibleClanWar() && !Player().IsInActiveTerritoryWar();
    warSlideIndex = PlaceSlide(WarProgressSlide.Get(), shown);
    // The scores are put in as they stood when the battle began; AddNewScoresToWarEffort adds this
    // battle's points later, when the player can see them change. Without that starting state the
    // slide is shown with no score element.
    if (warSlideIndex && battleManager->warStateAtStartOfBattle)
        clanWarScoreElement =
            ClanWarScoresElement::AddToParent(*WarProgressPlaceholder, battleManager->warStateAtStartOfBattle);
}

void BattleResultOverlay::SetUpCollectableSlide() {
    const Collectable* prize =
        battleOutcome->stolenCollectable ? battleOutcome->stolenCollectable->collectable : nullptr;
    // An index is returned only when there is a prize, so the lines below can use it without
    // another check. Loot from a castle that still stands does not count.
    if (!PlaceSlide(ItemCollectedSlide.Get(), battleOutcome->castleDestroyed && prize)) return;
    UIUtils::SetText(stolenCollectableLabel, GameConfigHelper::GetLocalName(prize));
    // A prize with no sprite path keeps the picture already in the view.
    if (stolenCollectableSprite && !prize->sprite.empty())
        UIAtlasList::ChangeUISpriteByPath(*stolenCollectableSprite, prize->sprite);
}

void BattleResultOverlay::SetUpSkillXpSlide() {
    const UserSkillPoints& skills = Player().SkillPoints();
    // All four must hold: the feature is on, at least 1 XP was earned, the player has not reached
    // the maximum and owns the tree.
    const bool shown = GameManager::gameConfig()->FeatureEnabled(FeatureFlags::EarningSkillXP) &&
                       battleOutcome->skillXpEarned >= 1 && !skills.IsMaxSkillPoint() && skills.DoesPlayerOwnKamiTree();
    // The index is kept for CanLeaveSlide. If the slide is not shown it stays empty and equals no
    // current index.
    skillXpSlideIndex = PlaceSlide(NodeOf(SkillXpSlide).node, shown);
    if (SkillXpSlide) SkillXpSlide->battleOutcome = battleOutcome;
}

void BattleResultOverlay::AddNewScoresToWarEffort() {
    // The exchange sets the flag on the first visit and returns its old value, so points are added
    // once however often the rotation comes back to this slide.
    if (std::exchange(hasAddedWarScores, true) || !battleManager || !battleManager->warStateAtStartOfBattle) return;
    if (!clanWarScoreElement) return;
    const auto add = [&](const UserProfile* side, int points) {
        if (side && side->GetClan())
            battleManager->warStateAtStartOfBattle->AddWarPointsToClan(side->GetClanId(), points);
    };
    // Each side's points go to its own clan, and a side without a profile or a clan is passed
    // over. The display is updated after both, so it changes once.
    add(GameManager::profile(), battleOutcome->attackWarPointsEarned);
    add(battleManager->GetDefenderProfile(), battleOutcome->defenceWarPointsEarned);
    clanWarScoreElement->UpdateTrophies(true);
}

// ---- The carousel ----

// It runs on the hub's host, so the overlay may be gone after any wait.
Routine BattleResultOverlay::SlideRotationRoutine(Ref<BattleResultOverlay> overlay) {
    int index = 0;
    int step = 1;
    // With a single slide the loop never starts.
    while (overlay && overlay->numOfSlides > 1 && overlay->IsRotating()) {
        co_await WaitSeconds(SlideAnimationDelaySecs);
        // The overlay and the flag are checked again because both can change during the wait.
        // `continue` leads back to the loop's condition, which ends the routine if either has
        // gone; an unfinished skill slide just earns another wait.
        if (!overlay || !overlay->IsRotating() || !overlay->CanLeaveSlide()) continue;
        index += step;
        overlay->slideToIndex(index, turnStrength);
        // Turns round at both ends, so three slides are visited as 0, 1, 2, 1, 0, 1. The index
        // therefore stays in range without a clamp.
        if (index == 0 || index == overlay->numOfSlides - 1) step = -step;
    }
}

// Holds back the rotation alone, since a drag does not ask. With no skill slide the index is
// empty, the first test is true and SkillXpSlide is not touched.
bool BattleResultOverlay::CanLeaveSlide() const {
    return currentSlideIndex != skillXpSlideIndex || SkillXpSlide->SlideComplete;
}

void BattleResultOverlay::slideToIndex(int index, float strength) {
    currentSlideIndex = index;
    if (index == warSlideIndex) AddNewScoresToWarEffort();
    Node& panel = SlidesDraggablePanel->node();
    Vector3 target = panel.LocalPosition();
    // The slides lie to the right, so the panel moves left: index 2 with cells of 600 gives -1200.
    // The other coordinates are kept.
    target.x = -static_cast<float>(index) * Slides->cellWidth;
    PanelSpring::Begin(panel, target, strength);
}

// Measures the drag from the current slide's resting place and counts it seven times. With cells
// of 600 on slide 1, a drag of 80 gives (680 + 480) / 600 = 1.93 and turns to slide 2, while one
// of 40 gives 1.47 and springs back.
void BattleResultOverlay::OnSlidesDragFinished() {
    const float scrolled = -SlidesDraggablePanel->node().LocalPosition().x;
    const float dragged = scrolled - Slides->cellWidth * static_cast<float>(currentSlideIndex);
    const int target = RoundHalfEvenToInt((scrolled + (dragLeverage - 1) * dragged) / Slides->cellWidth);
    // The leverage makes a long drag point far past the ends, so the target is held to the slides
    // that exist.
    slideToIndex(std::clamp(target, 0, numOfSlides - 1), settleStrength);
}

// ---- Buttons ----

void BattleResultOverlay::DoneClicked() {
    shouldContinueRoutine = false;
    battleManager->ReturnHomeAfterBattle();
}

// Campaign battles are replayed as not shareable, the staged raid included, as it also counts as
// one.
void BattleResultOverlay::ReplayClicked() {
    shouldContinueRoutine = false;
    GameManager::instance().StartReplay(battleOutcome, /*shareable=*/!battleManager->IsPVE(), /*snapshot=*/true,
                                        /*isRecovery=*/false, battleManager->world->battleNode);
}

// Needs the node template of a campaign battle, which is why Start hides the button in other
// battles. The troop check is kept, since the last attempt may have used up the army.
void BattleResultOverlay::RetryClicked() {
    shouldContinueRoutine = false;
    BattleHelper::StartBattleNode(battleManager->GetNodeTemplate()->id, Player(), /*skipTroopCheck=*/false,
                                  /*returnToCanvas=*/false);
}

}  // namespace bramble
