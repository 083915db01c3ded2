/*
 * Drives the clan panels as a player does, by clicks and typing on nodes found by name, and reads
 * the outcome from shown texts, the current panel, the clan and the audits. StartAs makes the
 * player a member before the game starts, and the role decides which buttons work. Panels load and
 * redraw over frames, so many tests wait or run frames before looking at a change.
 */
#include "clans/screens/ProfilePanel.h"
#include "clans/screens/details/ClanContextMenu.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "clans/screens/flags/ClanFlagTextureGenerator.h"
#include "clans/screens/search/SearchClanPanel.h"
#include "clans/screens/settings/ClanSettingsPanel.h"
#include "clans/screens/tabs/ClanLeaderboardTab.h"
#include "clans/screens/tabs/PerksTab.h"
#include "platform/render/Texture.h"
#include "platform/widgets/InputWidget.h"
#include "platform/widgets/TextureWidget.h"
#include "tests/support/ClanFixture.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

class ClanScreens : public WithClan<PanelFixture> {
public:
    void StartAs(ClanRoleTO role) {
        state.profile->username = "Bramble";
        BeMember(role);
        Start();
    }
    // The tab hangs directly under the root with no panel around it, so its position and height
    // are set by hand.
    template <class Tab>
    Tab& OpenTab(const std::string& asset) {
        Tab& tab = *RootUI::Add<Tab>(asset);
        tab.node().SetLocalY(260);
        tab.node().Send("SetHeight", 520);
        return tab;
    }

protected:
    // Runs before the test body, so settings changed in a test come on top of the built-in
    // content.
    void SetUp() override { UseBuiltInContent(); }
};

TEST_F(ClanScreens, AFlagIsItsEmblemOverItsCloth) {
    Start();
    FlagSettings settings;
    settings.PopulateFromString("FlagBasic01,blue,EmblemAcorn,red");
    // Both generators must meet the same expectations. The requested 1000 comes out as 256; a
    // pixel by the left edge is clear, the centre is more blue than red and the point at 70, 50
    // more red than blue, so both layers have been drawn.
    for (const auto generate :
         {ClanFlagTextureGenerator::GenerateForClan, ClanFlagTextureGenerator::GenerateForClanLegacy}) {
        const Image flag = generate(&settings, 1000)->ReadPixels();
        ASSERT_EQ(flag.width, 256);
        EXPECT_EQ(flag.PixelAt(1, 254).a, 0);
        EXPECT_GT(flag.PixelAt(128, 128).b, flag.PixelAt(128, 128).r);
        EXPECT_GT(flag.PixelAt(70, 50).r, flag.PixelAt(70, 50).b);
        EXPECT_FALSE(generate(nullptr, 64));
    }
}

// A clan whose settings have not come yet draws nothing, and what the flag showed stays until they come.
TEST_F(ClanScreens, AFlagFollowsItsClanAndWaitsForItsSettings) {
    StartAs(ClanRoleTO::None);
    auto* flag = UIUtils::AddChild<ClanFlagSymbol>(RootUI::FindOrCreateRootUI().node(), "UI/kit/ClanFlag");
    const auto shown = [&] { return flag->InternalTexture->MainTexture(); };
    const std::shared_ptr<AllianceSettings> settings = clan().ClanSettings;
    clan().ClanSettings.reset();
    flag->SetClan(profile().clan);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(flag->InternalTexture->node().IsActiveSelf());

    // The flag redraws on the event, so the settings must be back in place before it is raised.
    clan().ClanSettings = settings;
    clan().OnClanFlagChanged();
    const std::shared_ptr<Texture> drawn = shown();
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(flag->InternalTexture->node().IsActiveSelf());

    clan().ClanSettings.reset();
    clan().OnClanFlagChanged();
    EXPECT_EQ(shown(), drawn);
}

TEST_F(ClanScreens, TheProfileCountsWholeDaysAndLeadsToTheClan) {
    // 25 hours ago counts as one whole day, the spare hour being dropped. A login 44 hours ago
    // still reads as lately. The times belong to the starting state and are set before StartAs.
    state.profile->createdTime = ServerTime::Now().AddMinutes(-25 * 60).ToUnixMs();
    state.profile->lastLoginTime = ServerTime::Now().AddMinutes(-44 * 60).ToUnixMs();
    state.profile->clanJoinTime = ServerTime::NowMs();
    StartAs(ClanRoleTO::None);
    ProfilePanel::Show(&profile());
    Screenshot("clan_profile");
    EXPECT_TRUE(Shows("Playing for 1"));
    EXPECT_TRUE(Shows("Seen lately"));
    EXPECT_TRUE(Shows("Joined today"));
    Click("viewClan");
    EXPECT_TRUE(Current<ClanDetails>());
}

