// Which view the war tab shows.
#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/screens/tabs/AllianceContestTab.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "social/screens/sidebar/AllianceSidePanel.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/screens/chest/SideBarWarchestTab.h"
#include "wars/screens/tabs/ClanWarTab.h"
#include "wars/screens/tabs/CountdownTabs.h"

namespace bramble {
namespace {

constexpr float kExtraCooldown = 0.01f;

// A null war counts as not being fought, so callers can pass whatever the clan or the profile
// holds without checking it first.
bool IsBeingFought(const ClanWar* war) { return war && war->Status == ClanWarStatusTO::InProgress; }

}  // namespace

// The contest's icon needs a contest that has one and no war in progress; otherwise the plain war
// icon stands. The clan is read only once such a contest is found, so it must be set by then.
std::string AllianceSidePanel::WarTabIcon() const {
    const ContestTemplate* contest = ContestHelper::GetActiveContestTemplate();
    const bool showsContest = contest && !contest->sideBarTabIcon.empty() && !IsBeingFought(clan->ClanWar.get());
    return showsContest ? std::string(contest->sideBarTabIcon) : "IconClanWar";
}

// Picks one view, and the order is the priority: a contest that uses the side bar, then a war in
// progress, then an armistice or cooldown, then the ordinary war tab.
void AllianceSidePanel::GotoWarTab() {
    const UserProfile* profile = GameManager::profile();
    const ContestHelper* contest = ContestHelper::GetActive(profile);
    if (contest && contest->UseSidebar(profile)) return DisplayContest(*contest);

    if (const ClanWar* war = profile->GetClanWar(); IsBeingFought(war)) {
        // Only a territory war the player is not eligible for gets the progress view. Any other
        // war in progress goes to the ordinary tab, eligible or not.
        if (!war->IsTerritoryWar() || profile->IsInEligibleClanWar()) return DisplayWarTab();
        return DisplayConquestInProgress({.startTime = war->StartTime.ToUnixMs(), .endTime = war->EndTime.ToUnixMs()});
    }
    if (const auto armistice = CalculateArmisticeOrTwCooldown()) return DisplayArmistice(*armistice);
    DisplayWarTab();
}

// An armistice from the config wins over the cooldown. The result is a copy, because the cooldown
// is built here and has no owner elsewhere.
std::optional<ArmisticeTemplate> AllianceSidePanel::CalculateArmisticeOrTwCooldown() {
    const GameConfig& config = *GameManager::gameConfig();
    if (const ArmisticeTemplate* active = config.GetActiveArmistice()) return *active;
    if (config.CheckActiveWarTypeWhenNotInWar() != DeclareTypeTO::DeclareTypeTerritoryWar) return std::nullopt;

    const auto times = TerritoryWarHelper::GetTerritoryWarStartAndNextDeclareTime(kExtraCooldown);
    if (!times) return std::nullopt;
    const auto& [warStart, nextDeclare, war] = *times;
    // The cooldown ends at the very moment of nextDeclare: with both times equal there is nothing
    // to show.
    if (!war || nextDeclare <= ServerTime::Now()) return std::nullopt;

    ArmisticeTemplate cooldown;
    // The cooldown takes the shape of an armistice so that DisplayArmistice can show both; its
    // texts and image come from the war's template.
    cooldown.id = "TwCooldown";
    cooldown.startTime = warStart.ToUnixMs();
    cooldown.endTime = nextDeclare.ToUnixMs();
    cooldown.sideBarTextKey = war->cooldownText;
    cooldown.sideBarImage = war->cooldownImage;
    cooldown.headerTextKey = war->cooldownHeader;
    return cooldown;
}

void AllianceSidePanel::DisplayWarTab() {
    GoToTab(SideBarTab::War, "UI/sidebar/war/ClanWarTab",
            [](Node& tab) { tab.Get<ClanWarTab>()->Populate(PlayersClan()); });
}

void AllianceSidePanel::DisplayArmistice(const ArmisticeTemplate& armistice) {
    // The callback holds the armistice by reference, and GotoWarTab passes a local, so it must run
    // before GoToTab returns.
    GoToTab(SideBarTab::War, "UI/sidebar/ArmisticeTab",
            [&](Node& tab) { tab.Get<ArmisticeTab>()->Populate(armistice, {}); });
}

void AllianceSidePanel::DisplayConquestInProgress(const ConquestInProgressTemplate& conquest) {
    GoToTab(SideBarTab::War, "UI/sidebar/ConquestInProgressTab",
            [&](Node& tab) { tab.Get<ConquestInProgressTab>()->Populate(conquest, {}); });
}

void AllianceSidePanel::DisplayContest(const ContestHelper& contest) {
    const std::string viewAsset = contest.GetWarTabViewAsset();
    // A contest without a view still selects the war tab, but nothing is populated.
    if (viewAsset.empty()) return SetTab(SideBarTab::War);
    GoToTab(SideBarTab::War, viewAsset, [&](Node& tab) {
        // A personal tournament's tab needs no clan.
        if (auto* shown = tab.Get<AllianceContestTab>()) shown->Populate(clan);
    });
}

void AllianceSidePanel::GotoWarchestTab() {
    GoToTab(SideBarTab::Warchest, "UI/sidebar/SideBarWarchestTab", [](Node& tab) {
        if (auto* chest = tab.Get<SideBarWarchestTab>()) chest->Clan = PlayersClan();
    });
}

// A delay of zero or less refreshes within this call; a positive one, such as 2.5, goes through
// the routine.
void AllianceSidePanel::RefreshWarTabRequest(float delay) {
    if (delay <= 0) return RefreshWarTab();
    StartRoutine(RefreshWarTabAfter(delay));
}

Routine AllianceSidePanel::RefreshWarTabAfter(float delay) {
    co_await WaitSeconds(delay);
    // The player can leave the clan during the wait, so membership is checked afterwards and not
    // when the request is made.
    if (PlayersClan()) RefreshWarTab();
}

void AllianceSidePanel::RefreshWarTab() {
    // The page goes first because GotoWarTab may now choose another view under the same
    // SideBarTab::War.
    DropPage(SideBarTab::War);
    GotoWarTab();
}

}  // namespace bramble
