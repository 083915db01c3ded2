/*
 * Builds the rows of a branch and the perk buttons inside them. A row creates its buttons and
 * hands each one the dialog; a button reports clicks to the dialog and learns of selections and
 * upgrades from the dialog's events. A button's look comes from the perk's level and its tier's
 * lock, read again on each UpdateState.
 */
#include "army/screens/perks/PerkBranchRows.h"

#include "army/perks/PerkTreeDefinition.h"
#include "army/perks/PersonalPerkUtils.h"
#include "army/screens/perks/PerkBranchDialog.h"
#include "foundation/StringUtils.h"
#include "platform/render/ParticleEmitter.h"
#include "ui/Ui.h"

namespace bramble {

void PlayPerkEffect(const Ref<Node>& effect) {
    if (!effect) return;
    // The node may still be active from an earlier purchase, so each emitter is restarted
    // explicitly instead of relying on activation.
    effect->SetActive(true);
    for (auto* emitter : effect->GetAllInChildren<ParticleEmitter>()) emitter->Restart();
}

BRAMBLE_COMPONENT(PerkBranchRowSkillButton);

void PerkBranchRowSkillButton::Describe(ComponentType<PerkBranchRowSkillButton>& type) {
    type.Field("Image", &PerkBranchRowSkillButton::Image);
    type.Field("LockedHolder", &PerkBranchRowSkillButton::LockedHolder);
    type.Field("SelectionHolder", &PerkBranchRowSkillButton::SelectionHolder);
    type.Field("PerkLevelIcon", &PerkBranchRowSkillButton::PerkLevelIcon);
    type.Field("UpgradeParticleSystem", &PerkBranchRowSkillButton::UpgradeParticleSystem);
    type.Field("PerkLevelSprite", &PerkBranchRowSkillButton::PerkLevelSprite);
    type.Field("PerkLevelLabel", &PerkBranchRowSkillButton::PerkLevelLabel);
    type.Field("PerkLevelSpriteName", &PerkBranchRowSkillButton::PerkLevelSpriteName);
    type.Field("PerkLevelMaxSpriteName", &PerkBranchRowSkillButton::PerkLevelMaxSpriteName);
    type.Handler("OnClick", &PerkBranchRowSkillButton::OnClick);
}

void PerkBranchRowSkillButton::Init(PerkBranchDialog& owner, const PerkDefinition& perk) {
    dialog = owner;
    perkDef = &perk;
    node().name = perk.Name;
    Image->SetPath(perk.ImagePath);
    UpdateState();
    // Perks are matched by address, which works because the dialog passes on the same definition
    // objects that the buttons were given. A selection reaches every button, so one turns its
    // highlight on and the others turn theirs off.
    owner.OnSelectPerk.Add(
        this, [this](const PerkDefinition& selected) { SelectionHolder->SetActive(&selected == perkDef); });
    owner.OnPerkUpgraded.Add(this, [this](const PerkDefinition& upgraded) {
        if (&upgraded == perkDef) PlayPerkEffect(UpgradeParticleSystem);
    });
}

void PerkBranchRowSkillButton::UpdateState() {
    const int level = PersonalPerkUtils::GetCurrentLevelOfPerkByType(perkDef->Name);
    const int maxLevel = PersonalPerkUtils::FindMaxLevelOfPerkTypeType(perkDef->Name);
    const bool locked = perkDef->TierDef->IsLocked();
    if (level > 0) {
        Image->RemoveBlackAndWhite();
        // The max sprite needs both the top level and an unlocked tier: with a maximum of 5, level
        // 5 gets it, but level 5 in a locked tier keeps the ordinary one.
        UIUtils::SetSprite(PerkLevelSprite, level < maxLevel || locked ? PerkLevelSpriteName : PerkLevelMaxSpriteName);
        PerkLevelLabel->text = std::to_string(level);
    } else {
        Image->ApplyBlackAndWhite();
    }
    LockedHolder->SetActive(locked);
    PerkLevelIcon->SetActive(level > 0);
    // Clears the highlight without asking what is selected, so a refresh has to select again
    // afterwards, as UpdatePerkStates does.
    SelectionHolder->SetActive(false);
}

void PerkBranchRowSkillButton::OnClick() {
    if (dialog) dialog->SelectSkill(perkDef);
}

BRAMBLE_COMPONENT(PerkBranchSkillRow);

void PerkBranchSkillRow::Describe(ComponentType<PerkBranchSkillRow>& type) {
    type.Field("UnlockParticleSystem", &PerkBranchSkillRow::UnlockParticleSystem);
    type.Field("Grid", &PerkBranchSkillRow::Grid);
    type.Field("SkillButtonViewAsset", &PerkBranchSkillRow::SkillButtonViewAsset);
    type.Field("Tier", &PerkBranchSkillRow::Tier);
    type.Field("Label", &PerkBranchSkillRow::Label);
    type.Field("BackgroundLight", &PerkBranchSkillRow::BackgroundLight);
    type.Field("BackgroundDark", &PerkBranchSkillRow::BackgroundDark);
}

void PerkBranchSkillRow::Init(PerkBranchDialog& dialog, const PerkTierDefinition& tier, int index) {
    constexpr int kButtonsInRow = 3;
    tierDef = &tier;
    UIUtils::SetKey(Tier, "PerksBranchTier");
    // Padded to two digits, so row 1 reads "01". Odd rows get the dark background and even rows
    // the light one.
    UIUtils::SetText(Label, StringUtils::PrefixZeroes(index, 2));
    UIUtils::SetActiveIfExists(BackgroundLight, index % 2 == 0);
    UIUtils::SetActiveIfExists(BackgroundDark, index % 2 != 0);
    int made = 0;
    for (const PerkDefinition& perk : tier.Perks) {
        // Counts before adding, so the third perk passes and a fourth ends the loop.
        if (++made > kButtonsInRow) break;
        UIUtils::AddChild<PerkBranchRowSkillButton>(Grid, SkillButtonViewAsset)->Init(dialog, perk);
    }
    Grid->Reposition();
}

}  // namespace bramble
