/*
 * Applies clan notifications to the player's clan record and decides which of them stay in the
 * feed. `FeedCollection::Add` calls `Process` on an item: true keeps it, while false drops it
 * after its effect has been applied. A settings update also registers itself with `ClanFeedState`
 * as the message of the day, or removes that message when the text is empty. The small live
 * changes share one `Process`, which filters out history and a missing clan before it hands over
 * to `ApplyTo`. A level-up picks out the player's reward in `Process`, for the dialog to read
 * later.
 */
#include "social/feed/ClanStatusItems.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/Lang.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/CharUtil.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "social/feed/ClanFeedState.h"

namespace bramble {

FeedClanSettingsUpdated::FeedClanSettingsUpdated() {
    // A clan's message is free text, so it must not be looked up as a text key. The heading still
    // is one.
    Localize = false;
    headerText = "CSClanMOTDLabel";
}

FeedClanSettingsUpdated::FeedClanSettingsUpdated(const NotificationTO& notification) : FeedClanSettingsUpdated() {
    ClanSettings = std::make_shared<AllianceSettings>(*notification.clanSettingsUpdated->clanSettings);
}

std::shared_ptr<FeedClanSettingsUpdated> FeedClanSettingsUpdated::CreateLocalFake() {
    const auto item = std::make_shared<FeedClanSettingsUpdated>();
    // Without a clan the settings stay null, and `Process` then refuses the item.
    if (const Clan* clan = GameManager::profile()->GetClan()) item->ClanSettings = clan->ClanSettings;
    item->isFakeMotdBump = true;
    return item;
}

bool FeedClanSettingsUpdated::Process(bool isHistoric) {
    Clan* clan = PlayersClan();
    // Without a clan, a bump of the message has no settings to read.
    if (isHistoric || !clan || !ClanSettings) return false;
    // This path skips the comparison with the old message. The item shares the clan's settings, so
    // both sides would be the same text and the line would be dropped. For the same reason the
    // cleaned text written here also lands in the clan's record.
    if (isFakeMotdBump) {
        Profile->ClanFeedState()->RegisterMoD(SharedAs<FeedClanSettingsUpdated>());
        ClanSettings->clanMotD = CharUtil::RemoveUtf16(ClanSettings->clanMotD);
        SetClanMessage(ClanSettings->clanMotD);
        return true;
    }

    // A clan that has no settings yet has no message either.
    const std::string oldMessage = clan->ClanSettings ? clan->ClanSettings->clanMotD : std::string();
    // The old message has to be copied out before this call, which brings the new settings into
    // the clan.
    clan->PopulateClanSettingsFrom(ClanSettings.get());
    ClanSettings->clanMotD = CharUtil::RemoveUtf16(ClanSettings->clanMotD);
    if (ClanSettings->clanMotD.empty()) {
        Profile->ClanFeedState()->RemoveClanMoD();
        OnMoDCleared.Raise();
        return false;
    }
    // When only other settings have changed, the clan is up to date by now and the feed needs no
    // new line.
    if (ClanSettings->clanMotD == oldMessage) return false;
    SetClanMessage(ClanSettings->clanMotD);
    Profile->ClanFeedState()->RegisterMoD(SharedAs<FeedClanSettingsUpdated>());
    return true;
}

void FeedClanSettingsUpdated::SetClanMessage(const std::string& text) {
    Message = text;
    SetTimestamp(ServerTime::Now());
    // Raised last, so that listeners find both the new text and the new time.
    OnMoDChanged.Raise();
}

FeedClanLevelUpItem::FeedClanLevelUpItem(const NotificationTO& notification)
    : Level(notification.clanLevelUp->level),
      XP(notification.clanLevelUp->xp),
      Rewards(notification.clanLevelUp->rewards) {}

// The clan hears of the level from history too, but only a live item looks for a reward.
bool FeedClanLevelUpItem::Process(bool isHistoric) {
    if (Clan* clan = PlayersClan()) clan->ProcessLevelUpFeed(Level, XP);
    if (!isHistoric && Profile) RewardProfile(*Profile);
    return true;
}

void FeedClanLevelUpItem::RewardProfile(const UserProfile& profile) {
    // The list has rewards for several players, told apart by `clide`. Without a match
    // `resourceReward` stays empty and the dialog uses its plain text.
    for (const ClanLevelUpRewardTO& reward : Rewards) {
        if (reward.clide == profile.clide) resourceReward = reward.resourceReward;
    }
}

void FeedClanLevelUpItem::ShowCanvasDialog() {
    Replacements values = {{"level", std::to_string(Level)}};
    // An amount of 0 counts as no reward, so the text that names resources is not used.
    const bool hasReward = resourceReward && resourceReward->amount > 0;
    if (hasReward) {
        const ResourceTypes type = ResourceTypesUtil::FromTransferObject(resourceReward->resourceType);
        values.emplace_back("resources", ResourceTypesUtil::GetLocalizedResourceAmount(type, resourceReward->amount));
    }
    Presenter<AppPresenter>().ShowDialog(
        {.message = Lang::GetString(hasReward ? "AllianceLevelelUpWithResource" : "AllianceLeveledUp", values),
         .okText = Lang::GetString("AllianceLeveledUpOk")});
}

bool LiveClanChangeItem::Process(bool isHistoric) {
    if (Clan* clan = PlayersClan(); clan && !isHistoric) ApplyTo(*clan);
    // Never kept: the change lives on in the clan's record, not as a line in the feed.
    return false;
}

void FeedClanXpChange::ApplyTo(Clan& clan) const { clan.UpdateXp(xpChange); }

void FeedClanTrophyChange::ApplyTo(Clan& clan) const {
    // A trophy change can name another clan, which must not overwrite the figures of the player's
    // own.
    if (clan.GetId() == trophyChange.clanId) clan.SetClanTrophyChange(trophyChange);
}

void FeedClanCastleLevelChange::ApplyTo(Clan& clan) const { clan.UpdateTotalCastleLevel(clChange); }

void FeedPlayerOnlineStatus::ApplyTo(Clan& clan) const {
    if (const ClanMemberPtr member = clan.FindMember(playerOnlineStatus.clide)) {
        member->lastActiveTime = playerOnlineStatus.lastActivity;
    }
}

bool FeedClanRecruitmentChange::Process(bool isHistoric) {
    // The result of the base is ignored on purpose: it still limits the update to live items,
    // while the true below keeps the line from history as well.
    LiveClanChangeItem::Process(isHistoric);
    return true;
}

void FeedClanRecruitmentChange::ApplyTo(Clan& clan) const {
    clan.PopulateClanRecruitment(recruitmentChange.recruitment.Get());
}

}  // namespace bramble
