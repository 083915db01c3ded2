#pragma once

#include "config/GameConfig.h"
#include "profile/UserProfile.h"
#include "tests/support/ClanFixture.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/territory/TerritoryNode.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {

/// A war between the player's "moles" and "voles", in that order, that began a minute ago and lasts a day.
inline ClanWarTO WarOfMolesAndVoles(int molePoints, int volePoints) {
    ClanWarTO war;
    war.warId = "war";
    war.clanwarStatus = ClanWarStatusTO::InProgress;
    war.starttime = ServerTime::NowMs() - 60'000;
    war.endtime = war.starttime + 86'400'000;
    for (const auto& [id, points] : {std::pair{"moles", molePoints}, std::pair{"voles", volePoints}}) {
        ClanWarRivalTO& rival = war.rivals.emplace_back();
        rival.clanId = rival.clanName = id;
        rival.warPoints = points;
        rival.clanFlagSetting = MolesRecord(ClanRoleTO::None).clanSettings->flagSetting;
    }
    return war;
}

}  // namespace bramble
