/*
 * These journeys drive a player's army through the running game: production, upgrades, raids, a
 * replay and the return home. The fixture prepares the realm before Start, and its helpers chain
 * the steps of a raid, each waiting for the world or unit that the next one needs. The tests then
 * read the result from the profile, the deployed units and the gateway's audits. A separate helper
 * reads the art sources, so that one test can tell which resources a sprite draws.
 */
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "army/heroes/OwnedHero.h"
#include "army/perks/UserSkillPoints.h"
#include "config/Lang.h"
#include "hud/upgrade/UpgradeEntityPanel.h"
#include "hud/upgrade/UpgradeTroopPanel.h"
#include "platform/scene/XmlTemplate.h"
#include "platform/system/Files.h"
#include "platform/widgets/LabelWidget.h"
#include "tests/battle_ui/RaidFixture.h"
#include "tests/support/Folders.h"
#include "ui/bars/ProgressBars.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "ui/symbols/UIImageWithPathSymbol.h"
#include "village/production/TroopProductionComponent.h"
#include "village/production/TroopUpgradeComponent.h"
#include "world/EntityLists.h"

namespace bramble {
namespace {

using enum ResourceTypes;

// The parts of our art that picture a resource: the acorn, the dew drop, the berry and the honey pot.
const std::set<std::string> kResourcePictures{"oakNut", "dewdrop", "glossyBerry", "honeyPot"};

// The resource pictures that a sprite ("Atlas.sprite") draws, also through the parts that it uses, as its art's
// sources say. None when no source declares the sprite.
std::optional<std::set<std::string>> ResourcesPicturedBy(const std::string& path) {
    namespace fs = std::filesystem;
    // The first dot splits the path: "WorldSprites.fx_acorn" gives the atlas folder "WorldSprites"
    // and the sprite id "fx_acorn".
    const std::size_t dot = path.find('.');
    const fs::path art = fs::path(kSourceFolder) / "assets/art";
    // The nodes gathered below are only handles into the parsed documents, so the sources have to
    // outlive the walk. A deque leaves its elements in place as it grows.
    std::deque<XmlSource> sources;
    for (const fs::path& folder : {art / "shared", art / "atlases" / path.substr(0, dot)}) {
        // A folder that doesn't exist makes the iterator throw, so nullopt is left for a sprite
        // that is missing from folders that do exist.
        for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
            if (file.path().extension() == ".svg")
                sources.emplace_back(file.path().string(), *Files::Read(file.path()));
        }
    }
    // Parts are collected from every source before the walk starts, so a sprite may use a part
    // declared in another file. When an id is declared twice, emplace keeps the first.
    std::map<std::string, pugi::xml_node, std::less<>> parts;
    pugi::xml_node sprite;
    std::function<void(pugi::xml_node)> declare = [&](pugi::xml_node element) {
        const std::string_view kind = element.name();
        const std::string id = element.attribute("id").value();
        if (kind == "part") parts.emplace(id, element);
        if (kind == "sprite" && id == path.substr(dot + 1)) sprite = element;
        for (const pugi::xml_node child : element.children()) declare(child);
    };
    for (const XmlSource& source : sources) declare(source.Root());
    if (!sprite) return std::nullopt;

    std::set<std::string> pictured;
    std::set<std::string> seen;
    // An element whose name is a part's id stands for a use of that part, and the walk goes on
    // inside it. Each part is entered once, which also ends the recursion when parts use each
    // other in a circle.
    std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node element) {
        for (const pugi::xml_node child : element.children()) {
            const std::string name = child.name();
            if (kResourcePictures.contains(name)) pictured.insert(name);
            if (const auto part = parts.find(name); part != parts.end() && seen.insert(name).second) walk(part->second);
            walk(child);
        }
    };
    walk(sprite);
    return pictured;
}

// A grown village with a hero. Its one rival has a hero on guard.
class ArmyJourney : public RaidFixture {
protected:
    static constexpr TilePosition kEdge{20, 1};

    // With all rivals but one erased, a search for a battle has a single opponent to find, and the
    // tests can rely on its village.
    ArmyJourney() {
        PlayAs("oswin");
        SetTroops("swordsman", 20);
        SetTroops("archer", 0);
        SetResource(Premium, 500);
        SetResource(Gas, 300);
        content.badges.resize(1);
        gateway().Edit([](sandbox::Realm& realm) {
            std::erase_if(realm.rivals, [](const auto& rival) { return rival.profile->clide != "rival-nettle"; });
        });
    }

