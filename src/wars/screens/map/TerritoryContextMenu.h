#pragma once

#include "clans/Clan.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "platform/scene/Component.h"
#include "ui/UiFwd.h"
#include "ui/symbols/SymbolDefinition.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {

class TerritoryNodeUI;

/// One clan's progress on a territory. The player's own sees numbers, the others only how far they have got.
class TerritoryContestedClanSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<TerritoryContestedClanSymbol>& type);

    /// Hidden without a record.
    void SetClan(const TerritoryNodeClan* clanNode, const TerritoryNode& territory);

private:
    Ref<ClanFlagSymbol> ClanFlag;
    Ref<LabelWidget> ClanName, PointsGained;
    Ref<SliderWidget> ProgressBar;
    Ref<ProgressBarViewComp> ProgressBarView;
    bool UseText = false;
};

class TerritoryContextOwned : public Component {
public:
    static void Describe(ComponentType<TerritoryContextOwned>& type);

    void SetOwner(Clan& clan);

private:
    Ref<LabelWidget> ClanNameLabel;
    Ref<ClanFlagSymbol> ClanFlag;
};

/// A state of the menu that names the first weapon on the territory.
class TerritoryContextWeaponLine : public Component {
public:
    static void Describe(ComponentType<TerritoryContextWeaponLine>& type);

protected:
    void FillInWeaponInfoForNode(const TerritoryNode& territory);

private:
    Ref<LabelWidget> weaponLabel, clanLabel;
    Ref<Node> weaponContainer;
};

class TerritoryContextContested : public TerritoryContextWeaponLine {
public:
    static void Describe(ComponentType<TerritoryContextContested>& type);

    void SetContested(const TerritoryNode& territory);

private:
    std::vector<Ref<TerritoryContestedClanSymbol>> Slots;
};

class TerritoryContextUncontested : public TerritoryContextWeaponLine {
public:
    static void Describe(ComponentType<TerritoryContextUncontested>& type);

    void SetUncontested(const TerritoryNode& territory);

private:
    Ref<Node> regular, winNode;
};

/// The selected territory, and what can be done to it.
class TerritoryContextMenu : public Component {
public:
    static void Describe(ComponentType<TerritoryContextMenu>& type);

    /// Null hides it.
    void Show(const TerritoryNodeUI* nodeUI);
    void Close() { Show(nullptr); }

    Event<> OnClose;

private:
    void Redraw();
    void ShowState();
    /// Empty when the territory can be attacked.
    std::string ReasonNotToAttack() const;
    void UpdateTacticsButton();
    void OnBattleClicked();
    void OnTacticsClick();

    Ref<LabelWidget> TitleLbl, WPNeededLbl, ConquestPointsAvailable;
    Ref<Node> WPNeededContainer;
    Ref<TerritoryContextOwned> OwnedState;
    Ref<TerritoryContextContested> ContestedState;
    Ref<TerritoryContextUncontested> UncontestedState;
    Ref<SimpleButtonSymbol> BattleButton, TacticsButton;
    std::shared_ptr<TerritoryNode> territory;
};

}  // namespace bramble
