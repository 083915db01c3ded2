/*
 * Shows the collectable groups as tabs, the chosen group's items in slots, its reward, and a
 * button that searches for more. Start fills the tabs and settles the first choice; a tab click
 * then goes to SetGroup, which refills the slots, the reward and the battle button from the
 * profile. The choice is kept as a pointer shared by the reward, battle and claim steps, so it is
 * set before they run. A claim places the building first and runs its command only when that
 * worked.
 */
#include "economy/screens/CollectionsPanel.h"

#include "app/GameManager.h"
#include "battle/BattleCostAlgorithm.h"
#include "battle/BattleHelper.h"
#include "battle/screens/NextBattleButton.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "economy/shop/ShopCommands.h"
#include "economy/shop/UserCollectables.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "ui/symbols/ItemPortraitSymbol.h"
#include "ui/widgets/SmallWidgets.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

// Calls `fill(part, entry)` for as many places as there are entries, and hides the other places.
template <class Part, class Entry, class Fill>
void FillPlaces(const std::vector<Ref<WidgetViewAssetPlaceholder>>& places, const std::vector<Entry>& entries,
                Fill fill) {
    // With 6 places and 4 entries, places 0 to 3 are filled and 4 and 5 are hidden. With 4 places
    // and 6 entries, the last two entries are not shown.
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i]->node().SetActive(i < entries.size());
        if (i >= entries.size()) continue;
        // The next line reads Child, so the placeholder has to be initialised first.
        places[i]->EnsureInit();
        fill(*places[i]->Child->template Get<Part>(), entries[i]);
    }
}

}  // namespace

BRAMBLE_COMPONENT(CollectionGroupTab);

void CollectionGroupTab::Describe(ComponentType<CollectionGroupTab>& type) {
    type.Field("label", &CollectionGroupTab::label);
    type.Field("tick", &CollectionGroupTab::tick);
    type.Field("selectedFace", &CollectionGroupTab::selectedFace);
    type.Handler("OnTabClicked", &CollectionGroupTab::OnTabClicked);
}

// Keeps the address of the group for the click handler and for the panel's test of which tab is
// selected, so the group must outlive the tab.
void CollectionGroupTab::SetGroup(const CollectableGroup& group) {
    Group = &group;
    const int owned = GameManager::profile()->GetQuantityOfCollectablesOwnedFromGroup(group);
    UIUtils::SetText(
        label, fmt::format("({}/{}) {}", owned, group.collectables.size(), GameConfigHelper::GetLocalName(group)));
    // Owning 3 of 5 gives "(3/5)" and no tick; 5 of 5 shows it.
    UIUtils::SetActiveIfExists(tick, owned >= std::ssize(group.collectables));
}

void CollectionGroupTab::SetSelected(bool selected) { UIUtils::SetActiveIfExists(selectedFace, selected); }

BRAMBLE_COMPONENT(CollectionItemSlot);

void CollectionItemSlot::Describe(ComponentType<CollectionItemSlot>& type) {
    type.Field("label", &CollectionItemSlot::label);
    type.Field("checkmark", &CollectionItemSlot::checkmark);
    type.Field("CollectableImage", &CollectionItemSlot::CollectableImage);
}

void CollectionItemSlot::SetCollectable(const Collectable& collectable) {
    UIUtils::SetText(label, GameConfigHelper::GetLocalName(&collectable));
    UIUtils::SetActiveIfExists(checkmark, GameManager::profile()->Collectables().OwnsCollectable(collectable));
    if (!collectable.sprite.empty()) CollectableImage->ChangeSpriteUsingPath(collectable.sprite);
}

BRAMBLE_COMPONENT(CollectionsPanel);

void CollectionsPanel::Describe(ComponentType<CollectionsPanel>& type) {
    type.Field("GroupTabPlaceholders", &CollectionsPanel::GroupTabPlaceholders);
    type.Field("CollectablePlaceholders", &CollectionsPanel::CollectablePlaceholders);
    type.Field("ClaimButton", &CollectionsPanel::ClaimButton);
    type.Field("battleButton", &CollectionsPanel::battleButton);
    type.Field("topLabel", &CollectionsPanel::topLabel);
    type.Field("rewardLabel", &CollectionsPanel::rewardLabel);
    type.Field("rewardInfoLabel", &CollectionsPanel::rewardInfoLabel);
    type.Field("rewardSymbol", &CollectionsPanel::rewardSymbol);
    type.Handler("OnBattleClicked", &CollectionsPanel::OnBattleClicked);
    type.Handler("OnClaimClicked", &CollectionsPanel::OnClaimClicked);
}

CollectionsPanel* CollectionsPanel::AddToRootUI() { return RootUI::Queue<CollectionsPanel>("UI/CollectionsPanel"); }