    static OwnedHero& Hero() { return *Ref(profile().GetOwnedHero("commander")); }

    // Gives null while no such unit stands on the map, which lets the callers use it as a
    // condition to wait for.
    static TileEntity* Unit(OwnerType side, const std::string& type) {
        return FirstWhere(map().getAllEntitiesByOwnerType(side),
                          [&](const TileEntity* unit) { return unit->Template()->type == type; });
    }

    void FindRival() {
        BattleHelper::StartFindBattle(profile());
        WaitForWorld(TileWorldMode::Battle);
    }

    // Returns the first attacking unit of the troop's type, not necessarily the newest: after a
    // second deployment of the same type it may be the earlier one.
    TileEntity& Deploy(const TroopTemplate& troop, const std::string& slot) {
        if (bar().SelectedSlot() != &Slot(slot)) Click(Slot(slot).node());
        TapTile(kEdge);
        WaitFor([&] { return Unit(Owner_Offence, troop.type); });
        return *Unit(Owner_Offence, troop.type);
    }

    // The template is looked up at the time of the call, so research finished since the last raid
    // is included. Its id names the slot, while its type finds the unit.
    TileEntity& DeploySwordsman() {
        const TroopTemplate& troop = *profile().GetCurrentTroopTemplate("swordsman");
        return Deploy(troop, troop.id);
    }

    void GoHome() {
        Retreat();
        Run(2);
        Click("returnHome");
        WaitForVillage();
    }

    void Act(const std::string& building, const std::string& key) {
        TapEntity(Building(building));
        Run(1);
        ClickKey(key);
    }
};

// The level is bought through the panel and the variation is queued directly at the smith, each
// with an hour to finish before the raid. Both are expected to log a finished upgrade, hence two
// audits, but only the variation a switch.
TEST_F(ArmyJourney, ALevelAndAVariationThatWereResearchedGoIntoTheNextRaid) {
    SetResource(Liquid, 5000);
    Start();
    UpgradeTroopPanel::Create(*profile().FindSmith(), "swordsman");
    Click("confirm");
    RootUI::ClearAllPanels();
    Advance(1h);
    profile().FindSmith()->QueueProductionFromId("nettleBlade");
    Advance(1h);

    FindRival();
    const TileEntity& unit = DeploySwordsman();
    EXPECT_EQ(unit.Template()->level(), 2);
    ASSERT_TRUE(unit.Variation());
    EXPECT_EQ(unit.Variation()->id(), "VAR_nettleBlade_1");
    EXPECT_EQ(gateway().Audits(AuditChangeType::FinishUpgradeTroopType).size(), 2u);
    EXPECT_EQ(gateway().Audits(AuditChangeType::SwitchTroopVariantType).size(), 1u);
}

// A troop's price is paid in dew: the sign on its cost row is a blank price tag, which names no resource of its own.
TEST_F(ArmyJourney, TheTroopUpgradesCostRowWearsASignForAnyPrice) {
    Start();
    UpgradeTroopPanel::Create(*profile().FindSmith(), "swordsman");
    Run(1);
    const auto* panel = Current<UpgradeEntityPanel>();
    ASSERT_TRUE(panel);
    const ProgressBarSymbol* cost = nullptr;
    // Only a visible bar counts, and the label's text tells the cost row from the others.
    for (const auto& bar : panel->progressBars) {
        if (bar->node().IsActiveInHierarchy() && bar->progressBar->NameLabel->text == Lang::GetString("Info_Cost"))
            cost = &*bar;
    }
    ASSERT_TRUE(cost);
    EXPECT_EQ(profile().GetCurrentTroopTemplate("swordsman")->purchaseCost().resource, Liquid);
    EXPECT_EQ(cost->Image->Path, "Bramble Atlas V00.Icon_UpgradeCost");
    // An empty set isn't nullopt, so this also fails if no source declares the sprite. The acorn
    // below shows that the search does find a picture where there is one.
    EXPECT_EQ(ResourcesPicturedBy(cost->Image->Path), std::set<std::string>{}) << "the sign pictures a resource";
    EXPECT_EQ(ResourcesPicturedBy("WorldSprites.fx_acorn"), std::set<std::string>{"oakNut"}) << "the acorn";
    Screenshot("troop_upgrade_cost_row");
}

