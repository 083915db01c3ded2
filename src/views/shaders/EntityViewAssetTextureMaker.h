#pragma once

#include <memory>

#include "platform/scene/Component.h"

namespace bramble {

class BuildingTemplate;
class Camera;
class EntityTemplate;
class EntityVariationTemplateWrapper;
class Texture;

/// Photographs a building on a stage of its own.
class EntityViewAssetTextureMaker : public Component {
public:
    static void Describe(ComponentType<EntityViewAssetTextureMaker>& type);

    /// A square texture from the pool, which the caller gives back. A size below 1 is the usual one.
    static std::shared_ptr<Texture> GenerateFor(const BuildingTemplate& building,
                                                const EntityVariationTemplateWrapper* variation = nullptr, int size = 0,
                                                float zoomRatio = 1);
    /// Puts the view on the stage and broadcasts "PrepareForPortrait" with a `const EntityTemplate*`.
    void PopulateForTemplate(const EntityTemplate& shown, const EntityVariationTemplateWrapper* variation);

    Ref<bramble::Camera> Camera;
};

}  // namespace bramble
