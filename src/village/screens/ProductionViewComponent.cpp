/*
 * Shows progress over a building that produces something and plays the sounds when an item is
 * finished. A change in production is noted by OnProductionChanged() as a kind and an id, and
 * FrameStep() later takes that note and acts on it. The overlay is a separate concern, made once
 * in Start() and hidden while the building is under construction.
 */
#include "village/screens/ProductionViewComponent.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "platform/scene/ComponentType.h"
#include "platform/system/Sound.h"
#include "triggers/TriggersManager.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/overlays/ProgressOverlays.h"
#include "views/world/WorldView.h"
#include "village/production/TroopProductionComponent.h"
#include "village/production/TroopUpgradeComponent.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(ProductionViewComponent);

void ProductionViewComponent::Start() {
    const TileEntity* building = GetTileEntity();
    productionComponent = building ? building->GetProductionComponent() : nullptr;
    if (!productionComponent) return;
    // The overlay is left out in other world modes and in the editor, but the production callback
    // below is added regardless.
    if (IsWorldMode(TileWorldMode::Canvas) && !GameManager::instance().editorMode) CreateOverlay(*building);
    productionComponent->OnProductionChanged.Add(this,
                                                 [this](const ProductionItem* item) { OnProductionChanged(item); });
}

void ProductionViewComponent::CreateOverlay(const TileEntity& building) {
    const bool trains = dynamic_cast<TroopProductionComponent*>(productionComponent.Get());
    const char* path = trains ? "entities/ui/TroopProductionProgressUI" : "entities/ui/ProductionProgressUI";
    progressUI =
        WorldView::current()->CreateTrackingUI<ProductionProgressUI>(path, node(), building.Template()->tileWidth());
    if (!progressUI) return;
    progressUI->SetProduction(*productionComponent);
    EntityView()->StateChangedCallbacks.Add(this, [this](TileEntityStateType state) { OnStateChanged(state); });
    // The callback reports later changes, so the state the building is in already has to be
    // applied by hand.
    OnStateChanged(building.State());
}

void ProductionViewComponent::OnStateChanged(TileEntityStateType state) {
    if (progressUI) progressUI->node().SetActive(state != TileEntityState_Underconstruction);
}

void ProductionViewComponent::OnProductionChanged(const ProductionItem* item) {
    if (dynamic_cast<const TroopProductionItem*>(item)) {
        producedItem = {Produced::Kind::Troop, item->GetId()};
    } else if (dynamic_cast<const TroopUpgradeItem*>(item)) {
        producedItem = {Produced::Kind::Research, item->GetId()};
    } else {
        // A null item fails both casts and ends here too, which clears the note.
        producedItem = {};
    }
}

// A frame late, when the hall has started on its next item.
void ProductionViewComponent::FrameStep() {
    // The exchange empties the note before it is handled, so one item is announced once and not
    // again on the next frame.
    if (producedItem.kind != Produced::Kind::None) ProcessLastProducedItem(std::exchange(producedItem, {}));
}

void ProductionViewComponent::ProcessLastProducedItem(const Produced& item) const {
    // Research ends here with a single sound, and the triggers are not processed for it.
    if (item.kind == Produced::Kind::Research) return Sound::Get().PostEvent("researchtraining_finish");
    AnnounceTroop(item.id);
    GameManager::Triggers()->ProcessTriggers();
}

void ProductionViewComponent::AnnounceTroop(const std::string& type) const {
    const TroopTemplate* troop = GameManager::gameConfig()->FindTroopByTypeAndLevel(type, 1);
    if (!troop) return;
    Sound& sound = Sound::Get();
    if (TroopTemplate::IsSpellOrFakeSpell(troop)) return sound.PostEvent("spelltraining_finish");
    // When nothing is left in production this sound comes on top of the two below. Spells have
    // returned by now and play just their own.
    if (!productionComponent->IsProducing()) sound.PostEvent("training_alldone");
    sound.PostEvent("training_finish");
    sound.PostEvent(troop->GetSoundPrefix() + "_trained");
}

}  // namespace bramble
