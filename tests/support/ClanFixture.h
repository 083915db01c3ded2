#pragma once

#include "clans/ClanHandler.h"
#include "foundation/StringUtils.h"
#include "social/feed/FeedCollection.h"
#include "tests/support/GameFixture.h"

namespace bramble {

/// "Moles", in which the player has `role`, "elder" is an elder and "pup" has no role. Unless the player leads it,
/// "chief" does.
inline ClanTO MolesRecord(ClanRoleTO role) {
    ClanTO clan;
    clan.id = "moles";
    clan.name = "Moles";
    clan.level = 2;
    const auto add = [&](const char* name, ClanRoleTO memberRole, int honour, int donated) {
        ClanMemberTO& member = clan.members.emplace_back();
        member.clide = member.name = name;
        member.role = memberRole;
        member.trophies = honour;
        member.troopsDonated = donated;
        member.level = 3;
    };
    add("player", role, 200, 100);
    add("elder", ClanRoleTO::Elder, 300, 300);
    add("pup", ClanRoleTO::None, 100, 500);
    if (role != ClanRoleTO::Leader) add("chief", ClanRoleTO::Leader, 400, 0);

    AllianceSettings settings;
    settings.clanDescription = "We dig.";
    settings.clanMotD = "Dig on.";
    settings.flagSetting.PopulateFromString("FlagBasic01,gold,EmblemPaw,darkbrown");
    clan.clanSettings = settings.GetTO();
    return clan;
}

/// Adds a clan and notifications to `GameFixture` or a fixture derived from it.
template <class Base>
class WithClan : public Base {
public:
    /// Before Start.
    void BeMember(ClanRoleTO role) {
        this->state.clan = MolesRecord(role);
        this->state.profile->clanRole = role;
    }

    static Clan& clan() { return *Base::profile().GetClan(); }
    static ClanHandler& clans() { return ClanHandler::GetInstance(); }
    static FeedCollection& feeds() { return *GameManager::FeedCollection(); }

    /// Each is a millisecond later than the last.
    NotificationTO Notification(NotificationType type) {
        NotificationTO notification;
        notification.notificationType = type;
        notification.timestamp = ServerTime::NowMs() + ++sent;
        notification.sequencedTimestamp = std::to_string(notification.timestamp);
        return notification;
    }
    static void Live(std::vector<NotificationTO> batch) { feeds().AddLiveFeed(Batch(std::move(batch)), false); }
    static void History(std::vector<NotificationTO> batch) { feeds().AddHistoryFeed(Batch(std::move(batch)), true); }
    static NotificationsTO Batch(std::vector<NotificationTO> notifications) {
        NotificationsTO batch;
        batch.notifications = std::move(notifications);
        return batch;
    }

private:
    int sent = 0;
};

using ClanFixture = WithClan<GameFixture>;

}  // namespace bramble
