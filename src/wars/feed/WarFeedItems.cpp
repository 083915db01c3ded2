/*
 * Turns the server's war notifications into changes of the clan's model, sidebar cards, dialogs
 * and analytics events. RegisterWarFeedItems ties each notification type to an item class. Process
 * then updates the model, and its result says whether the item is listed; historic items change
 * nothing there. GetSideBarEntry and ShowCanvasDialog build what the player sees from the same
 * payload. Classic and territory wars share the helpers at the top for adopting a war, cards and
 * results.
 */
#include "wars/feed/WarFeedItems.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "clans/ClanHandler.h"
#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Containers.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "social/feed/FeedCollection.h"
#include "social/feed/FeedMessageItem.h"
#include "telemetry/Analytics.h"
#include "wars/WarPresenter.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

constexpr float kCelebrationSeconds = 90;

// Dereferences the profile without a check, so it may be used only once a profile is loaded.
UserProfile& Player() { return *GameManager::profile(); }

// Says whether it filled the model. A war that is announced twice keeps the points gathered since.
bool AdoptStartedWar(Clan& clan, const ClanWarTO& war, const TerritoryWarTO* territory, bool isLoginPhase) {
    // Comes before the early return, so it also runs for login items and for a war that is already
    // known.
    ClanHandler::GetInstance().EnsureClansPopulatedForWar(war);
    if (isLoginPhase || clan.ClanWar->id == war.warId) return false;
    // Contributions belong to the previous war, so they are cleared only once the id has shown
    // that this one is new.
    clan.ResetContributions();
    clan.ClanWar->PopulateFromTO(war, territory, clan.GetId(), true);
    return true;
}

// Counts the result, then refills the clan's war from the final message, without territory data.
// Each call counts one more win or loss, so callers skip it for login items.
void AdoptFinishedWar(Clan& clan, const ClanWarTO& war, bool won, bool isConquest) {
    won ? clan.UpdateWarStatsForWarWon(isConquest) : clan.UpdateWarStatsForWarLost(isConquest);
    clan.ClanWar->PopulateFromTO(war, nullptr, clan.GetId(), true);
}

void Celebrate() { Player().TellTroopsToConga(kCelebrationSeconds, Player().FindAlliancePortal(), true); }

// With mocked communication the result is shown in any case. Otherwise the news must be live and
// the player must have been in the clan before the war started.
bool ShowsResult(bool isHistoric) {
    return GameManager::instance().mockedComms || (!isHistoric && Player().JoinedClanBeforeWarStart());
}

void ShowStart(const Clan& clan, const ClanWarTO& war, const TerritoryWarTO* territory) {
    // The dialog gets a ClanWar of its own, filled from the message, so showing it leaves the
    // clan's current war untouched.
    const auto shown = std::make_shared<ClanWar>();
    shown->PopulateFromTO(war, territory, clan.GetId(), true);
    Presenter<WarPresenter>().ShowWarStart(shown);
}

SideBarEntry StartCard(const Clan* clan, const Box<ClanWarTO>& war, std::int64_t time) {
    if (!clan || !war) return {};
    const std::string rivals = ClanWar::GetRivalNames(war->rivals, clan->GetName(), ", ");
    return FeedMessageItem::Card("FdAllianceWarStarted", Lang::GetString("ClanWarBeganFeedString") + "\n" + rivals,
                                 time);
}

// No reward means that the war was lost.
SideBarEntry ResultCard(const ResourceTO* reward, std::int64_t time) {
    // Only null counts as a loss: a reward with an amount of zero passed in here would be
    // announced as a win.
    if (!reward) return FeedMessageItem::Card("FdAllianceWarFinished", Lang::GetString("AllianceWarLost"), time);
    const std::string amount = ResourceTypesUtil::GetLocalizedResourceAmount(
        ResourceTypesUtil::FromTransferObject(reward->resourceType), reward->amount);
    const std::string text =
        Lang::GetString("AllianceWarWon") + "\n" + Lang::GetString("AllianceWarWonRewards", {{"resources", amount}});
    return FeedMessageItem::Card("FdAllianceWarFinished", text, time);
}

// The messages carry no separate flag that is read for the result, so a positive amount is what
// marks a war as won.
bool IsPrize(const ResourceTO& reward) { return reward.amount > 0; }

template <class Row, class Field>
std::string CommaList(const std::vector<Row>& rows, Field field) {
    std::string text;
    // The first row is recognised by its address, which needs the loop to go by reference; a copy
    // would put a comma in front. Three rows give two commas, no rows an empty text.
    for (const Row& row : rows) text += (&row == rows.data() ? "" : ",") + LogValue(row.*field).text;
    return text;
}

