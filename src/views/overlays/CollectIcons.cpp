/*
 * Shows bubbles over mines, reward chests and converters, and passes presses on them to the
 * building's view. Each factory creates the overlay through the world view, hands it its component
 * and makes the view node the receiver of presses, or gives null when no overlay was made. From
 * then on a shared timer calls Refresh, which reads the component's present state, so nothing has
 * to tell a bubble about a change.
 */
#include "views/overlays/CollectIcons.h"

#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "economy/rewards/GachaComponent.h"
#include "foundation/DateUtils.h"
#include "foundation/Time.h"
#include "ui/Ui.h"
#include "views/ViewSupport.h"
#include "views/world/WorldView.h"
#include "village/resources/GatherResourceComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

template <class Overlay>
Overlay* CreateOver(const TileEntity& building, Node& view, std::string_view path) {
    return WorldView::CreateOverlay<Overlay>(path, view, building.Template()->tileWidth());
}

}  // namespace

BRAMBLE_COMPONENT(RefreshingOverlay);

// Zero makes the next frame step refresh at once, instead of leaving old content up for the rest
// of a period.
void RefreshingOverlay::WhenEnabled() { updateDelay = 0; }

void RefreshingOverlay::FrameStep() {
    updateDelay -= Time::Delta();
    if (updateDelay > 0) return;
    // The delay starts over from the whole period, so overshot time is not made up and a frame
    // gives at most one refresh. With a period of 1, a frame that ends at -0.3 is still followed
    // by a full wait of 1.
    updateDelay = period;
    Refresh();
}

BRAMBLE_COMPONENT(PressableOverlay);

void PressableOverlay::Describe(ComponentType<PressableOverlay>& type) {
    type.Field("Icon", &PressableOverlay::Icon);
    type.Handler("OnPress", &PressableOverlay::OnPress);
}

// The flag goes along unchanged, so the view can tell a press from a release; without a receiver
// it is dropped.
void PressableOverlay::OnPress(bool pressed) {
    if (buttonPressReceiver) buttonPressReceiver->Send("OnUIPress", pressed);
}

BRAMBLE_COMPONENT(CollectIcon);

void CollectIcon::Describe(ComponentType<CollectIcon>& type) {
    type.Field("Label", &CollectIcon::Label);
    type.Field("IconBg", &CollectIcon::IconBg);
    type.Field("BgSprites", &CollectIcon::BgSprites);
    type.Field("Color", &CollectIcon::Color);
    type.Field("FullColor", &CollectIcon::FullColor);
}

// Switches the parts as well as the node, so an icon hidden here must be shown again here:
// activating the node alone would leave its parts off.
void CollectIcon::SetHidden(bool hide) {
    views::SetActive(Label, !hide);
    views::SetActive(Icon, !hide);
    views::SetActive(IconBg, !hide);
    views::SetActive(BgSprites, !hide);
    node().SetActive(!hide);
}

// ---- Mines ----

BRAMBLE_COMPONENT(ResourceCollectUI);

ResourceCollectUI* ResourceCollectUI::CreateForStructure(GatherResourceComponent& gatherer, Node& view) {
    auto* icon = CreateOver<ResourceCollectUI>(*gatherer.parentEntity, view, "entities/ui/ResourceCollectUI");
    if (!icon) return nullptr;
    icon->SetResourceProduction(gatherer);
    icon->buttonPressReceiver = &view;
    return icon;
}

// The pictures are set once, since they depend only on the resource type; the amount and the tint
// are left to Refresh.
void ResourceCollectUI::SetResourceProduction(GatherResourceComponent& gatherer) {
    gatherComponent = &gatherer;
    UIUtils::SetSprite(Icon, ResourceTypesUtil::GetIconName(gatherer.type));
    UIUtils::SetSprite(IconBg, ResourceTypesUtil::GetIconName(gatherer.type));
}

