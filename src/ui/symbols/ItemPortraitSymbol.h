#pragma once

#include <memory>
#include "services/screens/JPGAlphaTexture.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// The picture of a building or troop: its sprite, a picture loaded by path or, for a building with neither, a render.
class ItemPortraitSymbol : public SymbolDefinition {
public:
    enum class PortraitType { Texture, Sprite };

    static void Describe(ComponentType<ItemPortraitSymbol>& type);

    void SetTemplate(const EntityTemplate* shown, const EntityVariationTemplateWrapper* variation = nullptr,
                     bool drawImmediately = true);
    void SpawnByTemplateId();
    /// False when there is nothing new to draw.
    bool DrawPortait();
    void DrawUIImagePath(const std::string& path);
    void SetTexture(std::shared_ptr<Texture> texture);
    void ApplyAlphaClipShader();
    /// Shows a sprite portrait through the texture widget, so that it can take a shader. False if it could not.
    bool ConvertUISpriteToTexture2D(const std::string& shaderName);
    /// There is no way back to colour.
    void ApplyBlackAndWhite(PortraitType type);

    Ref<TextureWidget> InternalTexture2d;
    Ref<ScaleToFitUISprite> InternalUISprite;
    const EntityTemplate* activeTemplate = nullptr;
    const EntityVariationTemplateWrapper* activeVariation = nullptr;
    int Width = 240;
    int Height = 240;
    std::string TemplateId;
    bool UseSmallTroopIcon = false;

protected:
    void WhenCreated() override { SetUp(); }
    void Start() override { SpawnByTemplateId(); }
    void WhenApplicationPaused(bool pause) override;
    void WhenDestroyed() override;

private:
    void SetUp();
    void DrawBuilding(const BuildingTemplate& building);
    void DrawPath(const std::string& path);
    void ReleaseRT();
    Routine RegenerateTexture();

    JPGAlphaTexture loadedJpgTexture;
    bool drawn = false;
    bool isSetUp = false;
};

}  // namespace bramble