// Shared by war_started and war_ended, so both events describe the war with the same keys.
AnalyticsParams ClassicWarParams(const Clan& clan, const ClanWarTO& war) {
    return {{"clan_id", clan.GetId()},
            {"start_time", DateTime::FromUnixMs(war.starttime)},
            {"end_time", DateTime::FromUnixMs(war.endtime)},
            {"clan_ids_in_war", ClanWar::GetClanIdsString(war.rivals, ",")},
            {"alliance_honor", clan.GetClanHonourPoints()}};
}

void TrackConquestEnded(const TerritoryWarFinishedNotificationTO& result, bool won) {
    AnalyticsParams parameters = TerritoryWarHelper::GetAnalyticParams({.energy = true, .warStartTime = true});
    // Currency, clan ids and scores are sent only with the single reward. A war won through the
    // list of rewards alone is tracked without them.
    if (const auto& reward = result.resourceReward) {
        const auto& clans = result.territoryWarFinishedResults.OrDefault().clanResults;
        using Row = std::remove_cvref_t<decltype(clans)>::value_type;
        parameters["pv_gas_earnt"] = reward->amount;
        parameters["currency"] = reward->resourceType;
        parameters["amount"] = reward->amount;
        parameters["currency_given_category"] = "conquest";
        parameters["clan_ids_in_war"] = CommaList(clans, &Row::clanId);
        parameters["scores"] = CommaList(clans, &Row::territoryPoints);
    }
    parameters["end_time"] = ServerTime::Now();
    parameters["clan_war_result"] = won ? "won" : "lost";
    Analytics::TrackEvent("conquest_ended", std::move(parameters));
}

std::string DescribePlacement(const ActiveWarWeaponTO& placed) {
    const WarWeaponTemplate* weapon = TerritoryWarHelper::FindWarWeaponById(placed.weaponId);
    // A hidden weapon is described only to its owner's clan. As with an unknown weapon, owner or
    // node, the result is an empty text.
    if (!weapon || (weapon->hiddenToOthers && placed.ownerClanId != Player().GetClanId())) return {};
    const ClanWarRivalTO* owner =
        TerritoryWarHelper::GetClanFromWarAndClanId(TerritoryWarHelper::PlayersWar(), placed.ownerClanId);
    const TerritoryNode* node = owner ? TerritoryWarHelper::FindNode(placed.nodeId) : nullptr;
    if (!node) return {};
    return Lang::GetString("WarWeaponNot", {{"clan", owner->clanName},
                                            {"node", Lang::GetString(node->Template.name)},
                                            {"weapon", Lang::GetString(weapon->nameKey)}});
}

}  // namespace

void RegisterWarFeedItems(FeedCollection& feeds) {
    using enum NotificationType;
    feeds.RegisterNotificationType(WarDeclared, MakeFeedItem<FeedClanWarDeclaredItem>);
    feeds.RegisterNotificationType(WarStarted, MakeFeedItem<FeedClanWarStartedItem>);
    feeds.RegisterNotificationType(WarFinished, MakeFeedItem<FeedClanWarFinishedItem>);
    feeds.RegisterNotificationType(ClanWarFlagChange, MakeFeedItem<FeedClanWarFlagChange>);
    feeds.RegisterNotificationType(WarChestUpdate, MakeFeedItem<FeedWarChestChange>);
    feeds.RegisterNotificationType(TerritoryNodeClanChange, MakeFeedItem<FeedTerritoryNodeChange>);
    feeds.RegisterNotificationType(TerritoryNodeWeaponChange, MakeFeedItem<FeedTerritoryWeaponChange>);
    feeds.RegisterNotificationType(TerritoryWarStarted, MakeFeedItem<FeedTerritoryWarStartedItem>);
    feeds.RegisterNotificationType(TerritoryWarFinished, MakeFeedItem<FeedTerritoryWarFinishedItem>);
}

// Returns true even when the model is left alone, so the declaration is listed in any case.
bool FeedClanWarDeclaredItem::Process(bool isHistoric) {
    if (payload && PlayersClan() && !isHistoric && !IsLoginPhase)
        PlayersClan()->ClanWar->DeclaredWar(payload->declareType);
    return true;
}

SideBarEntry FeedClanWarDeclaredItem::GetSideBarEntry() {
    const std::string text = Lang::GetString("ClanWarStartFeed", {{"player", payload.OrDefault().initiatorName}});
    return FeedMessageItem::Card("FdAllianceWarDeclared", text, TimestampMs);
}

