/*
 * Shows a player's card in two ways that share ShowCard. ProfilePanel fills the card at once from
 * a profile it is handed. ProfilePanelWithLoad sends a request for a clide, shows a spinner
 * meanwhile, and builds a temporary profile from the answer. Both Show methods open nothing while
 * the ProfilePanel feature is off, so callers must expect null. A failed load ends in a dialog and
 * a closed panel.
 */
#include "clans/screens/ProfilePanel.h"

#include "app/GameManager.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "net/GetProfileCommand.h"
#include "profile/PlayerAniversaryUtils.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseReq.pb.h"
#include "triggers/conditions/MacroCondition.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"

namespace bramble {
namespace {

constexpr char kCastleType[] = "castle";

bool ProfilesEnabled() { return GameManager::gameConfig()->FeatureEnabled(FeatureFlags::ProfilePanel); }

// The text `key` with the whole days since `time`; `key` + "Today" while they are fewer than `minDays`.
std::string DaysSinceText(const std::string& key, DateTime time, int minDays) {
    // Part days are cut off before the comparison. With `minDays` at 2, a login 1.9 days ago
    // counts as 1 and reads as today, while 2.5 days reads as 2. A time slightly ahead of the
    // server's clock gives zero or less and also reads as today.
    const double days = std::trunc((ServerTime::Now() - time).TotalDays());
    if (days < minDays) return Lang::GetString(key + "Today");
    return Lang::GetString(key, {{"time", DateUtils::CreateFriendlyTimeSpanString(TimeSpan::FromDays(days))}});
}

// Takes the first building whose template is a castle. Buildings whose template the config does
// not know are passed over, and a state without a world or a castle counts as level 1.
int CastleLevelIn(const PlayerStateTO& state) {
    for (const BuildingTO& building : state.world.OrDefault().buildings) {
        const EntityTemplate* found = GameManager::gameConfig()->FindEntityTemplateForId(building.refID);
        if (found && found->type == kCastleType) return found->level();
    }
    return 1;
}

}  // namespace

BRAMBLE_COMPONENT(ProfileCardPanel);

void ProfileCardPanel::Describe(ComponentType<ProfileCardPanel>& type) {
    type.Field("Castle", &ProfileCardPanel::Castle);
    type.Field("PlayerName", &ProfileCardPanel::PlayerName);
    type.Field("MemberTime", &ProfileCardPanel::MemberTime);
    type.Field("LastPlayed", &ProfileCardPanel::LastPlayed);
    type.Field("HonourLabel", &ProfileCardPanel::HonourLabel);
    type.Field("XpLabel", &ProfileCardPanel::XpLabel);
    type.Field("PlayerLevel", &ProfileCardPanel::PlayerLevel);
    type.Field("ClanFlag", &ProfileCardPanel::ClanFlag);
    type.Field("ClanName", &ProfileCardPanel::ClanName);
    type.Field("ClanMembership", &ProfileCardPanel::ClanMembership);
    type.Field("ClanCard", &ProfileCardPanel::ClanCard);
}

void ProfileCardPanel::ShowCard(const UserProfile& profile, int castleLevel, const std::string& name) {
    if (Castle)
        Castle->SetTemplate(
            GameManager::gameConfig()->FindBuildingTemplateByTypeAndLevelAndMode(kCastleType, castleLevel, 0));
    UIUtils::SetText(PlayerName, name);
    // The threshold is 1 day here but 2 for the last login, so yesterday's login still reads as
    // today.
    UIUtils::SetText(MemberTime, DaysSinceText("PlayerSince", profile.GetCreationTime(), 1));
    UIUtils::SetText(LastPlayed, DaysSinceText("LastPlayed", DateTime::FromUnixMs(profile.lastLoginTime), 2));
    ShowProgress(profile);
    ShowClan(profile);
}

void ProfileCardPanel::ShowProgress(const UserProfile& profile) {
    UIUtils::SetText(HonourLabel, std::to_string(profile.honour));
    const XPLevel* next = profile.Level().GetNextXPLevel();
    // At the top level there is no next level, and nothing is missing. With 500 XP required and
    // 420 earned, the label asks for 80; at zero or below it is left blank.
    const int missing = next ? next->xpRequired - profile.Level().XP : 0;
    UIUtils::SetLabel(XpLabel, missing > 0 ? Lang::GetString("NextLevelIn", {{"xp", std::to_string(missing)}}) : "");
    if (PlayerLevel) PlayerLevel->SetXpLevel(profile.Level().Level);
}

void ProfileCardPanel::ShowClan(const UserProfile& profile) {
    // The whole clan card is hidden for a player without a clan, so the fields below may keep
    // their old contents.
    UIUtils::SetActiveIfExists(ClanCard, profile.clan != nullptr);
    if (!profile.clan) return;
    if (ClanFlag) ClanFlag->SetClan(profile.clan);
    UIUtils::SetText(ClanName, profile.clan->GetName());
    UIUtils::SetText(ClanMembership, DaysSinceText("MemberSince", profile.GetClanJoinTime(), 1));
}

BRAMBLE_COMPONENT(ProfilePanel);

void ProfilePanel::Describe(ComponentType<ProfilePanel>& type) {
    type.Handler("ClanClicked", &ProfilePanel::ClanClicked);
}

ProfilePanel* ProfilePanel::Show(UserProfile* profile) {
    auto* panel = ProfilesEnabled() ? RootUI::Open<ProfilePanel>("UI/ProfilePanel") : nullptr;
    if (panel) panel->Populate(profile);
    return panel;
}

// The profile pointer is not kept. Only the clan is held, shared, so that a later click on it does
// not depend on the profile still being there.
void ProfilePanel::Populate(UserProfile* profile) {
    if (!profile) return Close();
    clan = profile->clan;
    const bool unnamed = MacroCondition::TestMultiLineMacro(profile, "nameNotSet");
    ShowCard(*profile, profile->GetCommandCenterLevel(),
             unnamed ? Lang::GetString("UnnamedVillage")
                     : PlayerAniversaryUtils::GetUserNameWithAniversaryColours(*profile));
}

void ProfilePanel::ClanClicked() {
    // Does nothing for a player without a clan.
    if (clan) ClanDetails::AddToRootUIWithClan(clan, ClanJoinType::Profile);
}

BRAMBLE_COMPONENT(ProfilePanelWithLoad);

void ProfilePanelWithLoad::Describe(ComponentType<ProfilePanelWithLoad>& type) {
    type.Field("loadedData", &ProfilePanelWithLoad::loadedData);
    type.Field("loadingSpinner", &ProfilePanelWithLoad::loadingSpinner);
}

ProfilePanelWithLoad* ProfilePanelWithLoad::Show(const std::string& clide) {
    auto* panel = ProfilesEnabled() ? RootUI::Open<ProfilePanelWithLoad>("UI/ProfilePanelLoaded") : nullptr;
    // The clide has to be in place before Start runs, because Start sends the request with it.
    if (panel) panel->SetClide(clide);
    return panel;
}

// The name is blanked and the loaded part hidden first, so nothing from the view asset shows as if
// it were the player's. Both handlers are tied to the panel by Guarded, as the player may close it
// before the answer comes.
void ProfilePanelWithLoad::LoadProfile() {
    UIUtils::SetText(PlayerName, "");
    UIUtils::SetActiveIfExists(loadingSpinner, true);
    UIUtils::SetActiveIfExists(loadedData, false);
    std::make_shared<GetProfileCommand>(clide)->Send(
        Guarded(this, [this](const BaseResp& response) { OnLoaded(response); }),
        Guarded(this, [this](const BaseResp& response) { OnLoadFailed(response); }));
    Logger::InfoCh(LogChannels::Comms, "Requested profile for clide " + clide);
}

void ProfilePanelWithLoad::OnLoaded(const BaseResp& response) {
    const PlayerStateTO& state = response.respGetProfile.OrDefault().playerState.OrDefault();
    // An answer can succeed and still hold no profile. It is treated as a failure, since there
    // would be nothing to put on the card.
    if (!state.profile) return OnLoadFailed(response);
    Logger::InfoCh(LogChannels::Login, "Loaded profile clide=" + clide);
    UIUtils::SetActiveIfExists(loadingSpinner, false);
    UIUtils::SetActiveIfExists(loadedData, true);
    PopulateProfile(state);
}

// Closing goes through Close, so onClosed is called after a failed load just as after the player
// closes the panel.
void ProfilePanelWithLoad::OnLoadFailed(const BaseResp& response) {
    Logger::Error(ErrorCodeDetails(static_cast<int>(response.status)),
                  "Failed to load profile clide=" + clide + " message=" + response.errorMessage);
    UIUtils::SetActiveIfExists(loadingSpinner, false);
    BasicDialog::Show(Lang::GetString("PROFILE_PANEL_LOAD_ERROR"));
    Close();
}

void ProfilePanelWithLoad::PopulateProfile(const PlayerStateTO& state) {
    // Detached, so that a glance at a stranger does not overwrite the clans that we know.
    const auto profile = std::make_shared<UserProfile>();
    profile->PopulateFromTransferObject(state, true);
    // The castle's level comes from the buildings in the answer, whereas ProfilePanel asks the
    // profile for it.
    ShowCard(*profile, CastleLevelIn(state), PlayerAniversaryUtils::GetUserNameWithAniversaryColours(*profile));
}

void ProfilePanelWithLoad::Close() {
    // The callback runs while the panel still exists; the node is destroyed only afterwards.
    if (onClosed) onClosed();
    node().Destroy();
}

}  // namespace bramble
