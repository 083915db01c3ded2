/*
 * Fills the bar of deployable units and keeps track of which one is selected. Start fills the
 * slots from the battle's troop pools and the player's heroes, donated and bonus troops, then
 * listens for the battle's troop changes; FrameStep fits the layout, counts down the deploy
 * cooldown and runs the mouse deployment. Slots are reused: a refill empties them and then takes
 * the first empty one for each entry. A selection copies the slot's id, hero and spendType into
 * the bar, so these belong to prevSelectedSlot. Entering varrow mode replaces the slots.
 */
#include "battle_ui/deploy/BattleDeployTroopBar.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "army/heroes/OwnedHero.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/Rounding.h"
#include "foundation/Time.h"
#include "platform/widgets/ClipPanel.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr float slotWidth = 120;

// A setting of 0 or less counts as unset and keeps the component's own value.
void Override(float& value, float setting) {
    if (setting > 0) value = setting;
}

}  // namespace

BRAMBLE_COMPONENT(BattleDeployTroopBar);

void BattleDeployTroopBar::Describe(ComponentType<BattleDeployTroopBar>& type) {
    using Bar = BattleDeployTroopBar;
    type.Field("numSlots", &Bar::numSlots);
    type.Field("troopsGrid", &Bar::troopsGrid);
    type.Field("DraggablePanel", &Bar::DraggablePanel);
    type.Field("PanelBackground", &Bar::PanelBackground);
    type.Field("LeftSideAlignmentAnchor", &Bar::LeftSideAlignmentAnchor);
    type.Field("hudMessage", &Bar::hudMessage);
}

void BattleDeployTroopBar::WhenCreated() { battleManager = GetBattleManager(); }

void BattleDeployTroopBar::Start() {
    // Without a battle nothing is filled or subscribed, and FrameStep returns early for the same
    // reason.
    if (!battleManager) return;
    const GlobalSettings& settings = GameManager::gameConfig()->globalSettings();
    Override(autoDeployDelay, settings.troopDeployDelay);
    Override(autoDeployRate, settings.troopDeployFrequency);
    Override(deployThreshold, settings.troopDeployThreshold);

    PopulateTroopsItems();
    battleManager->OnNewTroopTypeAdded.Add(
        this, [this](const std::string& id, int count) { BattleNewTroopTypeAdded(id, count); });
    battleManager->OnMoreTroopsAdded.Add(this, [this](const std::string& id, int) { BattleTroopsAdded(id); });
    battleManager->OnTroopsRemoved.Add(this, [this] { PopulateTroopsItems(); });
}

void BattleDeployTroopBar::FrameStep() {
    if (!battleManager) return;
    FitLayout();
    // The exchange is evaluated only once varrow mode has started, and gives false just the first
    // time, so the switch is made on a single frame.
    if (battleManager->varrowModeStarted && !std::exchange(hasSwitchedToVarrowMode, true)) SwitchToVarrowMode();
    // Counted down before the deployment call, so that it sees the current value. It stops at 0:
    // 0.05 seconds left and a frame of 0.1 seconds give 0.
    deployCooldownRemaining = std::max(deployCooldownRemaining - Time::Delta(), 0.0f);
    UpdateMouseTroopDeployment();
    UIUtils::SetActiveIfExists(hudMessage, battleManager->currentState != BattleState_PreBattle);
}

// ---- Filling ----

void BattleDeployTroopBar::PopulateTroopsItems() {
    // Must come first: GetNextEmptySlot looks for empty slots, so old entries would otherwise stay
    // and the new ones be added after them.
    AddEmptySlots();
    const UserProfile& player = *GameManager::profile();
    const NodeTemplate* campaignNode = battleManager->GetNodeTemplate();
    // Without a campaign node the player's own troops are allowed; a node forbids them with 1.
    const bool bringsOwnTroops = !campaignNode || campaignNode->disallowOwnTroops != 1;

    if (bringsOwnTroops) AddHeroes(player);
    AddTemplates(battleManager->troopAvailability, SpendTroopType::Regular);
    AddTemplates(battleManager->freeTroopAvailability, SpendTroopType::Free);
    if (bringsOwnTroops && !player.GetDonatedTroops().empty()) GetNextEmptySlot().SetDonatedTroops();
    if (bringsOwnTroops) AddBonusCamps(player);

    // A first slot without a template leaves nothing selected, since AddEmptySlots has already
    // dropped the old selection.
    if (!slots.empty() && slots.front()->template_) SelectTroopToDeploy(*slots.front());
    troopsGrid->Reposition();
}

