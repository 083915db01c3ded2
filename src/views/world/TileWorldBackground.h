#pragma once

#include <memory>
#include <string>

#include "foundation/Color.h"
#include "foundation/Event.h"
#include "platform/scene/Component.h"
#include "services/screens/JPGAlphaTexture.h"

namespace bramble {

class Material;
class Picture;
class Texture;
struct HomelandTemplate;

/// The ground of a village and the countryside around it, in the look of a homeland.
class TileWorldBackground : public Component {
public:
    static void Describe(ComponentType<TileWorldBackground>& type);

    /// Null is the default homeland.
    void Setup(const HomelandTemplate* homeland);
    void LoadDefault();
    void Load();
    void Unload(bool keepViewAsset);
    void SetDefaultByNames(std::string border, std::string ground);
    /// The pair's picture as seen through the material; null without a picture.
    static std::shared_ptr<Texture> BakeEffect(const JPGAlphaTexture& pair, const Material& material);
    /// From "RRGGBB". What cannot be read gives the default colour.
    bramble::Color HexToColor(const std::string& hex) const;
    bramble::Color Color() const { return color; }

    std::string DefaultBorder = "res/bg/BorderGrass";
    std::string DefaultGrid = "res/bg/FloorGrass";
    std::string DefaultEffect;
    std::string DefaultViewAsset;
    std::string DefaultCamEffect;
    bramble::Color DefaultColor{0.11f, 0.82f, 0.11f, 1};
    Ref<Picture> Border;
    Ref<Picture> Grid;
    Ref<Node> HomeCanvasEffect;
    Event<> OnChanged;
    bool IsSnowGrid = false;

protected:
    void WhenEnabled() override { Load(); }
    void WhenDisabled() override { Unload(false); }

private:
    void TakeLookOf(const HomelandTemplate& homeland);
    void LoadBGViewAsset();

    std::string bgBorder;
    std::string bgGrid;
    std::string floorEffect;
    std::string borderEffect;
    std::string bgViewAsset;
    std::string camEffect;
    bramble::Color color = DefaultColor;
    JPGAlphaTexture borderTexture;
    JPGAlphaTexture gridTexture;
    Ref<Node> loadedViewAsset;
    bool loaded = false;
};

}  // namespace bramble
