#pragma once

#include "clans/Clan.h"
#include "economy/ResourceTypes.h"
#include "platform/scene/Component.h"
#include "proto/content/Wars.pb.h"
#include "social/screens/ISideBarTabContents.h"
#include "ui/UiFwd.h"

namespace bramble {

/// How full the war chest is, and how many weapons that would buy.
class SideBarWarchestTab : public Component, public ISideBarTabContents {
public:
    static void Describe(ComponentType<SideBarWarchestTab>& type);
    /// Says how many of a resource's weapons the chest pays for, and gives the cheapest, if there is any.
    static const WarWeaponTemplate* UpdateCurrencyLabel(const Ref<LabelWidget>& label, ResourceTypes resource,
                                                        bool warActive);

    /// It redraws every frame.
    void RefreshContents() override {}
    void SetHeight(int height);

    ClanPtr Clan;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void UpdateResources(bool warActive);
    void UpdateButton(bool warActive);
    void WarchestClicked();
    void InfoClicked();

    Ref<Node> bottomMarker, PremiumHolder, NoPremiumHolder;
    Ref<ClipPanel> ClippingPanel;
    Ref<CurrencyBarSymbol> SolidBar, LiquidBar, PremiumBar;
    Ref<SimpleButtonSymbol> DonateButton;
    Ref<LabelWidget> HeaderLabel, DescLabel, SolidLabel, LiquidLabel, PremiumLabel;
    Ref<UIImageWithPathSymbol> Image;
};

/// Shows the third weapon in the chest's explanation only when berries can buy it.
class WarchestTutorialPrompt : public Component {
public:
    static void Describe(ComponentType<WarchestTutorialPrompt>& type);

protected:
    void Start() override;

private:
    Ref<Node> NoFarFlag, FarFlag;
};

}  // namespace bramble