TEST_F(ClanScreens, AStrangersProfileLeavesTheRegistryAloneAndAFailureClosesIt) {
    Start();
    // The answer brings a whole clan with the stranger. The panel shows its name from there, but
    // looking at a profile must not register the clan.
    server.On(ReqRepType::GetProfile, [](auto&, BaseResp& answer) {
        PlayerStateTO& stranger = *(answer.respGetProfile.Ensure().playerState = PlayerState("pup"));
        stranger.clan = MolesRecord(ClanRoleTO::None);
    });
    ProfilePanelWithLoad::Show("pup");
    WaitForPanel();
    EXPECT_EQ(TextOf("clanName"), "Moles");
    EXPECT_FALSE(clans().FindClan("moles"));
    Click("close");

    server.Refuse(ReqRepType::GetProfile);
    ProfilePanelWithLoad::Show("pup");
    Run(1);
    Click("ok");
    EXPECT_FALSE(Current<GameUiPanel>());
}

TEST_F(ClanScreens, TheMemberMenuOffersWhatTheRoleAllows) {
    content.Settings().maxEldersPerClan = 3;
    StartAs(ClanRoleTO::Elder);
    clan().FindMember("pup")->username = "[ff0000]" + std::string(200, 'W') + "\xff";
    ClanDetails::AddToRootUIWithClan(profile().clan, ClanJoinType::Profile);
    const auto enabled = [](const char* name) { return Find(name)->Get<SimpleButtonSymbol>()->Enabled; };
    Click("item0000002/more");
    Screenshot("clan_member_menu");
    EXPECT_FALSE(enabled("promote") || enabled("demote") || enabled("kick"));
    // The next menu has buttons of the same names, so this one has to be gone first, or the lookup
    // could hit the old ones.
    ClanMemberContextMenu::RemoveInstance();
    Frames(1);

    Click("item0000004/more");
    EXPECT_TRUE(enabled("promote") && enabled("kick") && !enabled("demote"));
    // The limit on elders does not disable the button; it is checked on the click. The refusal
    // records nothing and leaves the menu open, so kick can still be found.
    Click("promote");
    EXPECT_TRUE(Shows("no room for another elder"));
    Click("ok");
    EXPECT_TRUE(audits.empty());
    EXPECT_TRUE(Find("kick"));
}

// Every member of the clan opens the editor from its details; one without a role finds the save button telling
// them why they cannot change a thing.
TEST_F(ClanScreens, EveryMemberOpensTheEditorAndOnlyElderAndLeaderMaySave) {
    StartAs(ClanRoleTO::None);
    struct Case {
        ClanRoleTO role;
        const char* save;
        const char* flagSave;
        bool saves;
    };
    // The elder is the split case: the save button works on the general tab but turns them away on
    // the flag tab, so its text depends on both role and tab.
    for (const Case& each : {Case{ClanRoleTO::None, "Only elders may edit", "Only the leader may edit", false},
                             Case{ClanRoleTO::Elder, "Save", "Only the leader may edit", true},
                             Case{ClanRoleTO::Leader, "Save", "Save", true}}) {
        SCOPED_TRACE(static_cast<int>(each.role));
        RootUI::ClearAllPanels();
        Frames(1);
        profile().SetClanRole(each.role);
        ClanDetails::AddToRootUIWithClan(profile().clan, ClanJoinType::Profile);
        WaitForPanel();
        Click("settingsReport");
        WaitForPanel();
        ASSERT_TRUE(Current<ClanSettingsPanel>());
        EXPECT_FALSE(Current<ViewClanSettingsPanel>());
        const auto enabled = [](const char* name) { return Find(name)->Get<SimpleButtonSymbol>()->Enabled; };
        EXPECT_EQ(TextOf("save"), each.save);
        EXPECT_EQ(enabled("save"), each.saves);
        EXPECT_EQ(enabled("recruitTab"), each.saves);
        EXPECT_TRUE(Find("leave")) << "every member may leave from here";
        if (!each.saves) Screenshot("clan_settings_member");
        EXPECT_TRUE(Shows("until the leader or an elder saves")) << "not until they themselves save";

        // A copy, because saves add up over the rounds: if the text is "Dig on." at first, the
        // elder's round leaves "Dig on. Hi" and the leader's ends with "Dig on. Hi Hi".
        const std::string message = clan().ClanSettings->clanMotD;
        if (each.saves) {
            Click("motdInput");
            Type(" Hi");
        }
        // The detour also shows that typed text survives a change of tab, since it is saved
        // afterwards.
        Click("flagTab");
        EXPECT_EQ(TextOf("save"), each.flagSave);
        Click("generalTab");
        EXPECT_EQ(TextOf("save"), each.save);
        Click("save");
        EXPECT_EQ(Current<ClanSettingsPanel>() == nullptr, each.saves) << "a disabled save keeps the editor open";
        EXPECT_EQ(clan().ClanSettings->clanMotD, each.saves ? message + " Hi" : message);
    }
}

