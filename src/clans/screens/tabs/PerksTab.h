#pragma once

#include "army/perks/ClanLevelBenefitDesc.h"
#include "clans/Clan.h"
#include "social/screens/ISideBarTabContents.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class ChildLayout;
class ItemPortraitSymbol;
class ProgressBarViewComp;
class UIDraggablePanel;

using ClanBenefit = std::shared_ptr<const IClanLevelBenefitDesc>;

/// The perks tab of the side bar: the clan's level, and what each level brings.
class PerksTab : public Component, public ISideBarTabContents {
public:
    static void Describe(ComponentType<PerksTab>& type);
    /// By level, and perks before buildings.
    static std::vector<ClanBenefit> GetAllPerks();

    void Populate(ClanPtr shown);
    void RefreshContents() override { RefreshPerks(); }
    void SetHeight(int height);

protected:
    void FrameStep() override;

private:
    void RefreshPerks();
    void RebuildList(const std::vector<ClanBenefit>& benefits);
    void PopulateNextLevel();

    ClanPtr clan;
    int lastXp = 0;

    Ref<ChildLayout> table;
    Ref<UIDraggablePanel> draggablePanel;
    Ref<LabelWidget> headerLabel, levelLabel, nextLevelLabel, xpLabel;
    Ref<ProgressBarViewComp> xpBar;
};

class PerkItem : public Component {
public:
    static void Describe(ComponentType<PerkItem>& type);

    void Populate(ClanBenefit benefit, bool alternateBackground);
    void UpdateStatus(bool unlocked, bool isNext);
    /// -1 without a benefit.
    int GetLevel() const { return perk ? perk->GetLevel() : -1; }

private:
    void ShowPicture();
    void ButtonClicked();

    ClanBenefit perk;

    /// Exactly one is shown.
    Ref<Node> complete, next, locked;
    Ref<LabelWidget> nameLabel, unlockedLabel;
    Ref<SimpleLabelSymbol> perkLevelSymbol;
    Ref<UIImageWithPathSymbol> spritePlaceholder;
    Ref<ItemPortraitSymbol> portrait;
    Ref<Node> infoSpawnPoint;
};

/// The bubble that explains a perk. Opening one closes the last.
class PerkContextInfo : public GameUiPanel {
public:
    static void Describe(ComponentType<PerkContextInfo>& type);
    /// At a point of the UI's world.
    static PerkContextInfo* AddToRootUI(Vector3 position, const IClanLevelBenefitDesc& benefit);
    static void RemoveInstance();

    void close();

private:
    Ref<LabelWidget> header, desc;
};

}  // namespace bramble