void BattleDeployTroopBar::AddEmptySlots() {
    DeselectCurrent();
    for (const auto& slot : slots) slot->SetEmptyTemplate();
    while (std::ssize(slots) < numSlots) AddSlot();
}

BattleDeployTroopItem& BattleDeployTroopBar::AddSlot() {
    // The reference is to the item, not to the vector's element, so it stays valid when slots
    // grows.
    auto& slot = *slots.emplace_back(UIUtils::AddChild<BattleDeployTroopItem>(troopsGrid, "UI/BattleDeployTroopItem"));
    slot.SetBattleManager(battleManager.Get());
    slot.OnClicked = Guarded(this, [this](BattleDeployTroopItem& clicked) { OnTroopClicked(clicked); });
    return slot;
}

BattleDeployTroopItem& BattleDeployTroopBar::GetNextEmptySlot() {
    // An empty id marks a free slot, so whatever fills one must also set its id.
    const auto empty = std::ranges::find_if(slots, [](const auto& slot) { return slot->id.empty(); });
    return empty != slots.end() ? **empty : AddSlot();
}

void BattleDeployTroopBar::AddTemplates(const BattleManager::TroopPool& pool, SpendTroopType spentAs) {
    std::vector<const TroopTemplate*> troops;
    for (const auto& [troopId, count] : pool) {
        const TroopTemplate* troop = GameManager::gameConfig()->getTroopTemplate(troopId, false);
        // An unknown id or a count below 1 gets no slot.
        if (troop && count >= 1) troops.push_back(troop);
    }
    // Stable, so troops with an equal sortOrder keep the order of the pool.
    std::ranges::stable_sort(troops, {}, &TroopTemplate::sortOrder);
    for (const TroopTemplate* troop : troops) AddTemplate(*troop, spentAs);
}

void BattleDeployTroopBar::AddTemplate(const TroopTemplate& troop, SpendTroopType spentAs) {
    GetNextEmptySlot().SetTemplate(&troop, spentAs);
}

void BattleDeployTroopBar::AddHeroes(const UserProfile& player) {
    for (const OwnedHero* hero : player.GetSelectedHeroesAvailableForBattleWithFallback()) {
        if (hero->IsAvailableForBattle() && hero->GetTemplate()) GetNextEmptySlot().SetHero(*hero->GetTemplate());
    }
}

bool BattleDeployTroopBar::IsSoloCamp(const CampTroops& camp) {
    return camp.campBuilding && camp.campBuilding->HasTag(EntityTemplateTags::soloDeploy);
}

void BattleDeployTroopBar::AddBonusCamps(const UserProfile& player) {
    const bool splitting = GameManager::instance().IsCampSplittingActive();
    bool anyTogether = false;
    for (const CampTroops& camp : player.GetBonusTroops()) {
        // Camps that go in together share one slot, which is filled after those with their own. Of
        // three camps with one solo, two slots come out; with splitting on, three.
        if (splitting || IsSoloCamp(camp)) {
            GetNextEmptySlot().SetBonusTroops(camp);
        } else {
            anyTogether = true;
        }
    }
    if (anyTogether) GetNextEmptySlot().SetBonusTroops(std::nullopt);
}

void BattleDeployTroopBar::BattleNewTroopTypeAdded(const std::string& troopId, int count) {
    AddTemplates({{troopId, count}}, SpendTroopType::Free);
    troopsGrid->Reposition();
    SelectSlotForTroop(troopId);
}

void BattleDeployTroopBar::BattleTroopsAdded(const std::string& troopId) {
    // A selection in place is kept, so added troops do not pull it away from the unit that the
    // player has chosen.
    if (!prevSelectedSlot) SelectSlotForTroop(troopId);
}

void BattleDeployTroopBar::SwitchToVarrowMode() {
    if (battleManager->varrowTroopAvailability.empty()) return;
    // Done while the slots still exist, since it calls Deselected on the selected one.
    DeselectCurrent();
    UIUtils::RemoveAllChildren(troopsGrid);
    troopsGrid->sorted = true;
    slots.clear();
    AddTemplates(battleManager->varrowTroopAvailability, SpendTroopType::Varrow);
    if (!slots.empty()) SelectTroopToDeploy(*slots.front());
    troopsGrid->Reposition();
}