bool FeedClanWarStartedItem::Process(bool isHistoric) {
    Clan* clan = PlayersClan();
    if (!clan || isHistoric || !payload) return true;
    AdoptStartedWar(*clan, *payload, nullptr, IsLoginPhase);
    // Tracked whether or not the war was adopted, as long as the message names rivals.
    if (!payload->rivals.empty()) Analytics::TrackEvent("war_started", ClassicWarParams(*clan, *payload));
    return true;
}

SideBarEntry FeedClanWarStartedItem::GetSideBarEntry() { return StartCard(PlayersClan(), payload, TimestampMs); }

void FeedClanWarStartedItem::ShowCanvasDialog() {
    // The dialog may be shown some time after it was queued, so the end of the war is checked
    // here.
    if (PlayersClan() && payload && ServerTime::NowMs() < payload->endtime)
        ShowStart(*PlayersClan(), *payload, nullptr);
}

bool FeedClanWarFinishedItem::Process(bool isHistoric) {
    Clan* clan = PlayersClan();
    if (!clan || isHistoric || !payload || !payload->clanwar) return true;
    const ClanWarTO& war = *payload->clanwar;
    // Decided by the clan's reward alone; the top players' reward plays no part in it.
    const bool won = IsPrize(payload->resourceReward.OrDefault());
    ClanHandler::GetInstance().EnsureClansPopulatedForWar(war);
    // The login's own state is newer than this item, so counting the result again would add a
    // second win or loss.
    if (!IsLoginPhase) AdoptFinishedWar(*clan, war, won, false);
    if (won) Celebrate();
    if (!war.rivals.empty()) {
        AnalyticsParams parameters = ClassicWarParams(*clan, war);
        parameters["clan_war_result"] = won ? "win" : "lost";
        parameters["scores"] = CommaList(war.rivals, &ClanWarRivalTO::warPoints);
        Analytics::TrackEvent("war_ended", std::move(parameters));
    }
    Player().RefreshContestPerks();
    return true;
}

SideBarEntry FeedClanWarFinishedItem::GetSideBarEntry() {
    if (!payload || !IsPrize(payload->resourceReward.OrDefault())) return ResultCard(nullptr, TimestampMs);
    // A listed top player sees the top reward in place of the clan's, not added to it: with 100
    // for the clan and 150 for top players, the card says 150 to them and 100 to the others.
    const bool wasTopPlayer = payload->topPlayersResourceReward && Contains(payload->topPlayerClides, Player().clide);
    return ResultCard((wasTopPlayer ? payload->topPlayersResourceReward : payload->resourceReward).Get(), TimestampMs);
}

bool FeedClanWarFinishedItem::ShouldQueueForCanvasDialog(bool isHistoric) const { return ShowsResult(isHistoric); }

void FeedClanWarFinishedItem::ShowCanvasDialog() { Presenter<WarPresenter>().ShowClanWarResult(payload.OrDefault()); }

bool FeedClanWarFlagChange::Process(bool isHistoric) {
    if (Clan* clan = PlayersClan(); clan && payload && !isHistoric && clan->IsInClanWar())
        clan->UpdateClanWarFlags(*payload);
    // False keeps the item out of the list: a flag change only updates the model.
    return false;
}

bool FeedWarChestChange::Process(bool isHistoric) {
    // A message without a payload passes null on to SetWarChest.
    if (!isHistoric && PlayersClan()) PlayersClan()->SetWarChest(payload.Get());
    return false;
}

bool FeedTerritoryNodeChange::Process(bool isHistoric) {
    // A change that names no clan is ignored, as is one from the login.
    if (isHistoric || IsLoginPhase || !payload || payload->clanId.empty()) return false;
    Clan* clan = PlayersClan();
    if (!clan || !clan->ClanWar->TerritoryState) {
        Logger::WarnCh(LogChannels::Contests,
                       "Recieved FeedTerritoryNodeChange while no TerritoryState is set locally.");
        return false;
    }
    // The node is updated before the event below is tracked, so parameters taken from the model
    // can reflect the change.
    if (TerritoryNode* node = clan->ClanWar->TerritoryState->GetNode(payload->nodeId, true)) {
        node->Shared()->SetState(payload->clanId, payload->points, payload->owned);
    }
    // Mere changes of points are not tracked, only a node that is now owned. Any owner other than
    // the player's clan counts as lost, even if the node was not ours before.
    if (payload->owned) {
        const WarAnalytics wanted{
            .energy = true, .nodeId = payload->nodeId, .nodeContested = true, .warStartTime = true, .clanScores = true};
        Analytics::TrackEvent(payload->clanId == clan->GetId() ? "conquest_node_won" : "conquest_node_lost",
                              TerritoryWarHelper::GetAnalyticParams(wanted));
    }
    // Comes last, when the new points are already in the model.
    clan->NudgeServerToFinishWarOrContestIfRequired();
    return false;
}