TEST_F(ClanScreens, TheClanMenuOpensTheDetails) {
    Start();
    ClanContextMenu::AddToRootUI({}, clans().FindOrCreateClan(MolesRecord(ClanRoleTO::None)), {}, true,
                                 ClanJoinType::Leaderboard);
    Screenshot("clan_menu");
    Click("view");
    EXPECT_EQ(TextOf("heading"), "Moles");
    EXPECT_FALSE(Find("view"));
}

TEST_F(ClanScreens, AnElderEditsOnlyTheMessageOfTheDay) {
    StartAs(ClanRoleTO::Elder);
    ClanSettingsPanel::Show(profile().clan);
    WaitForPanel();
    // The text typed here, the tap on closed and the emblem picked later must all come to nothing
    // for an elder, without stopping the save.
    Tap(*Find("descriptionInput"));
    Type(" Not");
    Click("motdInput");
    Type(" Always.");
    Tap(*Find("closed"));
    Click("flagTab");
    EXPECT_EQ(TextOf("save"), "Only the leader may edit");
    Click("EmblemSword");
    Click("generalTab");
    Screenshot("clan_settings_elder");
    Click("save");
    // Built from a fresh record with one text changed, so an edit that slipped through elsewhere
    // in the settings would show as a difference.
    AllianceSettings expected(*MolesRecord(ClanRoleTO::Elder).clanSettings);
    expected.clanMotD = "Dig on. Always.";
    EXPECT_EQ(clan().ClanSettings->GetTO(), expected.GetTO());
    EXPECT_EQ(feeds().FeedItems.size(), 1u);

    ViewClanSettingsPanel::Show(profile().clan);
    Screenshot("clan_settings_view");
    EXPECT_EQ(TextOf("motd"), "Dig on. Always.");
}

TEST_F(ClanScreens, TheEditorOfAClanWithoutSettingsStartsFromAnOpenClan) {
    Start();
    const ClanPtr voles = clans().CreateClan("voles", "Voles");
    // With no settings to copy, the editor has to supply starting values of its own, and switching
    // tabs must work on them too.
    voles->ClanSettings.reset();
    ClanSettingsPanel::Show(voles);
    WaitForPanel();
    ASSERT_TRUE(Current<ClanSettingsPanel>());
    EXPECT_EQ(TextOf("descriptionInput"), "");
    Click("flagTab");
    Click("generalTab");
    EXPECT_TRUE(Current<ClanSettingsPanel>());
}

TEST_F(ClanScreens, ARecruitmentDriveClampsTheHonourAndThenCountsDown) {
    // A maximum of 0 does not hold the honour at 0: the 5000 typed below is sent as 1000.
    content.Settings().recruitMaxHonour = 0;
    StartAs(ClanRoleTO::Leader);
    ClanSettingsPanel::Show(profile().clan);
    Click("recruitTab");
    Click("recruit");
    EXPECT_TRUE(audits.empty()) << "there is no message yet";
    Click("messageInput");
    Type("Come and dig");
    Click("honourInput");
    Type("5000");
    Screenshot("clan_recruit");
    Click("recruit");
    // The second click falls into the countdown begun by the first and records nothing.
    Click("recruit");
    ASSERT_EQ(audits.size(), 1u);
    EXPECT_EQ(audits[0].startRecruitment->minHonour, 1000);
    EXPECT_TRUE(Shows("Recruit again in"));
}