void ResourceCollectUI::Refresh() {
    if (!gatherComponent) return;
    UIUtils::SetText(Label, std::to_string(gatherComponent->GetResourceAmountForDisplay()));
    // Qualified, because the member Color hides the type of that name.
    const bramble::Color tint = gatherComponent->IsResourceFull() ? FullColor : Color;
    for (const auto& sprite : BgSprites) {
        if (sprite) sprite->color = tint;
    }
}

// ---- Reward chests ----

BRAMBLE_COMPONENT(GachaCollectUI);

GachaCollectUI* GachaCollectUI::CreateForStructure(GachaComponent& chest, Node& view) {
    auto* icon = CreateOver<GachaCollectUI>(*chest.GetParent(), view, "entities/ui/GachaCollectUI");
    if (!icon) return nullptr;
    icon->SetGachaClaimComponent(chest);
    icon->buttonPressReceiver = &view;
    return icon;
}

void GachaCollectUI::SetGachaClaimComponent(GachaComponent& chest) { gachaComponent = &chest; }

void GachaCollectUI::Refresh() {
    if (gachaComponent) UIUtils::SetText(Label, "");
}

// ---- Converters ----

BRAMBLE_COMPONENT(ResourceConvertUI);

void ResourceConvertUI::Describe(ComponentType<ResourceConvertUI>& type) {
    type.Field("SpriteContainer", &ResourceConvertUI::SpriteContainer);
    type.Field("LabelContainer", &ResourceConvertUI::LabelContainer);
    type.Field("TextLabel", &ResourceConvertUI::TextLabel);
}

ResourceConvertUI* ResourceConvertUI::CreateForStructure(ConversionBuildingComponent& converter,
                                                         StructureTileEntityComponent* structure, Node& view) {
    auto* icon = CreateOver<ResourceConvertUI>(*converter.GetParent(), view, "entities/ui/ResourceConvertUI");
    if (!icon) return nullptr;
    icon->SetComponents(converter, structure);
    icon->buttonPressReceiver = &view;
    return icon;
}

void ResourceConvertUI::SetComponents(ConversionBuildingComponent& converter, StructureTileEntityComponent* structure) {
    convertComponent = &converter;
    structureComponent = structure;
    // With no claim amount the icon keeps the picture it had.
    if (const auto claim = converter.GetClaimAmount())
        UIUtils::SetSprite(Icon, ResourceTypesUtil::GetIconName(claim->resource));
}

void ResourceConvertUI::Show(bool sprite, bool label) {
    views::SetActive(SpriteContainer, sprite);
    views::SetActive(LabelContainer, label);
}

// A tie counts as too late: with an hour left and an hour's conversion this is true. Without a
// structure component or a destroy time it is false. The caller must have checked
// convertComponent, as Refresh does.
bool ResourceConvertUI::ExpiresBeforeAConversionEnds() const {
    return structureComponent && structureComponent->HasDestroyTime() &&
           structureComponent->GetTimeRemainingToDestroy() <= convertComponent->GetTimeToConvert();
}

void ResourceConvertUI::Refresh() {
    if (!convertComponent) return;
    // A building under construction shows neither part, whatever state its converter is in.
    if (convertComponent->GetParent()->State() == TileEntityState_Underconstruction) return Show(false, false);
    switch (convertComponent->GetConversionState()) {
        case ConversionState::notConverting:
            UIUtils::SetKey(TextLabel, "ConvNotConverting");
            // The invitation is held back when the building would be gone before a conversion
            // started now could finish.
            return Show(false, !ExpiresBeforeAConversionEnds());
        case ConversionState::conversionInProgress:
            UIUtils::SetKey(
                TextLabel, "ConvTimeRemaining",
                {{"time", DateUtils::CreateFriendlyTimeSpanString(convertComponent->GetSecondsRemaining())}});
            return Show(false, true);
        case ConversionState::readyToCollect: return Show(true, false);
    }
}

}  // namespace bramble
