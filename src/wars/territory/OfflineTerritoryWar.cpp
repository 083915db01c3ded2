// The made-up territory war of offline mode.
#include "app/GameManager.h"
#include "clans/ClanHandler.h"
#include "foundation/Clock.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/state/ClanWars.pb.h"
#include "wars/ClanWar.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

constexpr int kMembers = 50;
constexpr int kElders = 6;
constexpr int kClans = 4;
constexpr std::size_t kFightersPerNode = 10;

// The index goes into every id, which keeps the clans apart: member 3 of clan 2 gets the clide
// "2e3". The first six members are elders, and honour rises by 50 a member from 0 to 2450.
ClanPtr CreateClan(int index) {
    Clan::Members members;
    for (int i = 0; i < kMembers; ++i) {
        ClanMember& member = *members.emplace_back(std::make_shared<ClanMember>(ClanMemberTO()));
        member.username = fmt::format("offlinemember {}", i);
        member.clide = fmt::format("{}e{}", index, i);
        member.honourPoints = 50 * i;
        member.SetClanRole(i < kElders ? ClanRoleTO::Elder : ClanRoleTO::None);
    }
    const std::string name = fmt::format("Territory clan {}", index);
    ClanPtr clan = ClanHandler::GetInstance().FindOrCreateClan(fmt::format("offlineclan{}", index), name);
    clan->RandomizeClanFlag();
    clan->InitWithDebugData(name, 5, std::move(members), 2);
    return clan;
}

std::vector<std::string> SomeFightersOf(const Clan& clan) {
    std::vector<std::string> clides;
    // Leaves out the last member and stops at ten. Adding 1 to the index, rather than subtracting
    // from the unsigned size, keeps an empty clan from wrapping round.
    for (std::size_t i = 0; i + 1 < clan.GetMembers().size() && i < kFightersPerNode; ++i)
        clides.push_back(clan.GetMembers()[i]->clide);
    return clides;
}

}  // namespace

void TerritoryState::PopulateForOfflineTesting() {
    UserProfile& profile = *GameManager::profile();
    if (!profile.GetClan()) profile.JoinClan(CreateClan(0), Clock::LocalNow(), ClanRoleTO::Leader);
    ClanWar& war = *profile.GetClanWar();
    // shared_from_this needs this state to be owned by a shared_ptr already.
    war.SetDebugTerritoryState(shared_from_this());
    // Only an end time that has passed is moved, to one minute from now.
    if (war.EndTime < ServerTime::Now()) war.EndTime = ServerTime::Now().AddMinutes(1);
    // The map leaves at once unless the player is in a running conquest.
    if (war.Status != ClanWarStatusTO::InProgress) {
        war.Status = ClanWarStatusTO::InProgress;
        war.StartTime = ServerTime::Now();
    }
    // The loop below writes to ClanIds by position, so this has to come first.
    PopulateEmptyClanIds(kClans);
    WarTemplateId = "tw1";

    for (const TerritoryNodeTemplate* start : TemplatesOfMap()) {
        // Only nodes owned by clans 1 to 4 are filled; the rest stay as they are.
        if (start->ownerClan < 1 || start->ownerClan > kClans) continue;
        // Owner 1 stands for the player's own clan and the others are made up. Owner 3, for
        // example, becomes "offlineclan3" and goes into ClanIds[2].
        const ClanPtr clan = start->ownerClan == 1 ? profile.clan : CreateClan(start->ownerClan);
        ClanIds[start->ownerClan - 1] = clan->GetId();
        GetNode(start)->SetOwnerClan(clan->GetId());
        GetNode(start)->SetClanValues(clan->GetId(), 1000, SomeFightersOf(*clan));
    }
}

}  // namespace bramble
