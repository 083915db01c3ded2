/*
 * Works out which heroes the player owns, which are placed and which can go to battle. The
 * ownedHeroes map is the shared state, topped up from the config by AddHeroes. Selection is not
 * stored here: a hero counts as selected while at least one hero building in the world has its
 * type chosen, so without a world no hero is selected. The raw pointers handed out are owned by
 * the map's shared pointers.
 */
#include <algorithm>

#include "army/heroes/HeroBuildingComponent.h"
#include "army/heroes/OwnedHero.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "profile/UserProfile.h"
#include "proto/state/BattleResults.pb.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

std::vector<HeroBuildingComponent*> PlinthsOf(const GameWorld* world, const OwnedHero& hero) {
    if (!world) return {};
    auto plinths = world->FindAllHeroBuildings();
    std::erase_if(plinths, [&](const auto* plinth) { return plinth->GetSelectedHeroType() != hero.GetHeroType(); });
    return plinths;
}

}  // namespace

void UserProfile::AddHeroes() {
    for (const HeroTemplate& hero : config().heroes()) {
        // Only level 1 templates can add a hero, and a type already in the map is skipped, so a
        // loaded or upgraded hero is not replaced by a fresh one.
        if (hero.heroLevel != 1 || ownedHeroes.contains(hero.heroType) || !HasRewardToken(hero.tokenRequired)) continue;
        ownedHeroes[hero.heroType] = std::make_shared<OwnedHero>(std::string(hero.heroType));
    }
}

std::vector<OwnedHero*> UserProfile::GetAllHeroes() {
    AddHeroes();
    std::vector<OwnedHero*> heroes;
    for (const auto& [type, hero] : ownedHeroes) heroes.push_back(hero.get());
    return heroes;
}

OwnedHero* UserProfile::GetOwnedHero(const std::string& heroType) const {
    const auto found = ownedHeroes.find(heroType);
    return found == ownedHeroes.end() ? nullptr : found->second.get();
}

const HeroTemplate* UserProfile::GetHeroTemplateForType(const std::string& heroType) const {
    const OwnedHero* hero = GetOwnedHero(heroType);
    return hero ? hero->GetTemplate() : nullptr;
}

bool UserProfile::IsOwnedHeroActive(const OwnedHero& ownedHero) const {
    return !PlinthsOf(world.Get(), ownedHero).empty();
}

std::vector<OwnedHero*> UserProfile::GetSelectedHeroes() const {
    std::vector<OwnedHero*> heroes;
    for (const auto& [type, hero] : ownedHeroes) {
        if (IsOwnedHeroActive(*hero)) heroes.push_back(hero.get());
    }
    return heroes;
}

std::vector<OwnedHero*> UserProfile::GetSelectedHeroesAvailableForBattle() const {
    auto heroes = GetSelectedHeroes();
    std::erase_if(heroes, [](const OwnedHero* hero) { return !hero->IsAvailableForBattle(); });
    return heroes;
}

// Keeps one place for each selected hero and fills the place of an unavailable one with a
// substitute. If A is ready, B and C are not, and D is the only ready hero without a plinth, the
// party is A and D; C's place is dropped.
std::vector<OwnedHero*> UserProfile::GetSelectedHeroesAvailableForBattleWithFallback() const {
    std::vector<OwnedHero*> party;
    // The slowest to recharge is taken to be the strongest.
    const auto bestSubstitute = [&] {
        OwnedHero* best = nullptr;
        for (const auto& entry : ownedHeroes) {
            OwnedHero* hero = entry.second.get();
            // Checking the party keeps one substitute from filling two places. Active heroes are
            // passed over because they have a place of their own.
            if (Contains(party, hero) || IsOwnedHeroActive(*hero) || !hero->IsAvailableForBattle()) continue;
            if (!best || GetNominalRechargeTime(hero) > GetNominalRechargeTime(best)) best = hero;
        }
        return best;
    };
    for (OwnedHero* selected : GetSelectedHeroes()) {
        if (OwnedHero* hero = selected->IsAvailableForBattle() ? selected : bestSubstitute()) party.push_back(hero);
    }
    return party;
}

OwnedHero* UserProfile::FindOwnedHeroThatIsAvailableAndNotSelected() const {
    for (const auto& [type, hero] : ownedHeroes) {
        if (!IsOwnedHeroActive(*hero)) return hero.get();
    }
    return nullptr;
}

// Picks the hero listed right after the first active one. For A, B, C with only B active this is
// C; with only C active, or none, it wraps to A. An empty list gives null.
OwnedHero* UserProfile::GetNextHero() {
    const auto heroes = GetAllHeroes();
    for (std::size_t i = 1; i < heroes.size(); ++i) {
        if (IsOwnedHeroActive(*heroes[i - 1])) return heroes[i];
    }
    return heroes.empty() ? nullptr : heroes.front();
}

bool UserProfile::ConsiderFinishingUpgradeOfHero(const std::string& heroType) {
    OwnedHero* hero = GetOwnedHero(heroType);
    return hero && hero->ConsiderFinishingUpgrade();
}

// Serves to rank heroes against each other in the search for a substitute. A null hero or one
// without a template scores 0.
float UserProfile::GetNominalRechargeTime(const OwnedHero* selected) {
    const HeroTemplate* hero = selected ? selected->GetTemplate() : nullptr;
    if (!hero) return 0;
    return hero->rechargeTimeSecsPerHp + static_cast<float>(hero->rechargeTimePerHp) +
           static_cast<float>(hero->rechargeTimeForDeath);
}

void UserProfile::SetHeroDamage(const HeroDamageTO& heroDamageTo) {
    // A copy, since those who hear of the damage may add heroes.
    for (const auto& [type, hero] : OwnedHeroes(ownedHeroes)) {
        // The damage names a hero by id while the map is keyed by type, hence the walk through all
        // entries.
        if (hero->GetHeroId() == heroDamageTo.heroId) hero->SetPostBattleHealth(heroDamageTo.healthRemaining);
    }
}

// The result is false whether or not a plinth was found, so it does not tell if anything was
// raised.
bool UserProfile::FireStateChangeForHero(const OwnedHero& ownedHero) {
    for (HeroBuildingComponent* plinth : PlinthsOf(world.Get(), ownedHero)) plinth->FireStructureEvent();
    return false;
}

}  // namespace bramble
