#pragma once

#include "platform/scene/Component.h"
#include "ui/UiFwd.h"
#include "wars/WarPlacingUtils.h"

namespace bramble {

class LegendsOfWarInfoPanel;

/// The player's energy and the clan's territory points, for the village's HUD.
class TerritoryWarsInfoPanel : public Component {
public:
    static void Describe(ComponentType<TerritoryWarsInfoPanel>& type);
    static bool IsTerritoryWar();
    /// Empty when no energy is on its way.
    static std::string TimeUntilEnergyText();

protected:
    void FrameStep() override;

private:
    void UpdateSpirit();
    void UpdateTerritoryPoints();

    Ref<LabelWidget> SpiritLabel, TerritoryPointsLabel, EnergyCountLabel;
};

/// Shows whichever of three panels matters most at the moment.
class TournamentInfoPanel : public Component {
public:
    static void Describe(ComponentType<TournamentInfoPanel>& type);
    static bool ShouldShowClanWarPanel();

    bool ShouldShowTerritoryWarsPanel() const;
    bool ShouldShowLegendsOfWarPanel() const;

protected:
    void FrameStep() override;

private:
    Ref<Node> clanWarPanel;
    Ref<LegendsOfWarInfoPanel> legendsPanel;
    Ref<TerritoryWarsInfoPanel> territoryPanel;
};

/// Writes the clan's place on the bar beside it, whose icon turns gold while the clan leads a conquest.
class TerritoryWarTrophyIcon : public Component {
public:
    static void Describe(ComponentType<TerritoryWarTrophyIcon>& type);
    static std::optional<ClanWarPosition> GetPlaceInWar();
    static std::string GetLangKeyForCurrentPosition();

protected:
    void Start() override;
    void FrameStep() override;

private:
    std::string GetExpectedWarShieldIconName() const;
    void Update();

    std::string FirstPlaceTerritoryWarShieldIconName = "Icon_Trophy_Gold";
    float UpdateShieldIconDurationInSeconds = 60;
    Ref<CurrencyBarSymbol> shieldDisplaySymbol;
    std::string existingShieldIconName;
    float lastUpdateTime = 0;
};

}  // namespace bramble
