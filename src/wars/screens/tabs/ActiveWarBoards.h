#pragma once

#include "clans/Clan.h"
#include "platform/scene/Component.h"
#include "platform/widgets/HitBox.h"
#include "ui/UiFwd.h"
#include "wars/screens/tabs/RivalSymbols.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {

/// The board that the war tab shows while a war runs.
class ClanWarActiveTabContent : public Component {
public:
    static void Describe(ComponentType<ClanWarActiveTabContent>& type);

    virtual void Populate(ClanPtr shown);
    virtual void SetHeight(int) {}

protected:
    void FrameStep() override;

    ClanPtr clan;
    Ref<UIDraggablePanel> draggablePanel;
    Ref<HitBox> dragArea;

private:
    Ref<LabelWidget> timeLabel;
    Ref<Node> DefaultHeader;
    Ref<UIImageWithPathSymbol> CustomHeaderImage;
};

/// A classic war: the clans by war points, under the prize of each place.
class ClanWarActiveTab : public ClanWarActiveTabContent {
public:
    static void Describe(ComponentType<ClanWarActiveTab>& type);

    void Populate(ClanPtr shown) override;
    void SetHeight(int height) override;

private:
    std::vector<Ref<ClanWarLeaderboardSymbol>> leaderboardItems;
    std::vector<Ref<ClanWarDividerSymbol>> leaderboardDividers;
};

/// A conquest: the clans by territory points, and the way to the map.
class ClanTerritoryWarActiveTab : public ClanWarActiveTabContent {
public:
    static void Describe(ComponentType<ClanTerritoryWarActiveTab>& type);

    void Populate(ClanPtr shown) override;
    void SetHeight(int height) override;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void Redraw(const TerritoryState& state);
    void OnMapClicked();
    void OnInfoClicked();

    Ref<LabelWidget> TerritoriesLeftLbl;
    std::vector<Ref<TerritorySideBarClanSymbol>> LeaderboardItems;
    Ref<Node> ShownInCanvas, ShownInTerritoryMap, topMarker, bottomMarker;
    Ref<TerritoryState> watched;
    bool invalidated = true;
};

}  // namespace bramble
