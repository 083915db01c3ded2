#pragma once

#include "clans/Clan.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "economy/ResourceTypes.h"
#include "proto/state/ClanWars.pb.h"
#include "ui/UiFwd.h"
#include "ui/symbols/SymbolDefinition.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {

/// The ends of a classic war's score bars: 500 and -100, or further out to take in every clan.
struct WarScoreCaps {
    explicit WarScoreCaps(const std::vector<ClanWarRivalTO>& rivals);

    int plus = 500;
    int negative = -100;
};

/// One icon for each resource, of which one shows.
class PrizeIconsSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<PrizeIconsSymbol>& type);

    void UpdateRewardType(ResourceTypes resource);

private:
    Ref<Node> onyxIcon, diamondIcon, essenceIcon, jadeIcon, goldIcon;
};

/// A place of the classic board, and its prize.
class ClanWarDividerSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<ClanWarDividerSymbol>& type);

    /// `index` counts from 0.
    void SetPlace(int index, int honour);
    void UpdateRewardType(ResourceTypes resource);

private:
    Ref<LabelWidget> header, winsText, winsQty;
    Ref<Node> winnings;
    Ref<PrizeIconsSymbol> prizeIcons;
};

/// A clan's row on a war board, whose button opens its contributors.
class WarBoardRow : public SymbolDefinition {
public:
    static void Describe(ComponentType<WarBoardRow>& type);

protected:
    void ShowClan(const ClanWarRivalTO& rival);

    Ref<ProgressBarViewComp> progressBar;

private:
    void OnMoreClicked();

    Ref<LabelWidget> nameLabel;
    Ref<ClanFlagSymbol> flag;
    Ref<Node> ContextPosition;
    ClanPtr clan;
};

class ClanWarLeaderboardSymbol : public WarBoardRow {
public:
    void SetRival(const ClanWarRivalTO& rival, int plusCap, int negCap);
};

class TerritorySideBarClanSymbol : public WarBoardRow {
public:
    static void Describe(ComponentType<TerritorySideBarClanSymbol>& type);

    void SetRival(const ClanWarRivalTO& rival, int progress, int maxPoints, int index, int castleLevel);

private:
    Ref<LabelWidget> PositionLabel, rewardLabel;
    Ref<Node> rewardHolder;
};

/// A clan's share of the map, for the HUD and the result panel.
class ClanTerritoryProgressSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<ClanTerritoryProgressSymbol>& type);

    void SetRival(const TerritoryState& state, const ClanWarRivalTO& rival, int maxPoints);
    void SetRival(const ClanWarRivalTO& rival, int maxPoints, int progress, const TerritoryState* state);

private:
    Ref<ProgressBarViewComp> progressBar;
    Ref<LabelWidget> nameLabel;
    Ref<ClanFlagSymbol> flag;
    std::string rivalId;
};

/// A row with one bar for points won and another for points lost.
class WarRivalSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<WarRivalSymbol>& type);

    void SetRival(const ClanWarRivalTO& rival, int plusCap, int negCap);

private:
    Ref<ProgressBarViewComp> positiveBar, negativeBar;
    Ref<LabelWidget> nameLabel;
};

}  // namespace bramble
