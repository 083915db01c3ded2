/*
 * Shows the start and the end of a clan war, and opens the list of what members contributed. Each
 * panel is queued on the root UI and handed its data straight afterwards; its Start reads that
 * data, so the data has to be set before Start runs. The end panel builds a war from the notice it
 * was given and shows the scores as bars, then replaces them with the winner on the first OK and
 * closes on the next. The elements inside the panels fill themselves as they are created, from a
 * shared war or from the result passed to them.
 */
#include "wars/screens/results/ClanWarPanels.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "economy/Cost.h"
#include "economy/ResourceTypes.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Containers.h"
#include "foundation/DateUtils.h"
#include "foundation/Loggable.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "foundation/TimeSpan.h"
#include "profile/UserProfile.h"
#include "proto/state/ClanWars.pb.h"
#include "proto/state/Resources.pb.h"
#include "proto/state/WarNotifications.pb.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/WarDeclaration.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/screens/contributions/WarContributionLeaderboardPanel.h"

namespace bramble {
namespace {

// Twelve hours, counted from the end of the war. A war that ended 39,600 seconds ago still offers
// its contributions; at exactly 43,200 seconds the button is hidden.
constexpr double kContributionsKeptSeconds = 43'200;

// For offline mode.
ClanWarFinishedTO MadeUpResult() {
    ClanWarFinishedTO result;
    result.resourceReward = Cost(100, ResourceTypes::Premium).ToResourceTransferObject();
    result.topPlayersResourceReward = Cost(200, ResourceTypes::Premium).ToResourceTransferObject();
    // Being listed as a top player makes ShowVictory pick the reward of 200 over the one of 100.
    result.topPlayerClides = {GameManager::profile()->clide};
    // Gives 0, 10, 20 and 30 points, so "Rival 3" is the top scorer and the OK button leads on to
    // the winner instead of closing.
    for (int i = 0; i < 4; ++i) {
        ClanWarRivalTO& rival = result.clanwar.Ensure().rivals.emplace_back();
        rival.clanName = "Rival " + std::to_string(i);
        rival.warPoints = 10 * i;
    }
    return result;
}

// The first of those with the most points; null when nobody scored.
const ClanWarRivalTO* TopScorer(const WarRivals& rivals) {
    // An empty list yields end(), which has to be ruled out before the points are read. The result
    // points into `rivals` and must not outlive it.
    const auto top = std::ranges::max_element(rivals, {}, &ClanWarRivalTO::warPoints);
    return top != rivals.end() && top->warPoints > 0 ? &*top : nullptr;
}

}  // namespace

BRAMBLE_COMPONENT(WarNewsPanel);

void WarNewsPanel::Describe(ComponentType<WarNewsPanel>& type) {
    type.Handler("Close", &WarNewsPanel::Close);
    type.Handler("CloseFromBackground", &WarNewsPanel::CloseFromBackground);
}

void WarNewsPanel::Close() {
    // The handler is taken out of OnClose before it runs, so a handler that closes the panel again
    // cannot run twice. It runs while the node has not yet been told to go.
    if (const auto handler = std::exchange(OnClose, nullptr)) handler();
    node().Destroy();
}

BRAMBLE_COMPONENT(ClanWarStartedPanel);

void ClanWarStartedPanel::Describe(ComponentType<ClanWarStartedPanel>& type) {
    type.Field("RemainingLabel", &ClanWarStartedPanel::RemainingLabel);
    type.Field("header", &ClanWarStartedPanel::header);
    type.Field("Label", &ClanWarStartedPanel::Label);
    type.Field("ContinueLabel", &ClanWarStartedPanel::ContinueLabel);
    type.Field("clanLabels", &ClanWarStartedPanel::clanLabels);
    type.Field("clanFlags", &ClanWarStartedPanel::clanFlags);
    type.Field("clanLevels", &ClanWarStartedPanel::clanLevels);
}

ClanWarStartedPanel* ClanWarStartedPanel::AddToRootUI(std::shared_ptr<ClanWar> war, std::function<void()> onClose) {
    auto* panel = RootUI::Queue<ClanWarStartedPanel>("UI/ClanWarStartedPanel");
    if (!panel) return nullptr;
    // The queue call returns before these are set, and Start gives up without a war, so both
    // belong right here.
    panel->war = std::move(war);
    panel->OnClose = std::move(onClose);
    return panel;
}

void ClanWarStartedPanel::Start() {
    // Without a war the labels and flags stay as the view was laid out.
    if (!war) return;
    const bool conquest = war->IsTerritoryWar();
    UIUtils::SetKey(header, conquest ? "TerritoryWarStartedHeader" : "ClanWarStartedHeader");
    const TimeSpan remaining = war->GetRemianingTimeSpan();
    const char* timeKey = conquest ? "TerritoryWarTimeMessage" : "ClanWarTimeMessage";
    // A war already past its end gets an empty label instead of a negative time; exactly zero is
    // still written out.
    UIUtils::SetText(RemainingLabel,
                     remaining < TimeSpan::Zero()
                         ? ""
                         : Lang::GetString(timeKey, {{"time", DateUtils::CreateFriendlyTimeSpanString(remaining)}}));

    // The smallest of the four sizes keeps the index valid in each list. With 4 rivals but 3
    // flags, 3 rows are filled and the fourth is left as it was.
    const std::size_t count = std::min({war->Rivals().size(), clanLabels.size(), clanFlags.size(), clanLevels.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const ClanWarRivalTO& rival = war->Rivals()[i];
        // A rival may come without flag settings; its level and name are still shown.
        if (rival.clanFlagSetting) clanFlags[i]->DrawUsingSettings(*rival.clanFlagSetting);
        clanLevels[i]->SetText(std::to_string(rival.level));
        UIUtils::SetText(clanLabels[i], rival.clanName);
    }
    UIUtils::SetKey(Label, conquest ? "TerritoryWarStartedDescription" : "ClanWarStartedDescription");
    UIUtils::SetKey(ContinueLabel, "ClanWarStartedButton", {{"clan", GameManager::profile()->GetClanName()}});
}

BRAMBLE_COMPONENT(ClanWarScoresElement);

void ClanWarScoresElement::Describe(ComponentType<ClanWarScoresElement>& type) {
    type.Field("progressBars", &ClanWarScoresElement::progressBars);
}

ClanWarScoresElement* ClanWarScoresElement::AddToParent(Node& parent, std::shared_ptr<ClanWar> war) {
    auto* element = UIUtils::AddChild<ClanWarScoresElement>(parent, "UI/ClanWarScoresElement");
    if (!element) return nullptr;
    // UpdateTrophies reads the war without a check, so the war is stored first. The element shares
    // ownership, which keeps the war alive after the caller drops it.
    element->clanWar = std::move(war);
    element->UpdateTrophies(false);
    return element;
}

void ClanWarScoresElement::UpdateTrophies(bool animated) {
    const WarRivals& rivals = clanWar->Rivals();
    const ClanWarRivalTO* top = TopScorer(rivals);
    // One cap for all bars makes their lengths comparable. If the minimum were 50, a leader with
    // 30 points would fill 30/50 of its bar, whereas a leader with 80 would raise the cap to 80
    // and fill its bar entirely.
    const int cap = std::max(top ? top->warPoints : 0, GameManager::gameConfig()->globalSettings().clanWarBarMinPoints);
    for (std::size_t i = 0; i < progressBars.size(); ++i) {
        // Bars beyond the number of rivals are hidden, not left showing an old name.
        UIUtils::SetActiveIfExists(progressBars[i], i < rivals.size());
        if (i >= rivals.size()) continue;
        ProgressBarPlaceholder& bar = *progressBars[i];
        bar.SetName(rivals[i].clanName);
        if (bar.bar) bar.bar->ShowCap = false;
        bar.SetValue(static_cast<float>(rivals[i].warPoints), static_cast<float>(cap), animated);
    }
}

BRAMBLE_COMPONENT(ClanWarWinnerElement);

void ClanWarWinnerElement::Describe(ComponentType<ClanWarWinnerElement>& type) {
    type.Field("ClanFlag", &ClanWarWinnerElement::ClanFlag);
    type.Field("winningClanLabel", &ClanWarWinnerElement::winningClanLabel);
    type.Field("playerWinningsLabel", &ClanWarWinnerElement::playerWinningsLabel);
}

ClanWarWinnerElement* ClanWarWinnerElement::AddToParent(Node& parent, const ClanWarFinishedTO& result) {
    auto* element = UIUtils::AddChild<ClanWarWinnerElement>(parent, "UI/ClanWarWinnerElement");
    // The amount alone decides: below 1 is a defeat. ShowVictory reads the reward without checking
    // that it is there, so it relies on this test.
    if (element)
        result.resourceReward.OrDefault().amount < 1 ? element->ShowDefeat(result) : element->ShowVictory(result);
    return element;
}

void ClanWarWinnerElement::ShowDefeat(const ClanWarFinishedTO& result) {
    // Null when no clan scored; the label is then blank and the flag is not redrawn.
    const ClanWarRivalTO* winner = TopScorer(result.clanwar.OrDefault().rivals);
    UIUtils::SetText(winningClanLabel, winner ? Lang::GetString("ClanWon", {{"clanName", winner->clanName}}) : "");
    UIUtils::SetText(playerWinningsLabel, "");
    if (ClanFlag && winner && winner->clanFlagSetting) ClanFlag->DrawUsingSettings(*winner->clanFlagSetting);
}

void ClanWarWinnerElement::ShowVictory(const ClanWarFinishedTO& result) {
    const bool wasTop = Contains(result.topPlayerClides, GameManager::profile()->clide);
    // A top player's reward replaces the ordinary one and is not added to it: with 100 and 200,
    // the label says 200.
    const int amount = (wasTop ? result.topPlayersResourceReward : result.resourceReward).OrDefault().amount;
    // The resource type is read from the ordinary reward in both cases, and a name that cannot be
    // parsed counts as Solid.
    const ResourceTypes resource =
        ResourceTypesUtil::TryParse(LogValue(result.resourceReward->resourceType).text).value_or(ResourceTypes::Solid);
    UIUtils::SetKey(winningClanLabel, wasTop ? "TopPlayerReward" : "AllianceWarWon");
    UIUtils::SetKey(playerWinningsLabel, "AllianceWonReward", {{"amount", Cost(amount, resource).GetLocalString()}});
    // The player may have no clan by the time the result is shown, in which case the flag is left
    // alone.
    if (const ClanPtr clan = PlayersClan(); clan && ClanFlag)
        ClanFlag->DrawUsingSettings(clan->ClanSettings->flagSetting);
}

BRAMBLE_COMPONENT(ClanWarFinishedPanel);

void ClanWarFinishedPanel::Describe(ComponentType<ClanWarFinishedPanel>& type) {
    type.Field("ContributionsButton", &ClanWarFinishedPanel::ContributionsButton);
    type.Field("scoresPlaceholder", &ClanWarFinishedPanel::scoresPlaceholder);
    type.Field("winnerPlaceholder", &ClanWarFinishedPanel::winnerPlaceholder);
    type.Handler("OnOKClicked", &ClanWarFinishedPanel::OnOKClicked);
    type.Handler("OnContributionsClicked", &ClanWarFinishedPanel::OnContributionsClicked);
}

ClanWarFinishedPanel* ClanWarFinishedPanel::AddToRootUI(const ClanWarFinishedTO& result) {
    auto* panel = RootUI::Queue<ClanWarFinishedPanel>("UI/ClanWarFinished");
    // The panel keeps the result as its own member, since Start and the later taps read it after
    // this call has returned.
    if (panel) panel->clanWarTo = result;
    return panel;
}

void ClanWarFinishedPanel::Start() {
    if (!clanWarTo.clanwar) {
        // Only offline: a live notice that lost its war would otherwise show made-up rivals and prizes as its result.
        if (!GameManager::instance().mockedComms) return Close();
        clanWarTo = MadeUpResult();
    }
    const auto war = std::make_shared<ClanWar>();
    // Has to come before the end time and the rivals are used below.
    war->PopulateFromTO(*clanWarTo.clanwar, nullptr, PlayersClanId(), true);
    // The members' points are those of the next war as soon as one is declared.
    UIUtils::SetActiveIfExists(ContributionsButton,
                               WarDeclaration::IsAtPeace(TerritoryWarHelper::PlayersWar()) &&
                                   (ServerTime::Now() - war->EndTime).TotalSeconds() < kContributionsKeptSeconds);
    // The element holds the war from here on; the local pointer ends with Start.
    ClanWarScoresElement::AddToParent(*scoresPlaceholder, war);
}

void ClanWarFinishedPanel::OnOKClicked() {
    // The first tap moves on to the winner and the second closes. When nobody scored there is no
    // winner to show, so the first tap closes at once.
    if (continueStep != 0 || !TopScorer(clanWarTo.clanwar.OrDefault().rivals)) return Close();
    continueStep = 1;
    // The scores go before the winner is added, so the two are not shown together.
    UIUtils::Destroy(scoresPlaceholder);
    ClanWarWinnerElement::AddToParent(*winnerPlaceholder, clanWarTo);
}

void ClanWarFinishedPanel::OnContributionsClicked() {
    ClanWarUtils::ShowWarContributions(clanWarTo.resourceReward.Get());
}

void ClanWarUtils::ShowWarContributions(const ResourceTO* resourceReward) {
    // A notice without a reward ends here with a warning and opens nothing.
    if (!resourceReward) return Logger::Warn("No resource rewards were provided so not showing contributions.");
    if (!PlayersClan()) return Logger::Warn("No clan so skipping showing contributions.");
    const int amount = resourceReward->amount;
    // The extra that a leader gets on top of the amount, with halves rounded to the even number.
    // At a multiplier of 1.5, 100 gives 150 - 100 = 50, while 3 gives 4.5, rounded to 4, and so a
    // bonus of 1.
    const int bonus = RoundHalfEvenToInt(static_cast<float>(amount) *
                                         GameManager::gameConfig()->globalSettings().warLeaderMultiplier) -
                      amount;
    // For an amount of 0 the panel is told false and a bonus of 0.
    WarContributionLeaderboardPanel::Show(PlayersClan(), amount > 0, bonus);
}

}  // namespace bramble