bool FeedTerritoryWeaponChange::Process(bool isHistoric) {
    if (!isHistoric && !IsLoginPhase && payload && PlayersClan())
        changedWeapon = PlayersClan()->ClanWar->UpdateWeapons(payload->weapons);
    return changedWeapon.has_value();
}

SideBarEntry FeedTerritoryWeaponChange::GetSideBarEntry() {
    return FeedMessageItem::Card("", changedWeapon ? DescribePlacement(*changedWeapon) : "", TimestampMs);
}

bool FeedTerritoryWarStartedItem::Process(bool isHistoric) {
    Clan* clan = PlayersClan();
    if (!clan || isHistoric || !payload || !payload->clanWar) return true;
    const std::string& templateId = payload->territoryWar.OrDefault().territoryWarTemplateId;
    // AdoptStartedWar has to be the first operand, so that the war is adopted even without a
    // template id. Starter energy follows only a war that was really adopted; a repeated
    // announcement must not fill the energy up again.
    if (AdoptStartedWar(*clan, *payload->clanWar, payload->territoryWar.Get(), IsLoginPhase) && !templateId.empty()) {
        Player().AddStarterEnergyForTerritoryWar(templateId, payload->clanWar->warId);
    }
    ContestHelper::TriggerStatusUpdated();
    if (!payload->clanWar->rivals.empty()) {
        // Follows the starter energy, because the event asks for the energy too.
        Analytics::TrackEvent("conquest_started", TerritoryWarHelper::GetAnalyticParams(
                                                      {.energy = true, .warStartTime = true, .clanNames = true}));
    }
    return true;
}

SideBarEntry FeedTerritoryWarStartedItem::GetSideBarEntry() {
    return StartCard(PlayersClan(), payload.OrDefault().clanWar, TimestampMs);
}

bool FeedTerritoryWarStartedItem::ShouldQueueForCanvasDialog(bool isHistoric) const {
    // The end of the war is checked when the dialog is queued, whereas the classic war checks it
    // when the dialog is shown.
    return !isHistoric && PlayersClan() && ServerTime::NowMs() < payload.OrDefault().clanWar.OrDefault().endtime;
}

void FeedTerritoryWarStartedItem::ShowCanvasDialog() {
    if (PlayersClan() && payload && payload->clanWar)
        ShowStart(*PlayersClan(), *payload->clanWar, payload->territoryWar.Get());
}

bool FeedTerritoryWarFinishedItem::Process(bool isHistoric) {
    Clan* clan = PlayersClan();
    if (!clan || isHistoric || !payload || !payload->clanWar) return true;
    const ClanWarTO& war = *payload->clanWar;
    // Either the single reward or any entry of the list is enough for a win.
    const bool won = IsPrize(payload->resourceReward.OrDefault()) || std::ranges::any_of(payload->rewards, IsPrize);
    ClanHandler::GetInstance().EnsureClansPopulatedForWar(war);
    // Tracked before AdoptFinishedWar refills the war without territory data, since part of the
    // parameters comes from TerritoryWarHelper and not from the message.
    if (!war.rivals.empty()) TrackConquestEnded(*payload, won);
    if (!IsLoginPhase) {
        AdoptFinishedWar(*clan, war, won, true);
        // Only for live news: the war on the map is over, so the player is taken off it.
        Presenter<AppPresenter>().LeaveTerritoryMap();
    }
    if (won) Celebrate();
    Player().RefreshContestPerks();
    return true;
}

SideBarEntry FeedTerritoryWarFinishedItem::GetSideBarEntry() {
    const auto& result = payload.OrDefault();
    // The card names one reward: the first of the list, or the single one when the list is empty.
    const ResourceTO& reward = result.rewards.empty() ? result.resourceReward.OrDefault() : result.rewards.front();
    return ResultCard(IsPrize(reward) ? &reward : nullptr, TimestampMs);
}

bool FeedTerritoryWarFinishedItem::ShouldQueueForCanvasDialog(bool isHistoric) const { return ShowsResult(isHistoric); }

void FeedTerritoryWarFinishedItem::ShowCanvasDialog() {
    Presenter<WarPresenter>().ShowTerritoryWarResult(payload.OrDefault());
}

}  // namespace bramble
