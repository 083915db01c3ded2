/*
 * Fills and opens the popup that announces an entity, a homeland, diamonds, a currency or a
 * contest reward. The static functions go through Open, which stores the closing action, and then
 * set the labels and preview for their kind. What the info button can tell depends on two members:
 * selectedTemplate, set for entities, and cost, set for diamonds and currency. Close runs the
 * stored action and then closes the panel.
 */
#include "economy/screens/EntityUnlockedPopup.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "contests/screens/ContestRewardViews.h"
#include "economy/ResourceTypesUtil.h"
#include "hud/info/BuildingInfoPanel.h"
#include "hud/info/TroopInfoPanel.h"
#include "platform/system/Sound.h"
#include "services/device/BrambleDevice.h"
#include "ui/Ui.h"
#include "ui/symbols/UIDynamicTexture.h"

namespace bramble {

BRAMBLE_COMPONENT(EntityUnlockedPopup);

void EntityUnlockedPopup::Describe(ComponentType<EntityUnlockedPopup>& type) {
    type.Field("headerLabel", &EntityUnlockedPopup::headerLabel);
    type.Field("itemNameLabel", &EntityUnlockedPopup::itemNameLabel);
    type.Field("itemDetailsLabel", &EntityUnlockedPopup::itemDetailsLabel);
    type.Field("itemLockLabel", &EntityUnlockedPopup::itemLockLabel);
    type.Field("button", &EntityUnlockedPopup::button);
    type.Field("preview", &EntityUnlockedPopup::preview);
    type.Field("InfoButton", &EntityUnlockedPopup::InfoButton);
    type.Field("StructureScale", &EntityUnlockedPopup::StructureScale);
    type.Field("StructureOffset", &EntityUnlockedPopup::StructureOffset);
    type.Handler("InfoClick", &EntityUnlockedPopup::InfoClick);
}

// The action is stored only if a popup opens; otherwise it is discarded without running, and
// callers must expect null.
EntityUnlockedPopup* EntityUnlockedPopup::Open(Action onClose) {
    auto* popup = RootUI::Open<EntityUnlockedPopup>("UI/EntityUnlockedPopup");
    if (popup) popup->closeCallback = std::move(onClose);
    return popup;
}

EntityUnlockedPopup* EntityUnlockedPopup::Show(const std::string& unlockToken, Action onClose, bool justUnlocked) {
    // A token that unlocks nothing gives a null template, which the overload below answers with
    // null.
    return Show(GameManager::gameConfig()->FindTemplateUnlockedByToken(unlockToken), std::move(onClose), justUnlocked);
}

EntityUnlockedPopup* EntityUnlockedPopup::Show(const EntityTemplate* shown, Action onClose, bool justUnlocked) {
    EntityUnlockedPopup* popup = shown ? Open(std::move(onClose)) : nullptr;
    if (popup) popup->SetTemplate(*shown, justUnlocked);
    return popup;
}

EntityUnlockedPopup* EntityUnlockedPopup::ShowHomeland(const HomelandTemplate& homeland, Action onClose,
                                                       bool justUnlocked) {
    EntityUnlockedPopup* popup = Open(std::move(onClose));
    if (!popup) return nullptr;
    const std::string name = Lang::GetString(homeland.name);
    // The first argument serves as the header's key and as the stem of the details key: unlocked,
    // the details come from "UnlockPopupHomelandDetailsUnlocked". The name fills the {name} value
    // in these texts.
    popup->SetTexts("UnlockPopupHomeland", name, justUnlocked ? "HomelandUnlockedHeader" : "HomelandLockedHeader",
                    justUnlocked, {{"name", name}});
    UIUtils::SetImage(popup->preview, homeland.smallImage);
    // There is no more to tell of a homeland.
    UIUtils::SetActiveIfExists(popup->InfoButton, false);
    return popup;
}

EntityUnlockedPopup* EntityUnlockedPopup::ShowDiamonds(int amount, Action onClose, bool justUnlocked) {
    EntityUnlockedPopup* popup = Open(std::move(onClose));
    if (!popup) return nullptr;
    // Kept beyond this call because InfoClick explains the resource from it.
    popup->cost = Cost(amount, ResourceTypes::Premium);
    popup->SetTexts("UnlockPopupDiamonds", popup->cost->GetLocalString(),
                    justUnlocked ? "DiamondUnlockedHeader" : "DiamondLockedHeader", justUnlocked,
                    {{"diamonds", std::to_string(amount)}});
    UIUtils::SetImage(popup->preview, "jpgs/misc/diamond");
    return popup;
}

EntityUnlockedPopup* EntityUnlockedPopup::ShowCurrency(const ContestRewardTemplate& reward, Action onClose,
                                                       bool justUnlocked) {
    EntityUnlockedPopup* popup = Open(std::move(onClose));
    if (!popup) return nullptr;
    // The reward names its resource as a string, which is turned into the type here, so that the
    // amount's text and the explanation both come from one Cost.
    popup->cost = Cost(reward.rewardQuantity, ResourceTypesUtil::ResourceFromString(reward.rewardObject));
    const std::string amount = popup->cost->GetLocalString();
    popup->SetTexts("UnlockPopupResource", amount, justUnlocked ? "ResourceUnlockedHeader" : "DiamondLockedHeader",
                    justUnlocked, {{"resource", amount}});
    PopulateImageForReward(*popup->preview, reward);
    // Hidden for a resource without an explanation, by the same test that InfoClick makes.
    UIUtils::SetActiveIfExists(popup->InfoButton, ResourceTypesUtil::HasExplanationText(popup->cost->resource));
    return popup;
}

// The last parameter is ignored: the texts are the reward's own keys, whether or not it has been
// gained.
EntityUnlockedPopup* EntityUnlockedPopup::ShowContestReward(const ContestRewardTemplate* reward, Action onClose, bool) {
    constexpr int pictureSize = 250;
    EntityUnlockedPopup* popup = reward ? Open(std::move(onClose)) : nullptr;
    if (!popup) return nullptr;
    UIUtils::SetKey(popup->itemNameLabel, reward->rewardNameKey);
    UIUtils::SetKey(popup->itemDetailsLabel, reward->rewardDescKey);
    popup->preview->Width = popup->preview->Height = pictureSize;
    popup->preview->SetPath(reward->rewardImage);
    // Neither selectedTemplate nor cost is set here, so a click would have nothing to show.
    UIUtils::SetActiveIfExists(popup->InfoButton, false);
    return popup;
}

void EntityUnlockedPopup::SetTexts(const std::string& headerKey, const std::string& name, const char* lockKey,
                                   bool justUnlocked, const Replacements& values) {
    UIUtils::SetKey(headerLabel, headerKey, values);
    UIUtils::SetText(itemNameLabel, name);
    UIUtils::SetKey(itemDetailsLabel, headerKey + (justUnlocked ? "DetailsUnlocked" : "DetailsLocked"), values);
    UIUtils::SetKey(itemLockLabel, lockKey, values);
}

void EntityUnlockedPopup::SetTemplate(const EntityTemplate& shown, bool justUnlocked) {
    const auto* troop = dynamic_cast<const TroopTemplate*>(&shown);
    // Only the address is kept, for InfoClick, so the template must outlive the popup.
    selectedTemplate = &shown;
    UIUtils::SetKey(headerLabel, troop ? "UnlockPopupTroop" : "UnlockPopupBuilding");
    UIUtils::SetText(itemNameLabel, shown.GetLocalName());
    // Until it is unlocked, the locked header stands in for the description as well as in the lock
    // line.
    UIUtils::SetText(itemDetailsLabel, justUnlocked ? shown.GetLocalDesc() : Lang::GetString("ItemLockedHeader"));
    UIUtils::SetKey(itemLockLabel, justUnlocked ? "ItemUnlockedHeader" : "ItemLockedHeader");
    // A template that is neither a troop nor a building gets the building header and no preview.
    if (troop) {
        preview->SetTroopTemplate(troop);
    } else if (const auto* building = dynamic_cast<const BuildingTemplate*>(&shown)) {
        PreviewBuilding(*building);
    }
}

// Renders the building at a smaller size on a slow device and adjusts for it. With the default
// scale 1 and offset 120, a slow device uses size 128, scale 2 and a shift of 60; others use 512,
// 1 and 120. Scale and shift build on the node's current values, so calling this twice on one
// popup would apply them twice.
void EntityUnlockedPopup::PreviewBuilding(const BuildingTemplate& building) {
    const bool slow = BrambleDevice::IsLowPerformance();
    preview->SetStructureTemplate(&building, nullptr, slow ? 128 : 512);
    preview->node().SetLocalScale(preview->node().LocalScale() * (slow ? 2 * StructureScale : StructureScale));
    // Read after SetStructureTemplate, which is given the size to render; without a texture the
    // shift is left out.
    if (const auto& render = preview->InternalTexture2d) {
        render->node().SetLocalY(render->node().LocalPosition().y + (slow ? StructureOffset / 2 : StructureOffset));
    }
    preview->ApplyAlphaClipShader();
}

void EntityUnlockedPopup::SetStrings(const std::string& name, const std::string& details) {
    UIUtils::SetText(itemNameLabel, name);
    UIUtils::SetText(itemDetailsLabel, details);
    // The lock line was written for the template's own texts, which these strings replace.
    UIUtils::SetText(itemLockLabel, "");
}

void EntityUnlockedPopup::SetButtonText(const std::string& text) {
    if (button) button->SetText(text);
}

void EntityUnlockedPopup::Start() { Sound::Get().PostEvent("entity_unlocked"); }

void EntityUnlockedPopup::InfoClick() {
    // A dynamic_cast of a null pointer gives null, so a popup without a template falls through to
    // the cost. With no cost either, the click does nothing.
    if (const auto* troop = dynamic_cast<const TroopTemplate*>(selectedTemplate)) {
        TroopInfoPanel::CreateWithoutUpgradeOrVariationSwitch(*troop, nullptr);
    } else if (const auto* building = dynamic_cast<const BuildingTemplate*>(selectedTemplate)) {
        BuildingInfoPanel::Create(*building);
    } else if (cost && ResourceTypesUtil::HasExplanationText(cost->resource)) {
        BasicDialog::Show(ResourceTypesUtil::GetExplanationText(cost->resource));
    }
}

void EntityUnlockedPopup::Close() {
    // The action is taken out of the member before it runs, so a second Close, even one made from
    // within the action, finds it empty and cannot run it again.
    if (const Action action = std::exchange(closeCallback, {})) action();
    ClosablePanel::Close();
}

}  // namespace bramble