TEST_F(ArmyJourney, AUnitHeldForAFullCampComesOutAfterARaid) {
    Start();
    // Filling all the space that is left gives the next swordsman nowhere to go, so the hall still
    // counts as producing after ten minutes. The one deployed in the raid then frees the room it
    // needs.
    profile().AddTroop("swordsman", profile().GetTroopSpaceAvailable());
    const auto hall = [] { return profile().FindAllDojos(false).at(0); };
    hall()->QueueProductionFromId("swordsman");
    Advance(10min);
    ASSERT_TRUE(hall()->IsProducing());

    FindRival();
    DeploySwordsman();
    GoHome();
    Run(1);
    EXPECT_FALSE(hall()->IsProducing());
    EXPECT_EQ(profile().GetTroopSpaceAvailable(), 0);
}

TEST_F(ArmyJourney, AHeroFightsRestsAndIsUpgradedOnceThoughItsSkipIsConfirmedLate) {
    Start();
    FindRival();
    // The hero's slot is expected to be selected when the raid opens, so Deploy taps without a
    // click. Any other slot would leave it waiting for a unit of the hero's type.
    const Ref<TileEntity> fighter = Deploy(*Hero().GetTroopTemplate(), bar().SelectedSlot()->id);
    WaitFor([&] { return fighter->HealthRatio() < 0.6f; }, 120);
    GoHome();
    EXPECT_FALSE(Hero().IsAvailableForBattle());
    Advance(5min);
    EXPECT_TRUE(Hero().IsAvailableForBattle());

    Act("heroPlinth", "UpgradeHeroButtonText");
    Click("confirm");
    ASSERT_TRUE(Hero().IsCurrentlyUpgrading());
    Act("heroPlinth", "UpgradeHeroSkipButtonText");
    ASSERT_TRUE(Current<DiamondConfirmDialog>());
    const int berries = profile().GetPremiumResourceAmount();
    // The upgrade runs out while the dialog is still open, so the late "ok" has nothing left to
    // skip. It must not add a level, take berries or log a skip.
    Advance(1h);
    Click("ok");
    WaitForSave();
    EXPECT_EQ(Hero().GetHeroLevel(), 3);
    EXPECT_FALSE(Hero().IsCurrentlyUpgrading());
    EXPECT_EQ(profile().GetPremiumResourceAmount(), berries);
    EXPECT_THAT(gateway().Audits(AuditChangeType::SkipUpgradingHeroType), testing::IsEmpty());
}

TEST_F(ArmyJourney, AHeroOnGuardDefendsInTheRaidAndInItsReplay) {
    Start();
    FindRival();
    ASSERT_TRUE(Unit(Owner_Defence, "commander"));
    DeploySwordsman();
    Run(8);
    Retreat();
    Run(2);
    Click("replay");
    WaitForWorld(TileWorldMode::Replay);
    // The guard has to appear within a short limit, as the replay must set up the defence and not
    // just the attacker's moves.
    WaitFor([] { return Unit(Owner_Defence, "commander"); }, 2);
}

TEST_F(ArmyJourney, AnEarnedPointBuysAPerkThatCountsInBattleUntilItIsReset) {
    state.profile->skillXp = 20;
    Start();
    FindRival();
    // The damage is copied as a number because the unit belongs to a battle that is left before
    // the comparison.
    const float plain = DeploySwordsman().Parameters->damagePerHit();
    Hold(kEdge, 2);
    LetGo(kEdge);
    WaitFor([] { return world().GetScorePercentage() > 0; }, 120);
    GoHome();
    ASSERT_EQ(profile().SkillPoints().SkillPointsAvailable, 1);

    Act("kamiTree", "CanvasHUDKamiTree");
    Click("branch_raid");
    Click("learn");
    Click("close");
    profile().AddTroop("swordsman", 20);
    FindRival();
    // The perk adds a tenth: a plain hit of 10 would become 11.
    EXPECT_FLOAT_EQ(DeploySwordsman().Parameters->damagePerHit(), plain * 1.1f);
    GoHome();

    const int berries = profile().GetPremiumResourceAmount();
    Act("kamiTree", "KamiTreeResetSkill");
    Click("ok");
    // The reset must have landed before the checks: the spent point is available again and 12
    // berries are gone, so 500 would leave 488.
    WaitFor([] { return profile().SkillPoints().SkillPointsSpent == 0; });
    EXPECT_EQ(profile().SkillPoints().SkillPointsAvailable, 1);
    EXPECT_EQ(profile().GetPremiumResourceAmount(), berries - 12);
    FindRival();
    EXPECT_FLOAT_EQ(DeploySwordsman().Parameters->damagePerHit(), plain);
}

}  // namespace
}  // namespace bramble
