/*
 * Small behaviours that each carry out one job on their own node or on nodes they refer to.
 * Describe registers the fields and handlers by name, and the work then starts from a lifecycle
 * call, a pointer handler or a direct call from a screen. Apart from ToggleSprite's state and the
 * placeholder's Child, they keep nothing between calls, so calling them again simply applies the
 * result anew. Missing references are skipped.
 */
#include "ui/widgets/SmallWidgets.h"

#include "platform/render/Camera.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/ScreenAnchor.h"
#include "platform/widgets/UIInteraction.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(AnchorFindCamera);
BRAMBLE_COMPONENT(WidgetViewAssetPlaceholder);
BRAMBLE_COMPONENT(TouchDispatch);
BRAMBLE_COMPONENT(ToggleSprite);
BRAMBLE_COMPONENT(CellBackgroundAlternater);
BRAMBLE_COMPONENT(BorderedPanel);
BRAMBLE_COMPONENT(NoContentSwitcher);

void AnchorFindCamera::Start() {
    auto* anchor = node().Get<ScreenAnchor>();
    const auto* input = node().GetInParents<UIInteraction>();
    if (anchor && input) anchor->camera = input->GetCamera();
}

void WidgetViewAssetPlaceholder::Describe(ComponentType<WidgetViewAssetPlaceholder>& type) {
    type.Field("viewAsset", &WidgetViewAssetPlaceholder::viewAsset);
}

void WidgetViewAssetPlaceholder::EnsureInit() {
    // The check on Child makes repeated calls create one instance at most. A caller that sets
    // viewAsset after creation can therefore call this again to fill the placeholder.
    if (viewAsset && !Child) Child = viewAsset->InstantiateUnder(node());
}

void TouchDispatch::Describe(ComponentType<TouchDispatch>& type) {
    type.Field("target", &TouchDispatch::target);
    type.Field("mouseDownMessage", &TouchDispatch::mouseDownMessage);
    type.Field("mouseUpMessage", &TouchDispatch::mouseUpMessage);
    type.Handler("OnPointerDown", &TouchDispatch::OnPointerDown);
    type.Handler("OnPointerUp", &TouchDispatch::OnPointerUp);
}

void TouchDispatch::Forward(const std::string& message) {
    // An empty message turns forwarding off for that half of the press, so a target can hear the
    // release alone.
    if (target && !message.empty()) target->Send(message);
}

void ToggleSprite::Describe(ComponentType<ToggleSprite>& type) {
    type.Field("SpriteOn", &ToggleSprite::SpriteOn);
    type.Field("SpriteOff", &ToggleSprite::SpriteOff);
    type.Field("StartOn", &ToggleSprite::StartOn);
}

void ToggleSprite::SetIsOn(bool on) {
    // StartOn is written too because Start applies it later. SetIsOn(false) before Start leaves
    // StartOn false, so Start repeats that choice rather than turning the sprite back on.
    isOn = StartOn = on;
    UpdateSprites();
}

void ToggleSprite::UpdateSprites() {
    UIUtils::SetActiveIfExists(SpriteOn, isOn);
    UIUtils::SetActiveIfExists(SpriteOff, !isOn);
}

void CellBackgroundAlternater::Describe(ComponentType<CellBackgroundAlternater>& type) {
    type.Field("Background1", &CellBackgroundAlternater::Background1);
    type.Field("Background2", &CellBackgroundAlternater::Background2);
}

void CellBackgroundAlternater::SetListIndex(int index) {
    // With one background missing the other keeps its state, since hiding it would leave the row
    // bare.
    if (!Background1 || !Background2) return;
    // Even indices show Background1. Testing the remainder against 0 also works below zero: -1 % 2
    // is -1, which shows Background2.
    Background1->SetActive(index % 2 == 0);
    Background2->SetActive(index % 2 != 0);
}

void BorderedPanel::Describe(ComponentType<BorderedPanel>& type) {
    type.Field("borderBottomLeft", &BorderedPanel::borderBottomLeft);
    type.Field("borderTopRight", &BorderedPanel::borderTopRight);
}

void BorderedPanel::ApplyBorder() {
    auto* panel = node().Get<ClipPanel>();
    if (!panel) return;
    const Camera& camera = *RootUI::FindOrCreateRootUI().uiCamera;
    // The screen's corners are brought into this node's space first, so the borders are in local
    // units, not pixels.
    const Vector2 low = node().WorldToLocal(camera.ViewportToWorld({0, 0, 0})).XY() + borderBottomLeft;
    const Vector2 high = node().WorldToLocal(camera.ViewportToWorld({1, 1, 0})).XY() - borderTopRight;
    // clipRange holds centre and size. Corners at (-480, -320) and (480, 320) with borders (10,
    // 20) and (30, 40) give low (-470, -300) and high (450, 280), hence centre (-10, -10) and size
    // 920 by 580.
    panel->clipRange = {(low.x + high.x) / 2, (low.y + high.y) / 2, high.x - low.x, high.y - low.y};
}

void NoContentSwitcher::Describe(ComponentType<NoContentSwitcher>& type) {
    type.Field("NoContent", &NoContentSwitcher::NoContent);
    type.Field("Content", &NoContentSwitcher::Content);
}

void NoContentSwitcher::SetHasContent(bool hasContent) {
    UIUtils::SetActiveIfExists(NoContent, !hasContent);
    UIUtils::SetActiveIfExists(Content, hasContent);
}

}  // namespace bramble
