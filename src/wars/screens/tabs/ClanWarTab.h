#pragma once

#include "clans/Clan.h"
#include "platform/scene/Component.h"
#include "proto/messages/Wars.pb.h"
#include "social/screens/ISideBarTabContents.h"
#include "ui/UiFwd.h"
#include "wars/ClanWar.h"
#include "wars/WarInfoProvider.h"

namespace bramble {

class ClanWarActiveTabContent;

/// What a war would win.
class NoClanWarTab : public Component {
public:
    static void Describe(ComponentType<NoClanWarTab>& type);

    void Populate(const ClanWar* war, const Clan* clan);

private:
    Ref<LabelWidget> headerLabel, descLabel, winLabel, valueLabel, valueLabel2;
    Ref<SpriteWidget> ResourceSprite, ResourceSprite2;
    Ref<SimpleButtonSymbol> button;
};

class WaitingForRivalsTab : public Component {
public:
    static void Describe(ComponentType<WaitingForRivalsTab>& type);

    void Populate();

private:
    Ref<LabelWidget> headerLabel, descLabel;
};

/// The side bar's war tab: an invitation to declare, the wait for rivals, or the board of the running war.
class ClanWarTab : public Component, public ISideBarTabContents {
public:
    static void Describe(ComponentType<ClanWarTab>& type);
    /// Asks all that must be asked first. `onDeclared` runs when a declaration has been sent.
    static void DeclareWar(std::function<void()> onDeclared);

    void Populate(ClanPtr shown);
    void Repopulate();
    void RefreshContents() override;
    void SetHeight(int height);

protected:
    void FrameStep() override;

private:
    void ShowWar(const ClanWar& war, const IWarInfoProvider& provider);
    void EnsureActiveContent(const IWarInfoProvider& provider);
    void DrawNoWarPicture(const IWarInfoProvider& provider);
    std::string Statistics() const;
    /// A contest wants the side bar.
    bool CheckReloadRequired() const;
    void DeclareWarClicked();
    void TerritoryWarsInfoClicked();
    void LoWRankingClicked();

    Ref<Node> ActiveWarTabHolder, WarStatsHolder, bottomMarker, TerritoryWarInfoHolder, LoWGrid;
    Ref<NoClanWarTab> noWarPanel;
    Ref<WaitingForRivalsTab> waitingPanel;
    Ref<ClipPanel> noWarPicture;
    Ref<UIImageWithPathSymbol> noWarImage;
    Ref<SimpleButtonSymbol> DeclareWarButton;
    Ref<LabelWidget> WarWinsLabel;
    Ref<GridLayout> TopGrid;

    ClanPtr clan;
    Ref<ClanWarActiveTabContent> activeWarContent;
    /// The view asset of `activeWarContent`, which is made anew only when another is wanted.
    std::string activeWarAsset;
    float reloadCheckTimer = 0;
    int heightSet = 0;
    bool statusChanged = false;
};

}  // namespace bramble
