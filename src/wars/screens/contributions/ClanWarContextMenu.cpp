/*
 * Shows a small menu with a clan's top contributors and the ways on to its full ranking and its
 * profile. AddToRootUI opens it and hands over the clan, Start either shows the members at once or
 * loads them first, and ShowContent fills the rows. A load can outlast the menu, so the request is
 * registered under the menu's own pointer and cancelled when the menu is destroyed.
 */
#include "wars/screens/contributions/ClanWarContextMenu.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "clans/ClanHandler.h"
#include "clans/screens/ClanScreenSupport.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/details/ContextMenus.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "foundation/NumberFormat.h"
#include "profile/UserProfile.h"
#include "proto/messages/Kinds.pb.h"
#include "ui/Ui.h"
#include "ui/root/GameUiPanel.h"
#include "wars/screens/contributions/WarContributionLeaderboardPanel.h"

namespace bramble {
namespace {

// The age in seconds up to which a member list that is already loaded is good enough to show
// without another request.
constexpr int kMembersFreshSeconds = 10;

}  // namespace

BRAMBLE_COMPONENT(WarContributionContextRow);

void WarContributionContextRow::Describe(ComponentType<WarContributionContextRow>& type) {
    type.Field("PositionLabel", &WarContributionContextRow::PositionLabel);
    type.Field("NameLabel", &WarContributionContextRow::NameLabel);
    type.Field("PointsLabel", &WarContributionContextRow::PointsLabel);
    type.Field("SelfHighlightColor", &WarContributionContextRow::SelfHighlightColor);
}

void WarContributionContextRow::Set(int position, const std::string& name, int points, bool isPlayer) {
    UIUtils::SetText(PositionLabel, std::to_string(position));
    UIUtils::SetText(NameLabel, name);
    UIUtils::SetText(PointsLabel, NumberFormat::Grouped(points));
    // The colour is set for the player and not taken back by a later call, so a row filled again
    // for someone else would keep the highlight.
    if (!isPlayer) return;
    for (const auto& label : {PositionLabel, NameLabel, PointsLabel}) UIUtils::SetColor(label, SelfHighlightColor);
}

BRAMBLE_COMPONENT(ClanWarContextMenu);

void ClanWarContextMenu::Describe(ComponentType<ClanWarContextMenu>& type) {
    type.Field("LoadingSpanner", &ClanWarContextMenu::LoadingSpanner);
    type.Field("ContentHolder", &ClanWarContextMenu::ContentHolder);
    type.Field("TopContributionRows", &ClanWarContextMenu::TopContributionRows);
    type.Handler("ViewContribution", &ClanWarContextMenu::ViewContribution);
    type.Handler("ViewProfile", &ClanWarContextMenu::ViewProfile);
    type.Handler("Close", &ClanWarContextMenu::close);
}

ClanWarContextMenu* ClanWarContextMenu::AddToRootUI(Vector3 position, ClanPtr clan, bool showRewards) {
    auto* menu = OpenMenu<ClanWarContextMenu>("UI/sidebar/war/ClanWarContextInfo", position);
    if (!menu) return nullptr;
    // Start gives up when there is no clan, so this has to happen before Start runs.
    menu->clan = std::move(clan);
    menu->ShowRewards = showRewards;
    return menu;
}

void ClanWarContextMenu::RemoveInstance() { CloseOpenMenu<ClanWarContextMenu>(); }

void ClanWarContextMenu::close() { DismissMenu(*this); }

void ClanWarContextMenu::Start() {
    if (!clan) return;
    BringMenuForward(node());
    // The menu gives way as soon as another panel is shown.
    RootUI::OnPanelShown().Add(this, [this](GameUiPanel&) { close(); });
    // The player's own clan is shown without loading, however old its data is; another clan needs
    // a recent member list.
    if (IsPlayersClan(clan->GetId()) || clan->LoadedMembers(kMembersFreshSeconds)) return ShowContent();
    // A true result means the menu closes before anything is requested.
    if (FeatureEnabledRequirment::CheckAndShowDialog(Features::CLAN_WAR_CONTRIBUTION)) return close();
    UIUtils::SetActiveIfExists(LoadingSpanner, true);
    UIUtils::SetActiveIfExists(ContentHolder, false);
    clan->LoadDetails(this, Guarded(this, [this](const ClanPtr& loaded) {
                          // If loading fails, the clan handed over at the start is kept and shown
                          // with what it has.
                          if (loaded) clan = loaded;
                          ShowContent();
                      }));
}

void ClanWarContextMenu::WhenDestroyed() {
    // Uses the same key as LoadDetails in Start; without this call the clan would keep a callback
    // for a menu that is gone.
    if (clan) clan->CancelLoadDetailCallback(this);
}

// The last row is kept for the player, wherever they stand below the others.
void ClanWarContextMenu::ShowContent() {
    UIUtils::SetActiveIfExists(LoadingSpanner, false);
    UIUtils::SetActiveIfExists(ContentHolder, true);
    const Clan::Members& members = WarContributionLeaderboardPanel::RankMembers(*clan);
    // For a player who is not among the members the search ends at the end of the list, so own
    // equals the member count and the last row stays hidden.
    const auto own = std::ranges::find(members, clan->FindMember(GameManager::profile()->clide)) - members.begin();
    const auto last = std::ssize(TopContributionRows) - 1;
    for (std::ptrdiff_t row = 0; row <= last; ++row) {
        const auto index = row < last ? row : own;
        // With four rows and the player in seventh place, the rows show places 1, 2, 3 and 7. In
        // second place own is 1, which is below the last row's 3, so that row is hidden and the
        // player isn't listed twice. The second test hides rows that a small clan can't fill.
        const bool shown = index >= row && index < std::ssize(members);
        UIUtils::SetActiveIfExists(TopContributionRows[row], shown);
        if (shown)
            TopContributionRows[row]->Set(static_cast<int>(index) + 1, members[index]->username,
                                          members[index]->contributionPoints, index == own);
    }
}

void ClanWarContextMenu::ViewContribution() {
    // Prefers the clan object that ClanHandler knows under this id and falls back to the menu's
    // own.
    const ClanPtr known = ClanHandler::GetInstance().FindClan(clan->GetId());
    WarContributionLeaderboardPanel::Show(known ? known : clan, ShowRewards, 0);
    close();
}

void ClanWarContextMenu::ViewProfile() {
    ClanDetails::AddToRootUIWithClan(clan, ClanJoinType::ClanWarLeaderboard);
    close();
}

}  // namespace bramble
