#pragma once

#include <optional>
#include "foundation/Event.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

struct HeroTemplate;

/// A troop or hero as an icon with its count, level and variation.
class TroopDisplaySymbol : public SymbolDefinition {
public:
    /// Absent for the player's own troops; empty for donated ones whose giver is not named.
    using Donator = std::optional<std::string>;

    static void Describe(ComponentType<TroopDisplaySymbol>& type);

    virtual void SetTroop(const TroopTemplate* troop, int count, const Donator& donator = {});
    void SetCount(int count, const Donator& donator = {});
    void SetHero(const HeroTemplate* hero);
    void SetVariation(const EntityVariationTemplateWrapper* shown);
    void SetToDonatedTroopIcon() { ShowSpecialIcon("BrambleUICharactersArt.Donated_S"); }
    void SetToBonusTroopIcon() { ShowSpecialIcon("BrambleUICharactersArt.Camp_S"); }
    void HideTexts();
    /// For good: another troop needs another symbol.
    void Lock();
    void OnClick();
    void InfoClick();
    void UpdateTroopHead();

    Ref<ItemPortraitSymbol> troopHead;
    Ref<LabelWidget> nameLabel;
    Ref<SimpleLabelSymbol> levelLabel;
    Ref<LabelWidget> countLabel;
    Event<TroopDisplaySymbol&> OnClicked;
    const TroopTemplate* template_ = nullptr;
    Ref<SpriteWidget> Background, BackgroundLocked;
    Ref<UIImageWithPathSymbol> VariantIcon;
    Ref<Node> VariantHolder, ResearchHolder;
    bool isLocked = false;
    bool isBonusOrDonated = false;
    const EntityVariationTemplateWrapper* variation = nullptr;

protected:
    void WhenCreated() override;

private:
    void ShowSpecialIcon(const std::string& path);

    bool hasSetTroopHead = false;
};

}  // namespace bramble
