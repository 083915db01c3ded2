#pragma once

#include "clans/Clan.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "platform/scene/Component.h"
#include "proto/content/Wars.pb.h"
#include "ui/UiFwd.h"
#include "ui/root/GameUiPanel.h"
#include "ui/symbols/SymbolDefinition.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {

/// One weapon on offer.
class TacticsSlot : public Component {
public:
    static void Describe(ComponentType<TacticsSlot>& type);

    void Set(const WarWeaponTemplate& weapon);

private:
    Ref<CurrencyButtonSymbol> Button;
    Ref<SimpleButtonSymbol> DisabledButton;
    Ref<LabelWidget> WeaponName, WeaponDesc;
    Ref<UIImageWithPathSymbol> WeaponImage;
};

/// Buys a weapon for a territory out of the war chest, beside a close view of it.
class TacticsPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<TacticsPanel>& type);
    /// Copies, since the content can be replaced while it is open.
    using Weapons = std::array<std::optional<WarWeaponTemplate>, 3>;

    static TacticsPanel* Show(Weapons weapons, std::shared_ptr<TerritoryNode> territory);

    bool ShouldHideBackground() const override { return true; }
    void Close() override;

protected:
    void Start() override;

private:
    void Weapon1Clicked() { WeaponClicked(0); }
    void Weapon2Clicked() { WeaponClicked(1); }
    void Weapon3Clicked() { WeaponClicked(2); }
    void WeaponClicked(std::size_t slot);
    void PurchaseWeapon(const WarWeaponTemplate& weapon);
    void Place(const WarWeaponTemplate& weapon);
    void InfoClick();

    Ref<LabelWidget> TacticsDesc, Heading;
    Ref<CurrencyBarSymbol> SolidBar, LiquidBar, PremiumBar;
    std::vector<Ref<TacticsSlot>> slots;

    Weapons weapons;
    std::shared_ptr<TerritoryNode> territory;
    float prevZoom = 0;
    bool onRight = true;
};

/// A weapon and the clan that placed it.
class WarWeaponSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<WarWeaponSymbol>& type);

    void Set(const WarWeaponTemplate* weapon, const ClanPtr& clan);

private:
    Ref<LabelWidget> Label;
    Ref<UIImageWithPathSymbol> Image;
    Ref<ClanFlagSymbol> Owner;
};

}  // namespace bramble
