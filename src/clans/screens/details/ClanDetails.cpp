/*
 * Shows one clan with its figures and ranked members, and lets the player join, leave, report it
 * or edit its settings. AddToRootUIWithClan stores the clan, and Start then either shows it or has
 * its details loaded first; both ways end in Refresh, which rewrites the labels and rebuilds the
 * rows. The flag playerIsMember decides what the two buttons say, and FrameStep keeps it in step
 * with the player's real clan. Each row hands its member menu's result back to the panel, which
 * refreshes after a change to the members.
 */
#include "clans/screens/details/ClanDetails.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "clans/ClanHandler.h"
#include "clans/ClanReporter.h"
#include "clans/ClanRequests.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/details/ClanSearchAnalyticsUtils.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "clans/screens/settings/ClanSettingsPanel.h"
#include "config/GameConfig.h"
#include "foundation/Clock.h"
#include "profile/UserProfile.h"
#include "social/screens/UserContextPopupHandle.h"
#include "social/screens/reports/ReportScreen.h"
#include "ui/Ui.h"
#include "ui/symbols/MoreInfoButtonSymbol.h"

namespace bramble {
namespace {

// Holding the flag for this long exports the clan's figures.
constexpr double kReportHoldMinSeconds = 2;
constexpr double kReportHoldMaxSeconds = 5;

bool IsOn(FeatureFlags feature) { return GameManager::gameConfig()->FeatureEnabled(feature); }

}  // namespace

BRAMBLE_COMPONENT(ClanDetails);

void ClanDetails::Describe(ComponentType<ClanDetails>& type) {
    type.Field("clanTable", &ClanDetails::clanTable);
    type.Field("heading", &ClanDetails::heading);
    type.Field("clanLevel", &ClanDetails::clanLevel);
    type.Field("clanDescription", &ClanDetails::clanDescription);
    type.Field("numMembers", &ClanDetails::numMembers);
    type.Field("clanHonor", &ClanDetails::clanHonor);
    type.Field("openCloseLabel", &ClanDetails::openCloseLabel);
    type.Field("WarWinsLabel", &ClanDetails::WarWinsLabel);
    type.Field("WarStreaksLabel", &ClanDetails::WarStreaksLabel);
    type.Field("joinLeaveButton", &ClanDetails::joinLeaveButton);
    type.Field("settingsOrReportButton", &ClanDetails::settingsOrReportButton);
    type.Field("ClanFlag", &ClanDetails::ClanFlag);
    type.Field("loadingSpinner", &ClanDetails::loadingSpinner);
    type.Handler("joinClicked", &ClanDetails::joinClicked);
    type.Handler("OnReportClicked", &ClanDetails::OnReportClicked);
    type.Handler("OnFlagPressed", &ClanDetails::OnFlagPressed);
    type.Handler("OnFlagReleased", &ClanDetails::OnFlagReleased);
}

ClanDetails* ClanDetails::AddToRootUIWithClan(ClanPtr clan, ClanJoinType joinType) {
    // Without a clan no panel opens and the caller gets null. The fields set below must be in
    // place before Start reads them.
    auto* panel = clan ? RootUI::Open<ClanDetails>("UI/ClanDetailsPanel") : nullptr;
    if (!panel) return nullptr;
    panel->clan = std::move(clan);
    panel->joinType = joinType;
    return panel;
}

void ClanDetails::WhenEnabled() { clanTable->Reposition(); }

void ClanDetails::Start() {
    // A panel that was opened without going through AddToRootUIWithClan still gets something to
    // show.
    if (!clan) clan = GetClan::GenerateFakeClan();
    ClanSearchAnalyticsUtils::ViewedClanProfile(clan->GetId());
    playerIsMember = IsViewingMyClan();
    UpdateButtons();
    // A clan that already has members is shown as it stands. An empty list means that the details
    // have not been loaded, so only the name and the spinner appear until they arrive.
    if (!clan->GetMembers().empty()) return OnFetchClanSuccess(clan);
    UIUtils::SetText(heading, clan->GetName());
    UIUtils::SetActiveIfExists(loadingSpinner, true);
    clan->LoadDetails(this, [this](const ClanPtr& loaded) { OnFetchClanSuccess(loaded); });
}

// The player may join or leave elsewhere, in the settings for one, while this stays open.
void ClanDetails::FrameStep() {
    // The flag holds the membership that the buttons were last set for, so they are rewritten only
    // on a frame where it flips. After a join that is all that happens; after a leave the list is
    // redrawn too.
    if (playerIsMember == IsViewingMyClan()) return;
    playerIsMember = !playerIsMember;
    UpdateButtons();
    if (playerIsMember) return;
    // The list may be a copy of the clan, which did not hear of the leaving.
    clan->Leave(*GameManager::profile());
    Refresh();
}

void ClanDetails::WhenDestroyed() {
    // The callback given to LoadDetails holds a bare pointer to this panel, without Guarded.
    // Unless it is cancelled here, details that arrive late would be delivered to a panel that is
    // gone.
    if (clan) clan->CancelLoadDetailCallback(this);
    ClanMemberContextMenu::RemoveInstance();
}

bool ClanDetails::IsViewingMyClan() const { return clan && IsPlayersClan(clan->GetId()); }

void ClanDetails::OnFetchClanSuccess(ClanPtr loaded) {
    UIUtils::SetActiveIfExists(loadingSpinner, false);
    SetClanDetal(std::move(loaded));
}

// The loaded clan replaces the one the panel was opened with, and the buttons act on it from then
// on.
void ClanDetails::SetClanDetal(ClanPtr shown) {
    clan = std::move(shown);
    Refresh();
}

void ClanDetails::Refresh() {
    if (!clan) return;
    UIUtils::SetText(clanLevel, std::to_string(clan->Level));
    UIUtils::SetText(clanHonor, std::to_string(clan->GetClanHonourPoints()));
    UIUtils::SetText(heading, clan->GetName());
    UIUtils::SetText(clanDescription, clan->ClanSettings->clanDescription);
    UIUtils::SetText(openCloseLabel, clan->GetClanTypeLocalised());
    UIUtils::SetText(WarWinsLabel, Clan::GetWarWinTotalString(clan->WarsWon, clan->WarsFought));
    UIUtils::SetText(WarStreaksLabel, Clan::GetWarStreakString(clan->WarStreak, clan->WarBestStreak));
    UIUtils::SetText(numMembers, fmt::format("{} / {}", clan->GetMembers().size(), MaxMembersPerClan()));
    if (ClanFlag) ClanFlag->SetClan(clan);
    ListMembers();
}

void ClanDetails::ListMembers() {
    UIUtils::RemoveAllChildren(clanTable);
    // A copy, so that sorting does not disturb the clan's own order.
    Clan::Members members = clan->GetMembers();
    // Highest honour first. The stable sort leaves members with equal honour in the clan's order,
    // so rows do not swap places between refreshes.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a->honourPoints > b->honourPoints; });
    const ClanMemberContextClosed onAction = Guarded(
        this, [this](ClanMemberContextAction action, const ClanMemberPtr&) { memberDetailActionCallback(action); });
    int rank = 0;
    for (const ClanMemberPtr& member : members) {
        auto* row = UIUtils::AddChild<ClanDetailsMemberItem>(clanTable, "UI/ClanDetailsItem");
        // Ranks count up from 1 without sharing: honours of 500, 500 and 300 get 1, 2 and 3. The
        // same number picks the row's stripe.
        row->Populate(++rank, *member, clan, onAction);
        row->SetListIndex(rank);
    }
    clanTable->sorted = true;
    clanTable->Reposition();
}

void ClanDetails::memberDetailActionCallback(ClanMemberContextAction action) {
    using enum ClanMemberContextAction;
    // Only these actions change what the list shows. The others leave the rows and the scroll
    // position alone.
    if (action == Kick || action == Promote || action == Demote) Refresh();
}

void ClanDetails::UpdateButtons() {
    joinLeaveButton->SetText(playerIsMember ? "CDLeave" : "CDJoin", true);
    settingsOrReportButton->SetText(playerIsMember ? "CDSettings" : "REPORT", true);
    // Reporting is open to anyone outside the clan. Inside it, the settings button works for
    // members whose role is not None, and for the rest only while the feature that shows settings
    // to all members is on.
    settingsOrReportButton->SetEnabled(!playerIsMember || GameManager::profile()->GetClanRole() != ClanRoleTO::None ||
                                       IsOn(FeatureFlags::AllianceSettingsShownToAllMembers));
}

void ClanDetails::joinClicked() {
    // Membership is looked up at the click rather than taken from playerIsMember, which may be a
    // frame old.
    if (!IsViewingMyClan()) {
        return ClanHandler::GetInstance().RequestJoinClanWithConfirmation(
            clan, Guarded(this, [this] { OnJoinConfirm(); }), joinType);
    }
    BasicDialog::ShowRedContinue(Lang::GetString("LeaveClan"), Lang::GetString("JoinClanYesButton"),
                                 Lang::GetString("JoinClanNoButton"), Guarded(this, [this](bool confirmed) {
                                     if (confirmed) ClanHandler::GetInstance().LeaveClan(clan->GetId());
                                     // Either answer closes the panel; only a yes leaves the clan.
                                     Close();
                                 }));
}

void ClanDetails::OnJoinConfirm() {
    // OnJoined is called before Close, so a listener to both hears of the join first and the
    // closing second.
    if (OnJoined) OnJoined();
    Close();
}

void ClanDetails::OnReportClicked() {
    if (IsViewingMyClan()) {
        // The panel may be showing a copy, and the settings must land on the clan that everybody else holds.
        // Every member gets the editor; it tells one who may not change a thing so in place of the save button.
        ClanSettingsPanel::Show(PlayersClan());
        return;
    }
    ReportScreen::Show(clan->GetId(), clan->GetName(), true, -1);
}

void ClanDetails::OnFlagPressed() { flagPressTime = Clock::UtcNow(); }

void ClanDetails::OnFlagReleased() {
    // Reading the press time also resets it to the minimum date. A release without a press then
    // measures as centuries, which is over the upper limit, and does nothing.
    const double held = (Clock::UtcNow() - std::exchange(flagPressTime, DateTime::MinValue())).TotalSeconds();
    // A hold of 3 seconds passes, while 1 or 6 seconds does not; the limits themselves count as
    // inside. The export is also kept to the player's own clan, to advanced users and to the time
    // while its feature is on.
    if (held < kReportHoldMinSeconds || held > kReportHoldMaxSeconds || !IsViewingMyClan()) return;
    if (!GameManager::profile()->IsAdvancedUser() || !IsOn(FeatureFlags::AllianceDataReporter)) return;
    // The clipboard gets tabs and the mail gets commas, both made from the clan as this panel
    // holds it.
    ClanReporter::CopyClipboard(clan.get(), ClanReporter::Format::Tab);
    ClanReporter::Email(clan.get(), ClanReporter::Format::CSV);
}

void ClanDetails::Close() {
    if (onClosed) onClosed();
    node().Destroy();
}

BRAMBLE_COMPONENT(ClanDetailsMemberItem);

void ClanDetailsMemberItem::Describe(ComponentType<ClanDetailsMemberItem>& type) {
    type.Field("lblName", &ClanDetailsMemberItem::lblName);
    type.Field("honour", &ClanDetailsMemberItem::honour);
    type.Field("clanTitle", &ClanDetailsMemberItem::clanTitle);
    type.Field("dontedTroops", &ClanDetailsMemberItem::dontedTroops);
    type.Field("rank", &ClanDetailsMemberItem::rank);
    type.Field("skillPoints", &ClanDetailsMemberItem::skillPoints);
    type.Field("level", &ClanDetailsMemberItem::level);
    type.Field("skillPointsSprite", &ClanDetailsMemberItem::skillPointsSprite);
    type.Field("skillPointsGreySprite", &ClanDetailsMemberItem::skillPointsGreySprite);
    type.Field("ownRowMark", &ClanDetailsMemberItem::ownRowMark);
    type.Field("button", &ClanDetailsMemberItem::button);
}

void ClanDetailsMemberItem::Populate(int position, const ClanMember& member, ClanPtr clan,
                                     ClanMemberContextClosed callback) {
    // The zeros make the order of the names as text match the order of the ranks: item0000002
    // comes before item0000010, where item10 would come before item2.
    node().name = fmt::format("item{:07}", position);
    UIUtils::SetText(lblName, member.username);
    UIUtils::SetText(honour, std::to_string(member.honourPoints));
    UIUtils::SetText(clanTitle, member.GetClanRoleName());
    UIUtils::SetText(rank, std::to_string(position));
    UIUtils::SetText(dontedTroops, std::to_string(member.troopsDonated));
    // The mark depends on the clide, since usernames may be alike.
    UIUtils::SetActiveIfExists(ownRowMark, member.clide == GameManager::instance().clide);
    SkillPoints(member);
    if (level) level->SetXpLevel(member.level);

    button->SetClan(std::move(clan));
    button->SetClide(member.clide);
    button->popupHandle().leftAligned = true;
    // The panel's callback is handed to the popup, so the choice made in a member's menu reaches
    // ClanDetails without passing through the row.
    button->popupHandle().onMemberMenuClosed = std::move(callback);
}

// With the feature on, 12 points show the number and the coloured sprite, and -5 shows the number
// and the grey one. Zero shows the grey sprite with no number. With the feature off, the label is
// blank and both sprites are hidden.
void ClanDetailsMemberItem::SkillPoints(const ClanMember& member) {
    const bool shown = IsOn(FeatureFlags::AllianceLeaderboardSkillPoints);
    UIUtils::SetLabel(skillPoints, shown && member.skillPoints != 0 ? std::to_string(member.skillPoints) : "");
    UIUtils::SetActiveIfExists(skillPointsSprite, shown && member.skillPoints > 0);
    UIUtils::SetActiveIfExists(skillPointsGreySprite, shown && member.skillPoints <= 0);
}

void ClanDetailsMemberItem::SetListIndex(int index) { StripeRow(node(), index); }

}  // namespace bramble