void CollectionsPanel::Start() {
    const std::vector<CollectableGroup>& groups = GameManager::gameConfig()->collectableGroups();
    FillPlaces<CollectionGroupTab>(GroupTabPlaceholders, groups, [this](auto& tab, const CollectableGroup& listed) {
        tab.SetGroup(listed);
        // Group was set one line up, before a click can arrive, so it can be dereferenced.
        tab.OnClicked = [this](const CollectionGroupTab& clicked) { SetGroup(*clicked.Group); };
        tabs.emplace_back(tab);
    });
    // From here on the string overload looks an id up instead of storing it, so this has to come
    // before the call below.
    started = true;
    SetGroup(startGroup);
    // Reached without a choice when the stored id named no group. With no groups at all, group
    // stays null and the click handlers return early.
    if (!group && !groups.empty()) SetGroup(groups.front());
    UIUtils::SetKey(topLabel, "collections_intro");
}

void CollectionsPanel::SetGroup(const std::string& groupId) {
    if (!started) {
        // Until Start has filled the tabs the id is only remembered; the last one given wins.
        startGroup = groupId;
    } else if (const CollectableGroup* found = GameManager::gameConfig()->GetCollectableGroupById(groupId)) {
        SetGroup(*found);
    }
}

void CollectionsPanel::SetGroup(const CollectableGroup& chosen) {
    const UserProfile& player = *GameManager::profile();
    // ShowReward reads this member, so it is set before that call.
    group = &chosen;
    FillPlaces<CollectionItemSlot>(CollectablePlaceholders, chosen.collectables,
                                   std::mem_fn(&CollectionItemSlot::SetCollectable));
    ShowReward(player);

    const bool searching =
        player.GetQuantityOfCollectablesOwnedFromGroup(chosen) != UserCollectables::QUANTITY_COLLECTABLES_PER_GROUP;
    battleButton->node().SetActive(searching);
    if (searching) UpdateNextBattleButton(*battleButton, player, chosen.id, Lang::GetString("LootBattleButton"));
    // Compared by address: the chosen group must be the config's own object, as a copy would match
    // no tab.
    for (const auto& tab : tabs) tab->SetSelected(tab->Group == group);
}

void CollectionsPanel::ShowReward(const UserProfile& player) {
    const CollectableGroupReward* reward = GameConfigHelper::GetRewardForProfile(*group, player);
    // Null in two cases, no reward for this profile or no building of that id. Both empty the
    // labels and hide the portrait and the claim button. A prize implies a reward, so the later
    // uses of reward are valid.
    const BuildingTemplate* prize = reward ? player.config().getBuildingTemplate(reward->reward) : nullptr;
    UIUtils::SetText(rewardLabel, prize ? prize->GetLocalName() : "");
    UIUtils::SetText(rewardInfoLabel, prize ? Lang::GetString(reward->rewardType + "_text") : "");
    rewardSymbol->node().SetActive(prize != nullptr);
    if (prize) rewardSymbol->SetTemplate(prize);
    ClaimButton->node().SetActive(prize && GameConfigHelper::CanClaimRewardByProfile(*group, player));
}

void CollectionsPanel::OnBattleClicked() {
    if (!group) return;
    UserProfile& player = *GameManager::profile();
    // The id is copied at the click, so the search is for that group even if another tab is chosen
    // while the dialog is open.
    DiamondConfirmDialog::ShowDiamondDialog(
        BattleCostAlgorithm::GetBattleCost(player, group->id).amount,
        Guarded(&player, [&player, id = group->id] { BattleHelper::StartFindBattle(player, id); }));
}

void CollectionsPanel::OnClaimClicked() {
    UserProfile& player = *GameManager::profile();
    // Checked again here because the button's state dates from the last ShowReward.
    if (!group || !GameConfigHelper::CanClaimRewardByProfile(*group, player)) return;
    const CollectableGroupReward* reward = GameConfigHelper::GetRewardForProfile(*group, player);
    // The honour may have fallen below every reward since the panel opened: the collection stays whole.
    if (!reward) return ShowReward(player);
    // The command needs the placed entity, so placing comes first. A null result means that
    // nothing was placed: the command is not run, and the player is told instead. The panel closes
    // either way.
    if (TileEntity* placed =
            GameConfigHelper::AddTimedBuildingAutoPlace(player, reward->reward, reward->timerDays, group->id)) {
        ClaimCollectableGroupRewardCommand(player, *group, *placed).execute();
        if (WorldView* view = WorldView::current()) view->SetSelectionToLastAddedItem();
    } else {
        BasicDialog::Show(Lang::GetString("NoSpaceForClaimedReward"));
    }
    Close();
}

void CollectionsPanel::Close() {
    // Keeps onClosed from being raised again for a panel that is already on its way out.
    if (IsMarkedForDestruction()) return;
    ClosablePanel::Close();
    onClosed();
}

}  // namespace bramble
