/*
 * Plays back the skill experience won in a battle and fills in a slide about the contested
 * territory. Enabling the experience slide draws the state from before the battle and starts a
 * coroutine, which shows the experience received, fills the bar up to each earned point in turn
 * and finally sets SlideComplete. The profile's skill point data supplies the old totals and the
 * session's gains, while xpToRemove carries experience from one fill to the next. The territory
 * slide has no playback: it is filled in at once when it is given an outcome or a node.
 */
#include "battle_ui/results/BattleResultSlides.h"

#include "app/GameManager.h"
#include "army/perks/UserSkillPoints.h"
#include "battle/BattleOutcome.h"
#include "platform/widgets/ClipPanel.h"
#include "profile/UserProfile.h"
#include "services/screens/SoundEngine.h"
#include "ui/Ui.h"
#include "ui/bars/FromTooProgressBar.h"
#include "ui/widgets/SmallWidgets.h"
#include "wars/screens/map/TerritoryContextMenu.h"
#include "wars/territory/TerritoryNode.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

// In seconds.
constexpr float linePop = 0.5f;
constexpr float limitPop = 1;
constexpr float pointPop = 0.25f;
constexpr float fillFade = 0.15f;
constexpr float fillTime = 1;
// Longer than fillTime, so a count is still running when a new point is announced. It ends during
// pointPause, before the next step starts another count on the same label.
constexpr float countTime = 2;
constexpr float pointPause = 2;
constexpr float endPause = 3;

constexpr Vector3 fullScale{1, 1, 1};
constexpr Vector3 burstScale{3, 3, 1};
constexpr Vector3 newPointIconSize{65, 65, 1};

const UserSkillPoints& Skills() { return GameManager::profile()->SkillPoints(); }

// Takes the number of points already earned: with 4 earned it gives the cost of the fifth.
int CostOfPointAfter(int total) { return Skills().GetSkillXpRequiredForSkillPoint(total + 1); }

// The cost is 0 past the end of the table.
float FractionBeforeBattle() {
    // At least 1, because a cost of 0 would divide by zero. With 30 experience towards a cost of
    // 120 the bar starts at 0.25.
    const int cost = std::max(1, CostOfPointAfter(Skills().PreviousTotalEarnedSkillPoints));
    return static_cast<float>(Skills().PreviousSkillXp) / static_cast<float>(cost);
}

}  // namespace

BRAMBLE_COMPONENT(BattleResultSkillXpSlide);
BRAMBLE_COMPONENT(BattleResultTerritoryWarsSlide);

void BattleResultSkillXpSlide::Describe(ComponentType<BattleResultSkillXpSlide>& type) {
    using Slide = BattleResultSkillXpSlide;
    type.Field("SkillXpProgressBar", &Slide::SkillXpProgressBar);
    type.Field("ProgressLabel", &Slide::ProgressLabel);
    type.Field("skillXpHolder", &Slide::skillXpHolder);
    type.Field("skillXpLabel", &Slide::skillXpLabel);
    type.Field("remainingXpUntilNextSkillPoint", &Slide::remainingXpUntilNextSkillPoint);
}

// Sets everything to its state before the battle first, since Play waits DELAY seconds before it
// changes anything.
void BattleResultSkillXpSlide::WhenEnabled() {
    const UserSkillPoints& skills = Skills();
    animate.emplace();
    // Where the last fill of the bar ends.
    percentageComplete = skills.GetSkillXpPercentageComplete();
    ShowLimit();
    SetBarLabels(skills.PreviousTotalEarnedSkillPoints);
    SkillXpProgressBar->SetValueInstantly(FractionBeforeBattle());
    // Hidden by a scale of zero until PopExperienceLine lets it grow.
    if (skillXpHolder) skillXpHolder->SetLocalScale({});
    const int remaining = CostOfPointAfter(skills.PreviousTotalEarnedSkillPoints) - skills.PreviousSkillXp;
    UIUtils::SetText(remainingXpUntilNextSkillPoint, skills.CanEarnMoreSkillPoints() ? std::to_string(remaining) : "");
    StartRoutine(Play());
}

