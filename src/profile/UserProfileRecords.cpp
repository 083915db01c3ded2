/*
 * Converts a profile to and from the transfer objects, both for the full player state and for the
 * smaller tournament record. Loading runs through a chain of Read methods, each filling one area,
 * and PopulateToTransferObject writes the state back, though not every field that is read is also
 * written. A dettached profile takes its clan from outside the shared registry and builds no
 * bundle packs while loading. Loading appends to several lists, so it expects a newly made
 * profile.
 */
#include "army/heroes/OwnedHero.h"
#include "army/perks/PerkTransportObjectSerializer.h"
#include "army/perks/PersonalPerkRepository.h"
#include "army/perks/UserSkillPoints.h"
#include "army/troops/OwnedTroop.h"
#include "campaign/NodeProgression.h"
#include "clans/ClanHandler.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/leagues/ActiveLeague.h"
#include "economy/progress/UserXPLevel.h"
#include "economy/rewards/BundlePack.h"
#include "economy/rewards/GachaClaimDetails.h"
#include "economy/shop/UserCollectables.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/state/PlayerState.pb.h"
#include "wars/ClanWar.h"
#include "wars/energy/EnergyState.h"

namespace bramble {
namespace {

// Neither clears the list nor looks for duplicates, so loading twice into one profile would double
// its reward tokens, for example.
template <class T>
void Append(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

std::shared_ptr<UserProfile> UserProfile::FromTransferObject(const PlayerStateTO& state, bool dettached) {
    auto profile = std::make_shared<UserProfile>();
    profile->PopulateFromTransferObject(state, dettached);
    return profile;
}

void UserProfile::PopulateFromTransferObject(const PlayerStateTO& state, bool dettached) {
    // The state must carry a profile, as it is dereferenced without a test. The profile data may
    // be missing; defaults then stand in for it.
    const ProfileTO& to = *state.profile;
    const ProfileDataTO& data = state.profileData.OrDefault();

    // A state without a world leaves the item id counter as it is.
    if (state.world) _nextItemId = state.world->nextItemId;
    if (data.settings) *settings = *data.settings;
    ReadAccount(to);
    // Before the tokens: a hero that they unlock is added when the list of heroes is next asked for.
    ReadArmy(state);
    ReadClan(state, dettached);
    nodeProgression->populateFromTO(state.nodeProgress);
    Append(rewardTokens, data.rewardTokenIds);
    // Flags travel as numbers but are held as text, the form HasOnboardingFlag compares: 7 becomes
    // "7".
    for (const int flag : to.onboardingFlags) onboardingFlags.push_back(std::to_string(flag));
    ContestResults = state.contestResults;
    activePersonalContest = ActivePersonalContest::BuildFromTO(state.playerTournamentTO.Get());
    ReadOffers(state, dettached);
    // Without a record, energy stays unset, and ForceEnergyToCurrentWar can later grant starter
    // energy if a territory war is on.
    if (to.energy) {
        energy = std::make_shared<EnergyState>();
        energy->PopulateFromTo(*to.energy);
    }
    ReadLeague(to);
    ReadGachaClaims(data);
    ReadPerks(state);
    Append(VideoGachaClaimTimes, data.videoGachaClaimTimes);
}

void UserProfile::ReadAccount(const ProfileTO& to) {
    clide = to.clide;
    setUsername(to.username);
    Tags = to.tags;
    permissionsFlag = to.permissions;
    tutorialABGroup = to.tutorialABGroup;
    nodeABGroup = to.nodeABGroup;
    canvasSizeId = to.canvasSize;
    Homeland = to.homeland;

    creationTime = DateTime::FromUnixMs(to.createdTime);
    // Every request repeats it, which is how the server notices a login on another device.
    if (lastLoginTime == 0) lastLoginTime = to.lastLoginTime;
    lastAuditEndTime = to.auditEndTime;
    lastActiveTime = to.lastActiveTime;
    sessionsWithoutTraining = to.consecutiveSessionsWithoutTraining;
    sessionsWithoutBattle = to.consecutiveSessionsWithoutBattle;

    honour = to.trophy;
    level->PopulateFromTransferObject(to);
    collectables->PopulateFromTransferObject(to);
    shieldTime = DateTime::FromUnixMs(to.shieldExpiry);
    shieldPurchases = to.shieldBuyTimes;
    totalBoosts = to.totalBoosts;
    clanRole = to.clanRole;
    troopsDonated = to.troopsDonated;
    LastTroopRequestTime = DateTime::FromUnixMs(to.lastTroopRequestTime);

    // Solid and Liquid go into the storages when the world is populated.
    for (const ResourceTO& resource : to.resources) {
        if (resource.resourceType == ResourceTypeTO::Premium) premiumResourceQuantity = resource.amount;
        if (resource.resourceType == ResourceTypeTO::Gas) gasResourceQuantity = resource.amount;
        if (resource.resourceType == ResourceTypeTO::Gold) goldResourceQuantity = resource.amount;
    }
}

void UserProfile::ReadArmy(const PlayerStateTO& state) {
    for (const TroopTO& troop : state.troops) {
        // Keyed by type, so if a type came twice the later record would replace the earlier one.
        ownedTroops[troop.type] =
            std::make_shared<OwnedTroop>(troop.type, troop.count, troop.level, troop.variantIds, troop.activeVariantId);
    }
    for (const HeroTO& hero : state.heroes) ownedHeroes[hero.type] = std::make_shared<OwnedHero>(hero);
    // Runs after the saved heroes are in, so it only adds those that the record lacks.
    AddHeroes();
    for (const TroopDonationTO& donation : state.donatedTroops) {
        // Donations already used are dropped here and so do not appear when the profile is written
        // out again.
        if (!donation.used) donatedTroops.push_back(TroopDonation::FromTO(donation));
    }
}

void UserProfile::ReadClan(const PlayerStateTO& state, bool dettached) {
    if (!state.clan) return;
    ClanHandler& clans = ClanHandler::GetInstance();
    // Asked before GetClanForProfile is called, so the answer describes the registry as it was
    // before this clan was handed to it.
    const bool isNewToRegistry = !dettached && !clans.FindClan(state.clan->id);
    SetClan(dettached ? ClanHandler::GetDettachedClan(*state.clan) : clans.GetClanForProfile(*state.clan),
            DateTime::FromUnixMs(state.profile->clanJoinTime));
    // A clan the registry already knew keeps the war state it has; loading another member must not
    // overwrite it. Dettached profiles stop here too, as they are never counted as new.
    if (!isNewToRegistry || !state.clanWar) return;
    // The clans of the war are put in place before the war itself is filled from the same record.
    clans.EnsureClansPopulatedForWar(*state.clanWar);
    clan->ClanWar->PopulateFromTO(*state.clanWar, state.territoryWarTO.Get(), clan->GetId(), true);
    UpdatePerks();
}

void UserProfile::ReadOffers(const PlayerStateTO& state, bool dettached) {
    const ProfileTO& to = *state.profile;
    lottery = to.lottery;
    totalLottery = to.lotteryTotal;
    lotteryTime = DateTime::FromUnixMs(to.lotteryTime);
    lotteryPackTime = DateTime::FromUnixMs(to.lotteryPackTime);

    // The packs have to exist before the saved details can be attached. A new dettached profile
    // has none, so its details find no match.
    if (!dettached) CreateBundlePacks();
    for (const StarterPackDetailsTO& details : state.profileData.OrDefault().starterPacks) {
        for (const auto& pack : bundlePacks) {
            // Details for an offer that is no longer available match no pack. They are dropped,
            // and since saving reads from the packs, they are not written back either.
            if (pack->Id() == details.inAppPurchaseId) pack->SetDetails(details);
        }
    }
    Append(claimedVirals, to.claimedViralIds);
}

void UserProfile::ReadLeague(const ProfileTO& to) {
    enrolledInLeague = to.enrolledInLeague;
    leagueRoomId = to.leagueRoomId;
    leagueTemplateId = to.currentLeagueId;
    leagueStartTime = DateTime::FromUnixMs(to.leagueStartTime);
    // The room id decides this, not the enrolment flag. It comes after the fields above because
    // the league object is given this profile.
    if (!leagueRoomId.empty()) activeLeague = std::make_shared<ActiveLeague>(*this);
    LeagueStreak = to.currentLeagueStreakScore;
    BestLeagueStreak = to.maxLeagueStreakScore;
}

void UserProfile::ReadGachaClaims(const ProfileDataTO& data) {
    for (const GachaClaimTimeTO& claim : data.gachaClaimTimes) {
        Logger::Log("Adding gacha claim '", claim.gachaTemplateId, "'");
        gachaClaims.push_back(std::make_shared<GachaClaimDetails>(claim));
    }
    // A prize id does not say which gacha it came from, so the reward templates supply the link:
    // if the template of prize "p1" names gacha "g1", the prize goes to the claim for "g1". The
    // claims must therefore be loaded first. A prize without a template or a claim is skipped.
    for (const std::string& prizeId : data.claimedGachaRewardIds) {
        for (const GachaRewardTemplate& reward : config().gachaRewards()) {
            if (reward.id != prizeId) continue;
            for (const auto& claim : gachaClaims) {
                if (claim->GetGachaId() == reward.gachaId) claim->ClaimPrize(prizeId);
            }
        }
    }
}

void UserProfile::ReadPerks(const PlayerStateTO& state) {
    for (const PersonalPerkTO& owned : state.personalPerks) {
        if (const auto* perk = config().personalPerks->FindPerkByTypeAndLevel(owned.type, owned.level)) {
            perkRepository->Add(*perk);
        } else {
            // Kept exactly as received and written back on saving, so a perk missing from the
            // current config is not lost to the player.
            UnknownPerks.push_back(owned);
            Logger::WarnCh(LogChannels::PersonalPerks, "Couldn't add perk of type '", owned.type, "' to user.");
        }
    }
    SkillPoints().PopulateFromTransferObject(*state.profile);
}

void UserProfile::PopulateToTransferObject(PlayerStateTO& state) const {
    // Replaces any profile already in the state, then adds the fields below to the new one through
    // the reference.
    ProfileTO& to = *(state.profile = toProfileTO());
    to.homeland = Homeland;
    to.canvasSize = canvasSizeId;
    to.lottery = lottery;
    // Left out when the profile has no energy, which loading reads as none.
    if (auto energyState = GetEnergyTo()) to.energy = std::move(*energyState);
    to.enrolledInLeague = enrolledInLeague;
    to.leagueRoomId = leagueRoomId;
    to.currentLeagueId = leagueTemplateId;
    to.leagueStartTime = leagueStartTime.ToUnixMs();
    to.currentLeagueStreakScore = LeagueStreak;
    to.maxLeagueStreakScore = BestLeagueStreak;
    SkillPoints().PopulateToTransferObject(to);

    // Created if missing, otherwise added to. The lists here and below are appended to, so the
    // state passed in should start without them, as the one from CreateTO does.
    ProfileDataTO& data = state.profileData.Ensure();
    Append(data.rewardTokenIds, rewardTokens);
    for (const auto& pack : bundlePacks) {
        // Only unlocked packs have details, so the others leave no trace in the record.
        if (pack->Details()) data.starterPacks.push_back(*pack->Details());
    }

    Append(state.troops, toTroopTO());
    Append(state.heroes, ToHeroTO());
    for (const TroopDonation& donation : donatedTroops) state.donatedTroops.push_back(donation.CreateTO(clide));
    // Written only into a world that the caller has already put in the state; none is created
    // here.
    if (state.world) state.world->nextItemId = _nextItemId;
    nodeProgression->PopulateToTransferObject(state);
    if (clan) clan->PopulateToTO(*(state.clan = ClanTO()));
    Append(state.personalPerks, PerkTransportObjectSerializer::CreatePerkToList(*perkRepository));
    // Joins the perks that the config did not know at loading to the recognised ones, so both
    // return in one list.
    Append(state.personalPerks, UnknownPerks);
}

PlayerStateTO UserProfile::CreateTO() const {
    PlayerStateTO state;
    PopulateToTransferObject(state);
    return state;
}

// Covers only part of the record. PopulateToTransferObject adds the energy, league, lottery and
// skill point fields, so a caller using this alone goes without them.
ProfileTO UserProfile::toProfileTO() const {
    ProfileTO to;
    to.clide = clide;
    to.username = _username;
    to.tutorialABGroup = tutorialABGroup;
    to.nodeABGroup = nodeABGroup;
    to.lastTroopRequestTime = LastTroopRequestTime.ToUnixMs();
    to.trophy = honour;
    to.shieldExpiry = shieldTime.ToUnixMs();
    to.troopsDonated = troopsDonated;
    to.totalBoosts = totalBoosts;
    to.lotteryTotal = totalLottery;
    to.consecutiveSessionsWithoutTraining = sessionsWithoutTraining;
    to.consecutiveSessionsWithoutBattle = sessionsWithoutBattle;
    to.clanName = GetClanName();
    to.shieldBuyTimes = shieldPurchases;
    collectables->PopulateToTransferObject(to);
    level->PopulateToTransferObject(to);

    for (const auto kind : {ResourceTypes::Liquid, ResourceTypes::Solid}) {
        // These two are kept in storages on the map, so they can only be asked for when there is
        // one. A 0 may therefore mean that no map is loaded rather than that the player has
        // nothing.
        to.resources.push_back(Cost(MapIfAny() ? GetResource(kind) : 0, kind).ToResourceTransferObject());
    }
    // These are held by the profile itself and need no map.
    for (const auto kind : {ResourceTypes::Premium, ResourceTypes::Gas, ResourceTypes::Gold}) {
        to.resources.push_back(Cost(GetResource(kind), kind).ToResourceTransferObject());
    }
    return to;
}

std::vector<TroopTO> UserProfile::toTroopTO() const {
    std::vector<TroopTO> records;
    for (const auto& [type, troop] : ownedTroops) records.push_back(troop->PopulateToTO());
    return records;
}

std::vector<HeroTO> UserProfile::ToHeroTO() const {
    std::vector<HeroTO> records;
    for (const auto& [type, hero] : ownedHeroes) records.push_back(hero->PopulateToTO());
    return records;
}

void UserProfile::PopulateFromPlayerTournamentTO(const PlayerTournamentTO& to) {
    clide = to.clide;
    setUsername(to.username);
    level->PopulateFromPlayerTournamentTO(to);
    // Cleared first, so a record without a clan id leaves the player with no clan. Otherwise a
    // bare clan is made from the id and name alone, without going through the registry.
    clan.reset();
    if (!to.clanId.empty()) clan = std::make_shared<Clan>(to.clanId, to.clanName);
    activePersonalContest = ActivePersonalContest::BuildFromTO(&to);
}

void UserProfile::UpdateFromPlayerTournamentTO(const PlayerTournamentTO& to) {
    if (!activePersonalContest) {
        Logger::WarnCh(LogChannels::Contests, "Wierd! activePersonalContest was null when we got the room!?");
    }
    // For the same contest the object is updated in place, so pointers to it, such as the one
    // enrolledInTournamentRoom returns, stay valid. A different contest, a missing helper or no
    // contest at all leads to a new object.
    if (activePersonalContest && activePersonalContest->helper &&
        activePersonalContest->helper->Template().id == to.contestId) {
        activePersonalContest->PopulateFromTO(to);
    } else {
        activePersonalContest = ActivePersonalContest::BuildFromTO(&to);
    }
}

PlayerTournamentTO& UserProfile::PopulateToPlayerTournamentTO(PlayerTournamentTO& to) const {
    to.clide = clide;
    to.username = _username;
    to.clanId = GetClanId();
    to.clanName = GetClanName();
    // Without a contest and its helper, the contest id, room and score in the record keep whatever
    // the caller had there.
    if (activePersonalContest && activePersonalContest->helper) {
        to.contestId = activePersonalContest->helper->Template().id;
        to.tournamentRoomId = activePersonalContest->roomId;
        to.score = activePersonalContest->GetCurrentPoints();
    }
    return to;
}

}  // namespace bramble
