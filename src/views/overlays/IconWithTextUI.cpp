/*
 * Puts a text, a picture or both over a node in the world, and runs countdowns on such overlays.
 * The factories differ in the layout they create and in what they fill in at once; the setters can
 * change the content later. A countdown looks for the overlay on its own node when it starts, so
 * the two must share a node, and then writes the time left into it as frames pass.
 */
#include "views/overlays/IconWithTextUI.h"

#include "behaviours/building/StructureTileEntityComponent.h"
#include "economy/rewards/GachaComponent.h"
#include "foundation/DateUtils.h"
#include "ui/Ui.h"
#include "views/world/WorldView.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// At zero or below the text is empty, so a countdown that has run out shows nothing instead of a
// negative time.
std::string TimeLeftText(TimeSpan left) {
    return left > TimeSpan() ? DateUtils::CreateFriendlyTimeSpanString(left, false) : std::string();
}

}  // namespace

BRAMBLE_COMPONENT(IconWithTextUI);

void IconWithTextUI::Describe(ComponentType<IconWithTextUI>& type) {
    type.Field("Label", &IconWithTextUI::Label);
    type.Field("Image", &IconWithTextUI::Image);
}

// No text leaves the label as created, while an empty text is still written to it.
IconWithTextUI* IconWithTextUI::CreateTextOnly(const std::optional<std::string>& text, Node& target, int tileSize) {
    auto* overlay = WorldView::CreateOverlay<IconWithTextUI>("entities/ui/TextOverlayUI", target, tileSize);
    if (overlay && text) overlay->SetText(*text);
    return overlay;
}

IconWithTextUI* IconWithTextUI::CreateImageOnly(const std::string& imagePath, Node& target, int tileSize) {
    auto* overlay = WorldView::CreateOverlay<IconWithTextUI>("entities/ui/ImageOverlayUI", target, tileSize);
    // An empty path keeps the picture the overlay came with.
    if (overlay && !imagePath.empty()) overlay->SetImagePath(imagePath);
    return overlay;
}

IconWithTextUI* IconWithTextUI::CreateTextAndImage(Node& target, int tileSize) {
    return WorldView::CreateOverlay<IconWithTextUI>("entities/ui/TextAndImageOverlayUI", target, tileSize);
}

IconWithTextUI* IconWithTextUI::CreateWithTextAndImage(const std::string& text, const std::string& imagePath,
                                                       Node& target, int tileSize) {
    IconWithTextUI* overlay = CreateTextAndImage(target, tileSize);
    if (!overlay) return nullptr;
    overlay->SetText(text);
    overlay->SetImagePath(imagePath);
    return overlay;
}

void IconWithTextUI::SetText(const std::string& text) { UIUtils::SetText(Label, text); }

void IconWithTextUI::SetImagePath(const std::string& path) {
    if (Image) Image->SetPath(path);
}

void IconWithTextUI::SetTexture(std::shared_ptr<Texture> texture) {
    if (Image) Image->SetTexture(std::move(texture));
}

// ---- Countdowns ----

BRAMBLE_COMPONENT(GachaCountDown);

void GachaCountDown::SetGachaComponent(GachaComponent* chest) { gachaComp = chest; }

void GachaCountDown::FrameStep() {
    if (overlay && gachaComp) overlay->SetText(TimeLeftText(gachaComp->GetRemainingTimeUntilCollect()));
}

BRAMBLE_COMPONENT(ConstructionCountDown);

void ConstructionCountDown::SetStructure(StructureTileEntityComponent* building) { structure = building; }

void ConstructionCountDown::FrameStep() {
    if (!overlay || !structure) return;
    // An obstacle counts down only while it is being removed, and anything else only while it
    // upgrades; in other states the text is left as last written.
    if (structure->GetParent()->entityType == EntityType_Obstacle) {
        if (structure->IsRemovingObstacle()) overlay->SetText(TimeLeftText(structure->GetTimeRemainingToDestroy()));
    } else if (structure->IsUpgrading()) {
        overlay->SetText(TimeLeftText(structure->GetTimeRemainingToUpgrade()));
    }
}

}  // namespace bramble
