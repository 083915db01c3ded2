/*
 * Fills or empties a profile with test content. PopulateEmptySimulatorProfile builds a fresh
 * canvas world, links it with the profile in both directions, then adds troops, donations, heroes
 * and reward tokens; the Debug methods do parts of this on an existing profile.
 */
#include "config/GameConfig.h"
#include "economy/shop/UserCollectables.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "proto/state/Profile.pb.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

void AddEveryTroop(UserProfile& profile, int quantity) {
    for (const std::string& type : profile.config().FindAllTroopTypes()) {
        const TroopTemplate* firstLevel = profile.config().FindTroopByTypeAndLevel(type, 1);
        // The level 1 template decides for the whole type: a type without one, or hidden in the
        // shop at that level, is skipped.
        if (firstLevel && !firstLevel->hideInShop()) profile.AddTroop(type, quantity);
    }
}

}  // namespace

std::shared_ptr<GameWorld> UserProfile::PopulateEmptySimulatorProfile() {
    settings->advancedMode = true;
    auto village = std::make_shared<GameWorld>(WorldSetup(TileWorldMode::Canvas));
    // The profile must already be owned by a shared_ptr, or shared_from_this throws.
    village->ownersProfile = shared_from_this();
    world = village;
    setUsername("Simulator Player");
    AddEveryTroop(*this, 10);
    DebugDonateTroops();
    AddHeroes();
    for (const char* token : {"token_ninja", "token_commander", "token_ram", "token_archer", "tk_hea", "tk_oni",
                              "tk_mas", "tk_archertower"}) {
        AddRewardToken(token);
    }
    return village;
}

void UserProfile::DebugDonateTroops(const std::string& troopId) {
    for (int i = 0; i < 10; ++i) {
        // Donor numbers are drawn at random and can repeat. One number goes into both strings, so
        // a repeated donor keeps the same pair, and GetDonatedTroopsDictionary then stacks those
        // gifts together.
        const std::string donor = std::to_string(NonBattleRandomGenerator::GetInstance().Range(0, 10));
        ReceiveTroopDonation({"asfsfa" + donor, "asfff" + donor, troopId, {}, false, ServerTime::Now()});
    }
}

void UserProfile::DebugFillTroops() {
    // Adds to the current counts, so calling it twice gives 2000 of each listed type.
    AddEveryTroop(*this, 1000);
    DebugDonateTroops("TRP_archer_1");
}

void UserProfile::DebugClearTroops() {
    // Covers every troop type, including those AddEveryTroop leaves out.
    for (const std::string& type : config().FindAllTroopTypes()) SetTroopCount(type, 0);
}

void UserProfile::DebugFillCollectables() {
    for (const Collectable* collectable : config().GetAllCollectables()) collectables->AddCollectable(*collectable);
}

}  // namespace bramble
