#include "platform/widgets/TextureWidget.h"

#include "platform/render/Texture.h"
#include "platform/scene/ComponentType.h"

namespace bramble {

BRAMBLE_COMPONENT(TextureWidget);
BRAMBLE_COMPONENT(SolidWidget);

void TextureWidget::Describe(ComponentType<TextureWidget>& type) {
    type.Tag("Texture");
    type.Property("texture", &TextureWidget::MainTexture, [](TextureWidget& widget, std::shared_ptr<Texture> picture) {
        widget.SetMainTexture(std::move(picture));
        if (widget.Size() == Vector2::One()) widget.SizeToPicture();
    });
    type.Field("uv", &TextureWidget::uv);
}

const std::shared_ptr<Texture>& TextureWidget::MainTexture() const {
    return !texture && material ? material->mainTexture : texture;
}

void TextureWidget::SetMainTexture(std::shared_ptr<Texture> picture) {
    // Or the material's would show through a cleared texture.
    if (material && material->mainTexture) OwnMaterial().mainTexture = nullptr;
    texture = std::move(picture);
}

void TextureWidget::SizeToPicture() {
    if (const auto& picture = MainTexture()) {
        SetSize(Vector2{static_cast<float>(picture->Width()), static_cast<float>(picture->Height())} /
                picture->density);
    }
}

void TextureWidget::Fill(DrawList& list, const WidgetLook& look) {
    if (Texture* picture = MainTexture().get()) {
        list.AddQuad(look.toWorld, LocalRect(), uv, color * look.tint, {picture, material.get()});
    }
}

void SolidWidget::Describe(ComponentType<SolidWidget>& type) { type.Tag("Solid"); }

void SolidWidget::Fill(DrawList& list, const WidgetLook& look) {
    list.AddQuad(look.toWorld, LocalRect(), {0, 0, 1, 1}, color * look.tint, {nullptr, material.get()});
}

}  // namespace bramble