// The slots stand in the middle, unless there are too many: then they start at the left, and scroll.
void BattleDeployTroopBar::FitLayout() {
    if (!DraggablePanel || !PanelBackground) return;
    const float width = RoundHalfEven(PanelBackground->LocalScale().x);
    // Fitted again when the window's width changes: fitted once, a window made narrower leaves the last slots off it.
    if (haveUpdatedSize && width == fittedWidth) return;
    haveUpdatedSize = true;
    fittedWidth = width;

    Vector4& window = DraggablePanel->panel().clipRange;
    window = {0, window.y, width, window.w};
    // Moved back to 0 before measuring, so that the shift of an earlier fit does not enter the
    // comparison with the edge.
    DraggablePanel->node().SetLocalX(0);
    // Shifts the row left by half the distance between its first and last slot: five slots give (1
    // - 5) * 120 / 2 = -240, and a single one stays at 0.
    troopsGrid->node().SetLocalX((1 - static_cast<float>(slots.size())) * slotWidth / 2);

    const Node* edge = UIUtils::GetActiveIfExists(LeftSideAlignmentAnchor) ? LeftSideAlignmentAnchor.Get() : nullptr;
    const bool overflows = edge && troopsGrid->node().Position().x < edge->Position().x;
    if (overflows) DraggablePanel->node().SetLocalX(edge->LocalPosition().x - edge->LocalScale().x / 2);
    // The panel brings its content back to where it rests whenever the slots change, so it rests in the middle
    // too, and resting here, where a centred bar already stands, tells it so.
    DraggablePanel->restPosition.x = overflows ? 0 : 0.5f;
    DraggablePanel->ResetPosition();
}

// ---- Selection ----

void BattleDeployTroopBar::SelectTroopToDeploy(BattleDeployTroopItem& slot) {
    if (prevSelectedSlot) prevSelectedSlot->Deselected();
    prevSelectedSlot = slot;
    unitTemplateId = slot.id;
    selectedHeroId = slot.GetHeroId();
    spendType = slot.spendType;
    slot.Selected();
    if (hudMessage) hudMessage->SetText(slot.template_ ? slot.template_->hudMessage() : "", true);
    // A new selection starts without the wait left over from the previous unit.
    deployCooldownRemaining = 0;
}

void BattleDeployTroopBar::OnTroopClicked(BattleDeployTroopItem& slot) {
    SelectTroopToDeploy(slot);
    GameManager::instance().navigation->SetContext(StateContext::deployunitselected,
                                                   slot.template_ ? slot.template_->type : slot.id);
}

void BattleDeployTroopBar::DeselectCurrent() {
    // prevSelectedSlot is already null while Deselected runs. Without a selection, only the ids
    // are cleared.
    if (const auto slot = std::exchange(prevSelectedSlot, nullptr)) slot->Deselected();
    selectedHeroId.clear();
    unitTemplateId.clear();
}

BattleDeployTroopItem* BattleDeployTroopBar::FindSlotForTroop(const std::string& troopId) const {
    // The same troop may stand in several slots with different spendType; the first in bar order
    // is found.
    const auto found = std::ranges::find_if(
        slots, [&](const auto& slot) { return slot->template_ && slot->template_->id == troopId; });
    return found != slots.end() ? found->Get() : nullptr;
}

void BattleDeployTroopBar::SelectSlotForTroop(const std::string& troopId) {
    if (BattleDeployTroopItem* slot = FindSlotForTroop(troopId)) SelectTroopToDeploy(*slot);
}

const TroopTemplate* BattleDeployTroopBar::GetSelectedTroopTemplate() const {
    return prevSelectedSlot ? prevSelectedSlot->template_ : nullptr;
}

float BattleDeployTroopBar::GetDeployCooldownDuration() const {
    const TroopTemplate* troop = GetSelectedTroopTemplate();
    // Also 0 for a selected slot that carries no template.
    return troop ? troop->deployCooldown() : 0;
}

Vector2 BattleDeployTroopBar::GetSelectedTroopSizeOrDefault(Vector2 fallback) const {
    const TroopTemplate* troop = GetSelectedTroopTemplate();
    return troop ? TilePosition(troop->tileWidth(), troop->tileHeight()).ToVector2() : fallback;
}

bool BattleDeployTroopBar::IsSelectedTroopHoldToAltSpawn() const {
    const TroopTemplate* troop = GetSelectedTroopTemplate();
    return troop && troop->HasTag(EntityTemplateTags::holdToAltSpawn);
}

}  // namespace bramble
