#pragma once

#include "clans/Clan.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class ClanFlagSymbol;
class ItemPortraitSymbol;
class PlayerLevelSymbol;
struct BaseResp;
struct PlayerStateTO;

/// A player's card: what its two panels share.
class ProfileCardPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<ProfileCardPanel>& type);

protected:
    void ShowCard(const UserProfile& profile, int castleLevel, const std::string& name);

    Ref<LabelWidget> PlayerName;

private:
    void ShowProgress(const UserProfile& profile);
    void ShowClan(const UserProfile& profile);

    Ref<ItemPortraitSymbol> Castle;
    Ref<LabelWidget> MemberTime, LastPlayed, HonourLabel, XpLabel;
    Ref<PlayerLevelSymbol> PlayerLevel;
    Ref<ClanFlagSymbol> ClanFlag;
    Ref<LabelWidget> ClanName, ClanMembership;
    Ref<Node> ClanCard;
};

/// For a profile that the client holds: the player's own, or that of the village being visited.
class ProfilePanel : public ProfileCardPanel {
public:
    static void Describe(ComponentType<ProfilePanel>& type);
    /// Null while the feature is off.
    static ProfilePanel* Show(UserProfile* profile);

    /// Null closes the panel.
    void Populate(UserProfile* profile);

private:
    void ClanClicked();

    ClanPtr clan;
};

/// For any player, whom it first asks the server about.
class ProfilePanelWithLoad : public ProfileCardPanel {
public:
    static void Describe(ComponentType<ProfilePanelWithLoad>& type);
    /// Null while the feature is off.
    static ProfilePanelWithLoad* Show(const std::string& clide);

    void SetClide(const std::string& id) { clide = id; }
    void Close() override;

    std::function<void()> onClosed;

protected:
    void Start() override { LoadProfile(); }

private:
    void LoadProfile();
    void OnLoaded(const BaseResp& response);
    void OnLoadFailed(const BaseResp& response);
    void PopulateProfile(const PlayerStateTO& state);

    std::string clide;
    Ref<Node> loadedData, loadingSpinner;
};

}  // namespace bramble