// The label also announces new points, so a notice about a limit is shown only when the session
// earned none. Of the two limits, the absolute maximum is tested first.
void BattleResultSkillXpSlide::ShowLimit() {
    UIUtils::SetText(ProgressLabel, "");
    if (!ProgressLabel || Skills().SkillPointsEarnedInSession() > 0) return;
    ProgressLabel->node().Parent()->SetLocalScale(fullScale);
    if (Skills().CanEarnMoreSkillPoints()) return;
    if (Skills().IsMaxSkillPoint()) return UIUtils::SetKey(ProgressLabel, "Kami_Tree_Skill_Points_Max");
    PopMessage("SKILLPOINT_PROGRESS_NEEDS_KAMI_TREE_UPGRADE", limitPop);
}

void BattleResultSkillXpSlide::PopMessage(const std::string& key, float seconds) {
    if (!ProgressLabel) return;
    UIUtils::SetKey(ProgressLabel, key);
    Node& holder = *ProgressLabel->node().Parent();
    holder.SetLocalScale({});
    Tweens::To(holder, seconds).Scale(fullScale);
}

Routine BattleResultSkillXpSlide::Play() {
    co_await WaitSeconds(DELAY);
    xpToRemove = battleOutcome ? battleOutcome->skillXpEarned : 0;
    UIUtils::SetKey(skillXpLabel, "SkillXpReceived", {{"amount", std::to_string(xpToRemove)}});
    if (skillXpHolder && Skills().HasSkillXpChangedInSession()) {
        PopExperienceLine();
        // The line's two tweens last linePop each and run one after the other, so the bar starts
        // moving once the line has gone.
        co_await WaitSeconds(2 * linePop);
    }

    ShowIncrease(0);
    co_await WaitSeconds(fillTime);
    for (int step = 1; step <= Skills().SkillPointsEarnedInSession(); ++step) {
        AnnounceNewPoint();
        co_await WaitSeconds(pointPause);
        FadeOutForStep(step);
        // Counted from the start of the fade, which leaves the new fill 0.85 of this second before
        // the next announcement.
        co_await WaitSeconds(fillTime);
    }
    co_await WaitSeconds(endPause);
    SlideComplete = true;
}

// The caller has checked that skillXpHolder is there.
void BattleResultSkillXpSlide::PopExperienceLine() {
    auto& fade = skillXpHolder->GetOrAdd<PanelAlpha>();
    // An earlier playback leaves the line at alpha 0, which would keep it invisible this time.
    fade.SetAlpha(1);
    Tweens::Sequence(this)
        .Then(Tweens::To(*skillXpHolder, linePop).Scale(fullScale))
        .Then(Tweens::To(*skillXpHolder, linePop).Scale(burstScale))
        .Also(Tweens::To(fade, linePop).Alpha(0));
}

// Runs one fill of the bar. With two points earned there are three: step 0 goes from the old
// fraction to full, step 1 from empty to full, and step 2 from empty to percentageComplete.
void BattleResultSkillXpSlide::ShowIncrease(int step) {
    const int total = Skills().PreviousTotalEarnedSkillPoints + step;
    SetBarLabels(total);
    CountRemainingXp(total, step);
    SkillXpProgressBar->SetValueInstantly(step == 0 ? FractionBeforeBattle() : 0);
    // FadeOutForStep has brought the fill down to alpha 0 before each step but the first.
    SkillXpProgressBar->ProgressBar->SliderForegroundSprite->SetAlpha(1);
    SkillXpProgressBar->SetValueAnimate(step == Skills().SkillPointsEarnedInSession() ? percentageComplete : 1);
}

void BattleResultSkillXpSlide::SetBarLabels(int total) {
    SkillXpProgressBar->FromLabelText = std::to_string(total);
    // At the maximum there is no next point, so both ends show the same number.
    SkillXpProgressBar->TooLabelText = std::to_string(total == Skills().GetMaxSkillPoint() ? total : total + 1);
    SkillXpProgressBar->UpdateLabels();
}

void BattleResultSkillXpSlide::SetNextPointIcon(const std::string& icon) {
    SkillXpProgressBar->TooIconName = icon;
    SkillXpProgressBar->UpdateSprites();
}