TEST_F(ClanScreens, TheSameTextIsSearchedOnceAndALateAnswerIsDropped) {
    Start();
    server.On(ReqRepType::RecommendClan, [](auto&, BaseResp& answer) {
        answer.respRecommendClan.Ensure().clans.resize(12, MolesRecord(ClanRoleTO::None));
    });
    SearchClanPanel::AddToRootUI();
    Screenshot("clan_search_panel");
    EXPECT_EQ(FindAll("moles").size(), 2u);
    // An empty text sends nothing, and neither does repeating vole, so three clicks make one
    // request.
    Click("search");
    Click("searchInput");
    Type("vole");
    Click("search");
    Click("search");
    EXPECT_EQ(server.RequestsOf(ReqRepType::SearchClan).size(), 1u);
    EXPECT_TRUE(Shows("No clan goes by that name."));

    // Answers are held back so that the panel closes while its request for the longer text is
    // still open. The late answer then finds no panel to fill.
    answerRequests = false;
    Click("searchInput");
    Type("s");
    Click("search");
    Click("close");
    answerRequests = true;
    Frames(5);
    EXPECT_EQ(server.RequestsOf(ReqRepType::SearchClan).size(), 2u);
}

// Return searches, and the field lets the keyboard go: what is typed next goes nowhere.
TEST_F(ClanScreens, ReturnSearchesAndLetsTheSearchFieldGo) {
    Start();
    SearchClanPanel::AddToRootUI();
    Click("searchInput");
    Type("vole");
    Hit(Key::Return);
    // If the field still had the keyboard, this letter would turn vole into voles.
    Type("s");
    const auto searches = server.RequestsOf(ReqRepType::SearchClan);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].reqSearchClan->clanname, "vole");
    EXPECT_FALSE(InputWidget::Focused());
    EXPECT_EQ(Find("searchInput")->Get<InputWidget>()->Text(), "vole");
}

TEST_F(ClanScreens, TheMembersTabRanksAndFollowsKicks) {
    StartAs(ClanRoleTO::Leader);
    clan().FindMember("elder")->lastActiveTime = ServerTime::NowMs() - 121'000;
    OpenTab<ClanLeaderboardTab>("UI/sidebar/leaderboard/ClanLeaderboardTab").Clan = profile().clan;
    Screenshot("clan_members_tab");
    EXPECT_EQ(TextOf("001/name"), "elder");
    EXPECT_TRUE(Find("001/activity"));
    EXPECT_FALSE(Find("003/activity"));
    Click("warTab");
    EXPECT_EQ(TextOf("001/name"), "elder") << "there is no war";
    Click("donationsTab");
    EXPECT_EQ(TextOf("001/name"), "pup");

    // The tab still ranks by donations, so pup stays first and the player moves up to second. The
    // third row has to go, not linger with old contents.
    clans().KickMember(clan(), clan().FindMember("elder"));
    Frames(2);
    EXPECT_EQ(TextOf("002/name"), "player");
    EXPECT_FALSE(Find("003"));
}

TEST_F(ClanScreens, ThePerksTabMarksTheNextPerkAndUpdatesInPlace) {
    StartAs(ClanRoleTO::None);
    // With 120 held, the 180 shown as missing make 300 in all.
    clan().XP = 120;
    auto& tab = OpenTab<PerksTab>("UI/sidebar/perks/PerksTab");
    tab.Populate(profile().clan);
    Frames(2);
    const std::size_t unlocked = FindAll("complete").size();
    EXPECT_EQ(FindAll("next").size(), 1u);
    EXPECT_TRUE(Shows("180 XP to level 3"));
    Click("info");
    Screenshot("clan_perks_tab");

    // At level 10 nothing is left to unlock, so the marks for next and locked and the XP to go
    // disappear. RefreshContents has to do this on the existing tab, without a second Populate.
    clan().Level = 10;
    tab.RefreshContents();
    EXPECT_GT(FindAll("complete").size(), unlocked);
    EXPECT_FALSE(Find("next") || Find("locked") || Find("toGo"));
}

}  // namespace

}  // namespace bramble
