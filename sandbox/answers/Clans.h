#pragma once

#include "sandbox/Realm.h"

// The sandbox's clans and the feed of the player's own, for the answers of other features too.
namespace bramble::sandbox {

/// The authored clans as they stand now, and the one that the player has founded. The player is among the members of
/// their own.
std::vector<ClanTO> AllClans(Realm& realm);
std::optional<ClanTO> PlayersClan(Realm& realm);
void StoreClan(Realm& realm, const ClanTO& clan);
/// An authored clan's score from the conquests before this one; none for the player's own.
int EarlierConquestPoints(const std::string& clanId);
/// What a clan of that level has won in a war by the time that the player's first battle in it begins: nothing yet in
/// a conquest.
int OpeningWarPoints(int clanLevel, bool conquest);
/// Makes the player a member without a word to the client, which learns of it at the next sync.
void JoinClan(Realm& realm, const std::string& clanId, ClanRoleTO role);

/// Of that kind, with its time and identity.
NotificationTO NewNotification(Realm& realm, NotificationType type);
/// Sends it, and keeps it in the history of the clan's feed.
void PostToClanFeed(Realm& realm, const NotificationTO& notification);
/// Starts the history afresh, with a word of welcome when the clan has somebody to say it.
void OpenClanFeed(Realm& realm, const ClanTO& clan);

}  // namespace bramble::sandbox