// What is more than this point needs is carried into the next.
void BattleResultSkillXpSlide::CountRemainingXp(int total, int step) {
    if (!remainingXpUntilNextSkillPoint || !Skills().CanEarnMoreSkillPoints()) return;
    // Suppose 30 of 100 were there and 90 are added. Step 0 counts from 70 down to 0 and carries
    // 20 over. If the next point costs 120, step 1 counts from 120 down to 100 and carries
    // nothing.
    const int start = CostOfPointAfter(total) - (step == 0 ? Skills().PreviousSkillXp : 0);
    const int rest = start - xpToRemove;
    xpToRemove = std::max(-rest, 0);
    animate->Count(remainingXpUntilNextSkillPoint, start, std::max(rest, 0), countTime);
}

void BattleResultSkillXpSlide::AnnounceNewPoint() {
    SoundEngine::PostEvent("temple_select");
    PopMessage("New_Skill_Point", pointPop);
    SetNextPointIcon("Icon_SkillPoint");
    if (const auto& icon = SkillXpProgressBar->TooIcon) Tweens::From(icon->node(), pointPop).Scale(newPointIconSize);
}

// The labels and the bar are reset only after the fade, so the full bar is not seen jumping back
// to empty.
void BattleResultSkillXpSlide::FadeOutForStep(int step) {
    Tweens::To(*SkillXpProgressBar->ProgressBar->SliderForegroundSprite, fillFade)
        .Alpha(0)
        .OnComplete(Guarded(this, [this, step] {
            SetNextPointIcon("Icon_SkillPoint_empty");
            ShowIncrease(step);
        }));
}

void BattleResultTerritoryWarsSlide::Describe(ComponentType<BattleResultTerritoryWarsSlide>& type) {
    using Slide = BattleResultTerritoryWarsSlide;
    type.Field("CastleSprites", &Slide::CastleSprites);
    type.Field("TerritoryPointIcons", &Slide::TerritoryPointIcons);
    type.Field("AllianceProgress", &Slide::AllianceProgress);
    type.Field("WarPointsRemainingLabel", &Slide::WarPointsRemainingLabel);
    type.Field("NodeNameLabel", &Slide::NodeNameLabel);
}

void BattleResultTerritoryWarsSlide::SetBattleOutcome(const BattleOutcome* outcome) {
    UpdateForNode(outcome ? outcome->TerritoryNode.get() : nullptr);
}

// Without a territory the worth counts as 1 and the texts and clan rows stay as they are. For a
// worth of 3, only the third castle is shown and the first three point icons are on.
void BattleResultTerritoryWarsSlide::UpdateForNode(TerritoryNode* territory) {
    const int worth = territory ? territory->Template.territoryPoints : 1;
    for (std::size_t k = 0; k < CastleSprites.size(); ++k)
        UIUtils::SetActiveIfExists(CastleSprites[k], std::cmp_equal(k + 1, worth));
    for (std::size_t k = 0; k < TerritoryPointIcons.size(); ++k) {
        if (TerritoryPointIcons[k]) TerritoryPointIcons[k]->SetIsOn(std::cmp_less(k, worth));
    }
    if (!territory) return;

    UIUtils::SetKey(NodeNameLabel, territory->Template.name);
    // Measured against the leading clan, and kept at 0 once that clan has more points than
    // required.
    const int remaining = std::max(0, territory->GetPointsRequired() - territory->GetHighestClanPoints());
    UIUtils::SetKey(WarPointsRemainingLabel, "TWRemaining", {{"amount", std::to_string(remaining)}});
    const std::vector<std::string>& clanIds = territory->State.ClanIds;
    // Clans and rows are paired by position, up to the end of the shorter list. A row whose clan
    // is not found is left unchanged.
    for (std::size_t k = 0; k < clanIds.size() && k < AllianceProgress.size(); ++k) {
        if (const TerritoryNodeClan* clan = territory->FindClan(clanIds[k]))
            AllianceProgress[k]->SetClan(clan, *territory);
    }
}

}  // namespace bramble
