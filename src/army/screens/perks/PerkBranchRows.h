/*
 * Declares the two component levels under a branch dialog, a row for a tier and a button for a
 * perk, plus the effect helper that both the dialog and the buttons use. Init has to come first on
 * both components, since it sets the definition pointers that are later read without a check.
 */
#pragma once

#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class PerkBranchDialog;
struct PerkDefinition;
struct PerkTierDefinition;

/// Shows and replays the particles on and below a node, if there is one.
void PlayPerkEffect(const Ref<Node>& effect);

class PerkBranchRowSkillButton : public Component {
public:
    static void Describe(ComponentType<PerkBranchRowSkillButton>& type);

    void Init(PerkBranchDialog& owner, const PerkDefinition& perk);
    void UpdateState();
    void OnClick();

private:
    Ref<UIImageWithPathSymbol> Image;
    Ref<Node> LockedHolder, SelectionHolder, PerkLevelIcon, UpgradeParticleSystem;
    Ref<SpriteWidget> PerkLevelSprite;
    Ref<LabelWidget> PerkLevelLabel;
    std::string PerkLevelSpriteName, PerkLevelMaxSpriteName;

    Ref<PerkBranchDialog> dialog;
    const PerkDefinition* perkDef = nullptr;
};

/// One tier of a branch.
class PerkBranchSkillRow : public Component {
public:
    static void Describe(ComponentType<PerkBranchSkillRow>& type);

    /// `index` counts from 1.
    void Init(PerkBranchDialog& dialog, const PerkTierDefinition& tier, int index);

    // Public because the dialog compares the tier's requirement with the points spent to decide
    // whether to play UnlockParticleSystem.
    const PerkTierDefinition* tierDef = nullptr;
    Ref<Node> UnlockParticleSystem;

private:
    Ref<GridLayout> Grid;
    std::string SkillButtonViewAsset;
    Ref<LabelWidget> Tier, Label;
    Ref<Node> BackgroundLight, BackgroundDark;
};

}  // namespace bramble
