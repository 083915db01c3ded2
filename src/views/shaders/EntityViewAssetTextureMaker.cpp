/*
 * Renders a building's view once into a square pooled texture. GenerateFor builds a stage with its
 * own camera, lets PopulateForTemplate spawn the view there, closes in by the zoom, renders
 * immediately and takes the stage down before returning. If the stage can't be made, the caller
 * still gets the texture, with nothing rendered into it.
 */
#include "views/shaders/EntityViewAssetTextureMaker.h"

#include "app/GameManager.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "foundation/Rounding.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "services/device/BrambleDevice.h"
#include "services/screens/RenderTexturePool.h"
#include "views/ViewSupport.h"
#include "views/entities/StructureViewComponent.h"

namespace bramble {
namespace {

// On a slow device a scale of 0.3 gives 38.4, rounded down to 38.
int UsualSize() {
    constexpr int kFull = 128;
    if (!BrambleDevice::IsLowPerformance()) return kFull;
    return FloorToInt(GameManager::gameConfig()->globalSettings().lowPerformanceSpriteScale * kFull);
}

}  // namespace

BRAMBLE_COMPONENT(EntityViewAssetTextureMaker);

void EntityViewAssetTextureMaker::Describe(ComponentType<EntityViewAssetTextureMaker>& type) {
    type.Field("Camera", &EntityViewAssetTextureMaker::Camera);
}

std::shared_ptr<Texture> EntityViewAssetTextureMaker::GenerateFor(const BuildingTemplate& building,
                                                                  const EntityVariationTemplateWrapper* variation,
                                                                  int size, float zoomRatio) {
    const int side = RenderTexturePool::GetPreferedSize(size < 1 ? UsualSize() : size);
    std::shared_ptr<Texture> portrait = RenderTexturePool::Get(side, side, building.id);
    portrait->name = "portrait_" + building.id;
    Node* stage = Instantiate("EntityViewAssetStage");
    if (!stage) return portrait;

    auto& maker = *stage->Get<EntityViewAssetTextureMaker>();
    maker.PopulateForTemplate(building, variation);
    // The building's zoom multiplies the caller's, and a zoom of 0 or less leaves the caller's
    // alone: 1.5 and 2 make 3.
    if (building.portraitZoom() > 0) zoomRatio *= building.portraitZoom();
    bramble::Camera& camera = *maker.Camera;
    camera.orthographicSize /= zoomRatio;
    // Keeps the ratio of camera height to view size, so the view stays framed: at a zoom of 3,
    // height 3 over size 6 becomes 1 over 2.
    camera.node().SetLocalY(camera.node().LocalPosition().y / zoomRatio);
    camera.clearColor = Color::Clear();
    camera.target = portrait;
    camera.RenderNow();
    // The texture now belongs to the caller, so the stage camera must not keep it as its target.
    camera.target = nullptr;

    // Off at once, or it would stand in the next portrait of this frame.
    stage->SetActive(false);
    stage->Destroy();
    return portrait;
}

void EntityViewAssetTextureMaker::PopulateForTemplate(const EntityTemplate& shown,
                                                      const EntityVariationTemplateWrapper* variation) {
    Node* view = views::SpawnUnder(ViewAsset::Load(shown.GetViewObjectViewAsset(variation)), node());
    if (!view) return;
    if (dynamic_cast<const BuildingTemplate*>(&shown)) view->Add<StructureViewComponent>();
    // Sent after the structure component is added, so that it can hear the message as well.
    view->Broadcast("PrepareForPortrait", &shown);
    // Done last, so that nodes added during the preparation end up on the stage's layer too.
    view->SetLayerOfTree(node().layer);
}

}  // namespace bramble
