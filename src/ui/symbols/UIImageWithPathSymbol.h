#pragma once

#include <memory>
#include "ui/layering/UILayeringLaw.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

class Shader;
class UIDynamicTexture;
class Widget;

BRAMBLE_NAMED_ENUM(SizeMode, NORMAL, FIT_SCREEN_WIDTH, FIT_SCREEN_HEIGHT, FIT_SCREEN_PRESERVE_ASPECT,
                   FILL_SCREEN_PRESERVE_ASPECT, FIT_SCALED_TO_FILL, FILL_SCREEN_PRESERVE_ASPECT_LEFT_ALIGNED);

/// Shows whatever a path names: "Atlas.Sprite", a picture (see SpritesLibrary) or
/// "buildingTemplate/" and an id. `<PathImage>` in view assets.
class UIImageWithPathSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<UIImageWithPathSymbol>& type);

    void SetPath(const std::string& path);
    void SetTemplate(const EntityTemplate* shown, bool useSmall = false);
    void SetTroopTemplate(const TroopTemplate* troopTemplate, bool useSmall = false);
    /// A building with no picture is rendered, `size` pixels square or else as large as the box.
    void SetStructureTemplate(const BuildingTemplate* buildingTemplate,
                              const EntityVariationTemplateWrapper* variation = nullptr, int size = 0);
    /// Takes the texture over, and shows it at its own size: only a rendered building is fitted into the box.
    void SetTexture(std::shared_ptr<Texture> tex);
    void Load() { SetPath(std::string(Path)); }
    void ApplyAlphaClipShader();
    void ApplyBlackAndWhite();
    void RemoveBlackAndWhite();

    int Width = 0;
    int Height = 0;
    UILayeringPad Layer = UILayeringPad::Middle;
    bool NoAlpha = false;
    SizeMode sizeMode = SizeMode::NORMAL;
    Ref<SpriteWidget> InternalUISprite;
    Ref<UIDynamicTexture> InternalTexture2d;
    std::string Path;

protected:
    void WhenCreated() override { DoSetUp(); }
    void Start() override { Load(); }

private:
    void DoSetUp();
    void Draw();
    void DrawSprite();
    void DrawPicture();
    void ShowSprite(bool shown);
    Widget* Shown() const;
    void OnReappliedTexture();
    void SetSize(Node& target, Vector2 source) const;

    std::optional<std::string> _drawnPath;
    bool hasAwoken = false;
    const Shader* shaderBeforeApplyBlackAndWhite = nullptr;
};

/// Keeps the sprite beside it inside a box. `<FitImage>` in view assets.
class ScaleToFitUISprite : public Component {
public:
    static void Describe(ComponentType<ScaleToFitUISprite>& type);

    void ChangeSpriteUsingPath(const std::string& path);
    void SetSprite(const std::string& name);
    SpriteWidget* GetSprite() const;
    void ScaleToFit();

    int Width = 240;
    int Height = 240;
    bool ScaleUpToFill = true;

protected:
    void Start() override { ScaleToFit(); }
};

}  // namespace bramble
