/*
 * Runs the side bar's war tab, which switches between an invitation to declare, a wait for rivals
 * and the board of a running war, and carries out the declaration itself. Populate listens to the
 * clan's war and calls RefreshContents, which first decides what is visible and then has ShowWar
 * fill those parts. Later status changes only set a flag that FrameStep acts on, and there an
 * active contest may have the whole tab rebuilt instead. SetHeight is remembered, so that a board
 * created afterwards gets the same height.
 */
#include "wars/screens/tabs/ClanWarTab.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/screens/boards/LeaderboardPanel.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "foundation/Logger.h"
#include "foundation/Time.h"
#include "platform/widgets/ClipPanel.h"
#include "profile/UserProfile.h"
#include "proto/messages/Kinds.pb.h"
#include "proto/messages/Wars.pb.h"
#include "proto/state/ClanWars.pb.h"
#include "social/screens/sidebar/SideBarBase.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"
#include "wars/ClanWar.h"
#include "wars/WarDeclaration.h"
#include "wars/WarInfoProvider.h"
#include "wars/screens/tabs/ActiveWarBoards.h"
#include "wars/screens/tabs/DeclarePanels.h"
#include "wars/screens/tabs/WarTabDetails.h"

namespace bramble {
namespace {

constexpr float kRebuildDelay = 0.5f;
constexpr float kLayoutHeight = 532;

// Last step of a declaration. A refusal is shown to the player and ends the matter; only an
// accepted declaration brings up the popup and runs the callback, which may be empty.
void SendDeclaration(DeclareTypeTO type, const std::function<void()>& onDeclared) {
    if (!PlayersClan()) return;
    if (const auto refusal = WarDeclaration::Declare(type)) {
        BasicDialog::Show(*refusal);
        return;
    }
    const Replacements name{{"clan", PlayersClan()->GetName()}};
    BasicDialog::ShowOnTop(Lang::GetString("DeclareWarPopup", name), Lang::GetString("DeclareWarPopupButton", name));
    if (onDeclared) onDeclared();
}

void ShowConfirmDialog(const std::function<void()>& onDeclared) {
    using enum DeclareTypeTO;
    // Makes the answer handler for a given war type. The callback and the type are captured by
    // value because the dialog may call the handler after this function has returned.
    const auto ifConfirmed = [onDeclared](DeclareTypeTO type) {
        return [onDeclared, type](bool confirmed) {
            if (confirmed) SendDeclaration(type, onDeclared);
        };
    };
    const auto confirmConquest = [ifConfirmed] { ConquestConfirmPanel::Show(ifConfirmed(DeclareTypeTerritoryWar)); };
    // The config decides how much is asked. If it names one type, only that type's confirmation
    // appears; otherwise the player chooses. In the choice panel a classic war is sent at once,
    // while a conquest still goes through its own confirmation.
    const DeclareTypeTO offered = GameManager::gameConfig()->CheckActiveWarTypeWhenNotInWar();
    if (offered == DeclareTypeTerritoryWar) {
        confirmConquest();
    } else if (offered == DeclareTypeWar) {
        BasicDialog::Show(Lang::GetString("declareWarConfirm"), Lang::GetString("declareWarOk"),
                          Lang::GetString("declareWarCancel"), ifConfirmed(DeclareTypeWar));
    } else {
        DeclareChoicePanel::Show([onDeclared] { SendDeclaration(DeclareTypeWar, onDeclared); }, confirmConquest);
    }
}

}  // namespace

BRAMBLE_COMPONENT(NoClanWarTab);

void NoClanWarTab::Describe(ComponentType<NoClanWarTab>& type) {
    type.Field("headerLabel", &NoClanWarTab::headerLabel);
    type.Field("descLabel", &NoClanWarTab::descLabel);
    type.Field("winLabel", &NoClanWarTab::winLabel);
    type.Field("valueLabel", &NoClanWarTab::valueLabel);
    type.Field("valueLabel2", &NoClanWarTab::valueLabel2);
    type.Field("ResourceSprite", &NoClanWarTab::ResourceSprite);
    type.Field("ResourceSprite2", &NoClanWarTab::ResourceSprite2);
    type.Field("button", &NoClanWarTab::button);
}

void NoClanWarTab::Populate(const ClanWar* war, const Clan* clan) {
    const auto provider = WarInfoProvider::CreateWarInfoProvider(war);
    UIUtils::SetText(headerLabel, provider->NoWarHeaderText());
    UIUtils::SetText(descLabel, provider->NoWarDescriptionText());
    UIUtils::SetText(winLabel, provider->NoWarWinText());
    UIUtils::SetText(valueLabel, provider->GetNoWarWinRewardTextForClan(clan));
    if (button) button->SetText(provider->NoWarDeclareButtonText());
    UIUtils::SetSprite(ResourceSprite, ResourceTypesUtil::GetIconName(provider->GetResourceType(clan)));
    // An icon with no amount beside it would mean nothing, so it is hidden whenever the reward
    // text is empty.
    UIUtils::SetActiveIfExists(ResourceSprite, !provider->GetNoWarWinRewardTextForClan(clan).empty());

    const bool second = provider->HasSecondReward(clan);
    UIUtils::SetActiveIfExists(ResourceSprite2, second);
    UIUtils::SetActiveIfExists(valueLabel2, second);
    // The second icon and label have just been hidden, so the provider is not asked for a reward
    // that it says it lacks.
    if (!second) return;
    UIUtils::SetSprite(ResourceSprite2, provider->GetSecondRewardIcon(clan));
    UIUtils::SetText(valueLabel2, provider->GetSecondRewardText(clan));
}

BRAMBLE_COMPONENT(WaitingForRivalsTab);

void WaitingForRivalsTab::Describe(ComponentType<WaitingForRivalsTab>& type) {
    type.Field("headerLabel", &WaitingForRivalsTab::headerLabel);
    type.Field("descLabel", &WaitingForRivalsTab::descLabel);
}

void WaitingForRivalsTab::Populate() {
    UIUtils::SetKey(headerLabel, "WaitingForRivalsHeader");
    UIUtils::SetKey(descLabel, "TwWaitingForRivalsDesc");
}

BRAMBLE_COMPONENT(ClanWarTab);

void ClanWarTab::Describe(ComponentType<ClanWarTab>& type) {
    type.Field("ActiveWarTabHolder", &ClanWarTab::ActiveWarTabHolder);
    type.Field("WarStatsHolder", &ClanWarTab::WarStatsHolder);
    type.Field("bottomMarker", &ClanWarTab::bottomMarker);
    type.Field("TerritoryWarInfoHolder", &ClanWarTab::TerritoryWarInfoHolder);
    type.Field("LoWGrid", &ClanWarTab::LoWGrid);
    type.Field("noWarPanel", &ClanWarTab::noWarPanel);
    type.Field("waitingPanel", &ClanWarTab::waitingPanel);
    type.Field("noWarPicture", &ClanWarTab::noWarPicture);
    type.Field("noWarImage", &ClanWarTab::noWarImage);
    type.Field("DeclareWarButton", &ClanWarTab::DeclareWarButton);
    type.Field("WarWinsLabel", &ClanWarTab::WarWinsLabel);
    type.Field("TopGrid", &ClanWarTab::TopGrid);
    type.Handler("SetHeight", &ClanWarTab::SetHeight);
    type.Handler("DeclareWarClicked", &ClanWarTab::DeclareWarClicked);
    type.Handler("TerritoryWarsInfoClicked", &ClanWarTab::TerritoryWarsInfoClicked);
    type.Handler("LoWRankingClicked", &ClanWarTab::LoWRankingClicked);
}

void ClanWarTab::DeclareWar(std::function<void()> onDeclared) {
    const UserProfile* player = GameManager::profile();
    // The order matters, since the last check can put up a dialog: short-circuiting keeps it from
    // appearing when there is no profile or a declaration may not begin. Those two cases end
    // silently.
    if (!player || !WarDeclaration::MayBegin(*player) ||
        FeatureEnabledRequirment::CheckAndShowDialog(Features::CLAN_WAR))
        return;
    // Rank is tested after the feature check, so a player who fails both hears about the feature
    // and not about rank.
    if (!WarDeclaration::HasRank(*player)) {
        BasicDialog::Show(Lang::GetString("warNotLeader"));
        return;
    }
    // The clan is captured when the operation starts, so the requirements are tested against that
    // clan whenever the lambda runs. The confirmation is passed along as the operation to perform,
    // not called here.
    RequirementNotMetDialog::TryOperation([clan = PlayersClan()] { return RequirementChecker::CanStartClanWar(*clan); },
                                          [onDeclared] { ShowConfirmDialog(onDeclared); });
}

void ClanWarTab::Populate(ClanPtr shown) {
    // The old war's listener has to go before the clan is replaced, or that war could go on
    // marking this tab as changed. Populating again with the same clan therefore leaves one
    // listener and not two.
    if (clan) clan->ClanWar->OnStatusChanged.Remove(this);
    clan = std::move(shown);
    // The handler only sets a flag. The refresh waits for FrameStep, so the panels are not rebuilt
    // in the middle of the war's own notification, and several changes within a frame are handled
    // once.
    if (clan) clan->ClanWar->OnStatusChanged.Add(this, [this] { statusChanged = true; });
    RefreshContents();
}

void ClanWarTab::Repopulate() { Populate(PlayersClan()); }

void ClanWarTab::RefreshContents() {
    const ClanWar* war = clan ? clan->ClanWar.get() : nullptr;
    const auto provider = WarInfoProvider::CreateWarInfoProvider(war);
    if (clan) clan->NudgeServerToFinishWarOrContestIfRequired();

    const bool atPeace = WarDeclaration::IsAtPeace(war);
    // Together with the peace test this splits the tab three ways. Whatever is neither at peace
    // nor running counts as waiting for rivals, so a new status would land there unless one of
    // these tests covers it.
    const bool running = war && war->Status == ClanWarStatusTO::InProgress;
    UIUtils::SetActiveIfExists(noWarPanel, atPeace);
    UIUtils::SetActiveIfExists(waitingPanel, !atPeace && !running);
    UIUtils::SetActiveIfExists(noWarPicture, !running);
    // Hides a board kept from an earlier war, or brings it back. On the first running war there is
    // none yet; ShowWar creates it further down.
    UIUtils::SetActiveIfExists(activeWarContent, running);
    UIUtils::SetActiveIfExists(WarStatsHolder, war && !running && clan->WarsFought > 0);
    UIUtils::SetActiveIfExists(
        TerritoryWarInfoHolder,
        war && atPeace &&
            GameManager::gameConfig()->CheckActiveWarTypeWhenNotInWar() == DeclareTypeTO::DeclareTypeTerritoryWar);
    UIUtils::SetActiveIfExists(LoWGrid, war && provider->ShouldShowRankingButton());
    // Has to follow the visibility changes above, because ShowWar asks the panels whether they are
    // active before it fills them. Without a clan there is no war and this is skipped.
    if (war) ShowWar(*war, *provider);

    if (TopGrid) TopGrid->Reposition();
    if (noWarImage) noWarImage->ApplyAlphaClipShader();
    UIUtils::SetActiveIfExists(DeclareWarButton, atPeace);
    if (DeclareWarButton) DeclareWarButton->SetText(provider->NoWarDeclareButtonText());
}

// Expects the tab to hold a clan, since the statistics and the panels read it; RefreshContents
// ensures that by calling only with a war taken from that clan. For a running war it returns
// before touching the peace and waiting panels.
void ClanWarTab::ShowWar(const ClanWar& war, const IWarInfoProvider& provider) {
    UIUtils::SetText(WarWinsLabel, Statistics());
    if (war.Status == ClanWarStatusTO::InProgress) {
        EnsureActiveContent(provider);
        if (activeWarContent) activeWarContent->Populate(clan);
        return;
    }
    DrawNoWarPicture(provider);
    if (UIUtils::GetActiveIfExists(noWarPanel)) noWarPanel->Populate(&war, clan.get());
    if (UIUtils::GetActiveIfExists(waitingPanel)) waitingPanel->Populate();
}

// The board is kept from one war to the next, unless that is of another kind.
void ClanWarTab::EnsureActiveContent(const IWarInfoProvider& provider) {
    const ContestHelper* contest = ContestHelper::GetActive();
    // A contest may supply its own board. If there is no contest, or it names no asset, the
    // provider's board for this kind of war is used.
    std::string asset = contest ? contest->GetWarTabActiveStateViewAsset() : "";
    if (asset.empty()) asset = provider.ClanTabWarActiveTabViewAsset();
    // Both conditions count: a matching name alone is not enough, so if creating the board failed
    // earlier, the next refresh tries again.
    if (activeWarContent && asset == activeWarAsset) return;

    UIUtils::Destroy(activeWarContent);
    activeWarAsset = asset;
    activeWarContent =
        UIUtils::AddChild<ClanWarActiveTabContent>(ActiveWarTabHolder ? *ActiveWarTabHolder : node(), asset);
    // A new board has missed any earlier SetHeight call on the tab, so it is given the stored
    // height, which is 0 until the tab has been laid out.
    if (activeWarContent) activeWarContent->SetHeight(heightSet);
}

void ClanWarTab::DrawNoWarPicture(const IWarInfoProvider& provider) {
    const ContestHelper* contest = ContestHelper::GetActive();
    // The null test comes first in the chain, so when this is true the contest can be dereferenced
    // below. The graphic must also be non-empty, otherwise the provider's picture is used.
    const bool ofContest = contest && contest->IsWarDependentContest() && !contest->Template().enrolledGraphic.empty();
    UIUtils::SetImage(noWarImage,
                      ofContest ? contest->Template().enrolledGraphic : provider.ClanWarTabNoWarPicturePath());
}

// The war total is always the first line; each other line is added only when its count is above
// zero. A clan with no streak, 2 conquest wins and no conquest streak gets two lines. Conquests
// fought but never won leave no line.
std::string ClanWarTab::Statistics() const {
    std::string text = Clan::GetWarWinTotalString(clan->WarsWon, clan->WarsFought);
    if (clan->WarStreak > 0) text += "\n" + Clan::GetWarStreakString(clan->WarStreak, clan->WarBestStreak);
    if (clan->ConquestWarsWon > 0)
        text += "\n" + Clan::GetConquestWarWinTotalString(clan->ConquestWarsWon, clan->ConquestWarsFought);
    if (clan->ConquestWarStreak > 0)
        text += "\n" + Clan::GetConquestWarStreakString(clan->ConquestWarStreak, clan->ConquestWarBestStreak);
    return text;
}

// The tab is laid out from its foot, so it moves and what belongs at the top moves back.
void ClanWarTab::SetHeight(int height) {
    heightSet = height;
    const auto room = static_cast<float>(height);
    // Shifts the tab so that the foot marker ends up at minus the height. With the marker at -500
    // and a height of 600 the shift is -100, and the two add up to -600. A missing marker counts
    // as 0.
    const float rise = -(bottomMarker ? bottomMarker->LocalPosition().y : 0) - room;
    node().SetLocalPosition({0, rise, 0});
    if (ActiveWarTabHolder) ActiveWarTabHolder->SetLocalPosition({0, -rise, -2});
    if (TopGrid) {
        // Undoes the shift, so the grid stays at the top: 100 in the example above, or 90 when the
        // territory war info is showing.
        TopGrid->node().SetLocalY(-rise - (UIUtils::GetActiveIfExists(TerritoryWarInfoHolder) ? 10 : 0));
        TopGrid->Reposition();
    }
    if (noWarPicture) {
        // The picture's place and clip follow the height: at 600 it sits at 300 - 532 = -232 and
        // its clip range gets 604 as the last component.
        noWarPicture->node().SetLocalY(room / 2 - kLayoutHeight);
        noWarPicture->clipRange.y = -4;
        noWarPicture->clipRange.w = room + 4;
    }
    if (activeWarContent) activeWarContent->SetHeight(height);
}

void ClanWarTab::FrameStep() {
    // The flag is cleared before anything is decided, so a change leads to one rebuild or one
    // refresh and not one in every later frame.
    const bool changed = std::exchange(statusChanged, false);
    // The contest question is put when the war changes and otherwise only once the summed frame
    // time passes 1, so that a contest starting without any war event is still noticed.
    const bool checkIsDue = (reloadCheckTimer += Time::Delta()) > 1;
    if (checkIsDue) reloadCheckTimer = 0;
    if ((changed || checkIsDue) && CheckReloadRequired()) {
        // A rebuild takes the place of the refresh, as the contents about to be replaced need no
        // update.
        SideBarBase::FindAndRefreshWarTab(node(), kRebuildDelay);
    } else if (changed) {
        RefreshContents();
    }
}

// The answer rests on the contest helper alone; the war's status is only written to the log, with
// NotInWar standing in when there is no clan.
bool ClanWarTab::CheckReloadRequired() const {
    if (!ContestHelper::ShouldUseContestSideBar()) return false;
    Logger::Debug("CheckReloadRequired " + EnumText(clan ? clan->ClanWar->Status : ClanWarStatusTO::NotInWar));
    return true;
}

void ClanWarTab::DeclareWarClicked() {
    // If a contest wants the side bar the click does nothing here, and the rebuild is left to
    // FrameStep. Otherwise the tab is populated again after a declaration, with the player's
    // current clan rather than the one shown before.
    if (!CheckReloadRequired()) DeclareWar(Guarded(this, [this] { Repopulate(); }));
}

void ClanWarTab::TerritoryWarsInfoClicked() { GameManager::Triggers()->ShowPrompt("territoryWarsSlide"); }

void ClanWarTab::LoWRankingClicked() {
    // Checked at the moment of the click, so a button left visible after the tournament has ended
    // opens nothing.
    if (ClanTournamentHelper::HasActiveLegendsOfWarTournament())
        LeaderboardPanel::Show({}, LeaderboardSelection::ClanTournament);
}

}  // namespace bramble
