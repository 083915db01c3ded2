#pragma once

#include "views/entities/BaseWorldComponent.h"
#include "world/WorldTypes.h"

namespace bramble {

class ProductionComponent;
class ProductionItem;
class ProductionProgressUI;

/// On the view of a training hall or a smith: the progress over it, and the fanfare for what it finishes.
class ProductionViewComponent : public BaseWorldComponent {
protected:
    void Start() override;
    void FrameStep() override;

private:
    /// The item itself has gone by the next frame.
    struct Produced {
        enum class Kind { None, Troop, Research };
        Kind kind = Kind::None;
        std::string id{};
    };

    void CreateOverlay(const TileEntity& building);
    void OnProductionChanged(const ProductionItem* item);
    void OnStateChanged(TileEntityStateType state);
    void ProcessLastProducedItem(const Produced& item) const;
    void AnnounceTroop(const std::string& type) const;

    Ref<ProductionComponent> productionComponent;
    Ref<ProductionProgressUI> progressUI;
    Produced producedItem;
};

}  // namespace bramble
