#include <gmock/gmock.h>

#include "army/heroes/OwnedHero.h"
#include "army/perks/UserSkillPoints.h"
#include "hud/upgrade/UpgradeTroopPanel.h"
#include "platform/render/Camera.h"
#include "platform/scene/Stage.h"
#include "platform/widgets/Widget.h"
#include "tests/battle_ui/RaidFixture.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "ui/root/RootUI.h"
#include "village/production/TroopProductionComponent.h"
#include "village/production/TroopUpgradeComponent.h"
#include "world/EntityLists.h"

namespace bramble {
namespace {

using enum ResourceTypes;

// A grown village with a hero. Its one rival has a hero on guard.
class ArmyJourney : public RaidFixture {
protected:
    static constexpr TilePosition kEdge{20, 1};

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

    static TileEntity* Unit(OwnerType side, const std::string& type) {
        return FirstWhere(map().getAllEntitiesByOwnerType(side),
                          [&](const TileEntity* unit) { return unit->Template()->type == type; });
    }

    void FindRival() {
        BattleHelper::StartFindBattle(profile());
        WaitForWorld(TileWorldMode::Battle);
    }

    TileEntity& Deploy(const TroopTemplate& troop, const std::string& slot) {
        if (bar().SelectedSlot() != &Slot(slot)) Click(Slot(slot).node());
        TapTile(kEdge);
        WaitFor([&] { return Unit(Owner_Offence, troop.type); });
        return *Unit(Owner_Offence, troop.type);
    }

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

// The other troops of the forge stand beside the upgrade, on screen and clear of the HUD's bars and buttons, at every
// width that a player may have.
TEST_F(ArmyJourney, TheForgesOtherTroopsStandClearOfTheCurrencyBars) {
    Start();
    UpgradeTroopPanel::Create(*profile().FindSmith(), "swordsman");
    WaitForPanel();
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{640, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Stage::Get().SetScreenSize(width, height);
        Run(0.5f);
        const Node* board = Find("choices")->Parent()->FindChild("board");
        ASSERT_TRUE(board);
        for (const char* bar : {"acorns", "dew", "berries", "truffles", "honey"}) ASSERT_TRUE(Find(bar)) << bar;
        EXPECT_THAT(HudOver(*board), testing::IsEmpty());
        const Bounds shown = Widget::WorldBoundsOf(*board);
        EXPECT_GE(shown.min.x, Widget::WorldBoundsOf(*Find("frame")).max.x) << "beside the panel, not on it";
        const Camera& camera = *RootUI::FindUICamera()->node().Get<Camera>();
        EXPECT_LE(camera.WorldToScreen(shown.max).x, static_cast<float>(width)) << "on screen";
        Screenshot(fmt::format("troop_upgrade_choices_{}x{}", width, height));
    }
    Stage::Get().SetScreenSize(1280, 720);
}

TEST_F(ArmyJourney, AUnitHeldForAFullCampComesOutAfterARaid) {
    Start();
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
    WaitFor([] { return Unit(Owner_Defence, "commander"); }, 2);
}

TEST_F(ArmyJourney, AnEarnedPointBuysAPerkThatCountsInBattleUntilItIsReset) {
    state.profile->skillXp = 20;
    Start();
    FindRival();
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
    EXPECT_FLOAT_EQ(DeploySwordsman().Parameters->damagePerHit(), plain * 1.1f);
    GoHome();

    const int berries = profile().GetPremiumResourceAmount();
    Act("kamiTree", "KamiTreeResetSkill");
    Click("ok");
    WaitFor([] { return profile().SkillPoints().SkillPointsSpent == 0; });
    EXPECT_EQ(profile().SkillPoints().SkillPointsAvailable, 1);
    EXPECT_EQ(profile().GetPremiumResourceAmount(), berries - 12);
    FindRival();
    EXPECT_FLOAT_EQ(DeploySwordsman().Parameters->damagePerHit(), plain);
}

}  // namespace
}  // namespace bramble
