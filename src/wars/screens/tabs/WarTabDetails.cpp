/*
 * Fills the small war summaries: the prize on offer when there is no war, the result of a finished
 * war, and the time left in a running one. The finished and active tabs are given their war
 * through SetClanWar and share the helper that puts the scores into a placeholder. Only the active
 * tab keeps its war, because its frame step reads the remaining time from it.
 */
#include "wars/screens/tabs/WarTabDetails.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypes.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/DateUtils.h"
#include "foundation/TimeSpan.h"
#include "profile/UserProfile.h"
#include "proto/state/ClanWars.pb.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"
#include "wars/screens/results/ClanWarPanels.h"

namespace bramble {
namespace {

// Gives the prize for first place. A conquest pays gas by the clan's total castle level, a classic
// war pays by its honour points, and a classic war with no configured reward gives an empty text.
std::string PrizeText(const Clan& clan, bool conquest) {
    if (conquest)
        return ResourceTypesUtil::GetLocalizedResourceAmount(
            ResourceTypes::Gas, GameManager::gameConfig()->GetGasRewardForTerritoryWar(clan.TotalCastleLevel, 1));
    const auto reward = GameManager::gameConfig()->GetRewardForClanWar(clan.GetClanHonourPoints(), 1);
    return reward ? ResourceTypesUtil::GetLocalizedResourceAmount(reward->type, reward->amount) : "";
}

void ShowScores(Node& placeholder, std::shared_ptr<ClanWar> war) {
    // Old scores are removed first, so setting a war again replaces them instead of adding a
    // second set.
    UIUtils::RemoveAllChildren(placeholder);
    ClanWarScoresElement::AddToParent(placeholder, std::move(war));
}

}  // namespace

BRAMBLE_COMPONENT(ClanWarWaitingRivalsTabDetail);
BRAMBLE_COMPONENT(ClanWarInactiveTabDetail);

void ClanWarInactiveTabDetail::Describe(ComponentType<ClanWarInactiveTabDetail>& type) {
    type.Field("WinningPrizeLabel", &ClanWarInactiveTabDetail::WinningPrizeLabel);
    type.Field("Diamonds", &ClanWarInactiveTabDetail::Diamonds);
    type.Field("Onyx", &ClanWarInactiveTabDetail::Onyx);
}

// The type of war on offer decides both the prize and the icon. Any type other than these two
// hides both icons, and the label then shows the classic prize. Without a clan the label is empty.
void ClanWarInactiveTabDetail::Start() {
    const DeclareTypeTO offered = GameManager::gameConfig()->CheckActiveWarTypeWhenNotInWar();
    const bool conquest = offered == DeclareTypeTO::DeclareTypeTerritoryWar;
    UIUtils::SetText(WinningPrizeLabel, PlayersClan() ? PrizeText(*PlayersClan(), conquest) : "");
    UIUtils::SetActiveIfExists(Diamonds, offered == DeclareTypeTO::DeclareTypeWar);
    UIUtils::SetActiveIfExists(Onyx, conquest);
}

BRAMBLE_COMPONENT(ClanWarFinishedTabDetail);

void ClanWarFinishedTabDetail::Describe(ComponentType<ClanWarFinishedTabDetail>& type) {
    type.Field("progressPlaceholder", &ClanWarFinishedTabDetail::progressPlaceholder);
    type.Field("TitleLabel", &ClanWarFinishedTabDetail::TitleLabel);
}

// The war must not be null. The winner is checked by the clan name in the player's profile, before
// the pointer is moved away.
void ClanWarFinishedTabDetail::SetClanWar(std::shared_ptr<ClanWar> war) {
    UIUtils::SetKey(TitleLabel, war->IsClanWinner(GameManager::profile()->GetClanName())
                                    ? "ClanWarFinishedTabResultWin"
                                    : "ClanWarFinishedTabResultLost");
    if (progressPlaceholder) ShowScores(*progressPlaceholder, std::move(war));
}

BRAMBLE_COMPONENT(ClanWarActiveTabDetail);

void ClanWarActiveTabDetail::Describe(ComponentType<ClanWarActiveTabDetail>& type) {
    type.Field("timeRemainingLabel", &ClanWarActiveTabDetail::timeRemainingLabel);
    type.Field("JoinedTooLateLabel", &ClanWarActiveTabDetail::JoinedTooLateLabel);
    type.Field("progressPlaceholder", &ClanWarActiveTabDetail::progressPlaceholder);
}

void ClanWarActiveTabDetail::SetClanWar(std::shared_ptr<ClanWar> shown) {
    war = std::move(shown);
    UIUtils::SetActiveIfExists(JoinedTooLateLabel, !GameManager::profile()->IsInEligibleClanWar());
    if (UIUtils::GetActiveIfExists(JoinedTooLateLabel))
        UIUtils::SetText(JoinedTooLateLabel,
                         Lang::GetString("JoinedClanAfterWarStartedWarning", JoinedTooLateLabel->text));
    // The pointer is copied rather than moved, since FrameStep still needs the member.
    if (progressPlaceholder) ShowScores(*progressPlaceholder, war);
}

void ClanWarActiveTabDetail::FrameStep() {
    if (!war) return;
    const TimeSpan remaining = war->GetRemianingTimeSpan();
    // Exactly zero still counts as time remaining; the completed text comes only once the span is
    // negative.
    if (remaining < TimeSpan::Zero()) return UIUtils::SetKey(timeRemainingLabel, "ClanWarActiveTabComplete");
    UIUtils::SetKey(timeRemainingLabel, "ClanWarActiveTabTimeRemaining",
                    {{"time", DateUtils::CreateFriendlyTimeSpanString(remaining)}});
}

}  // namespace bramble
