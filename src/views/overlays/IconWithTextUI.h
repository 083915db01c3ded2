#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Component.h"

namespace bramble {

class GachaComponent;
class LabelWidget;
class StructureTileEntityComponent;
class Texture;
class UIImageWithPathSymbol;

/// A text, a picture or both over something in the world. The factories give null when no world is shown.
class IconWithTextUI : public Component {
public:
    static void Describe(ComponentType<IconWithTextUI>& type);

    static IconWithTextUI* CreateTextOnly(const std::optional<std::string>& text, Node& target, int tileSize);
    static IconWithTextUI* CreateImageOnly(const std::string& imagePath, Node& target, int tileSize);
    static IconWithTextUI* CreateTextAndImage(Node& target, int tileSize);
    static IconWithTextUI* CreateWithTextAndImage(const std::string& text, const std::string& imagePath, Node& target,
                                                  int tileSize);

    void SetText(const std::string& text);
    void SetImagePath(const std::string& path);
    void SetTexture(std::shared_ptr<Texture> texture);

    Ref<LabelWidget> Label;
    Ref<UIImageWithPathSymbol> Image;
};

/// Added to a text overlay: the time until a reward chest is ready.
class GachaCountDown : public Component {
public:
    void SetGachaComponent(GachaComponent* chest);

protected:
    void Start() override { overlay = node().Get<IconWithTextUI>(); }
    void FrameStep() override;

private:
    Ref<GachaComponent> gachaComp;
    Ref<IconWithTextUI> overlay;
};

/// Added to a text overlay: the time until a building is finished or an obstacle is gone.
class ConstructionCountDown : public Component {
public:
    void SetStructure(StructureTileEntityComponent* building);

protected:
    void Start() override { overlay = node().Get<IconWithTextUI>(); }
    void FrameStep() override;

private:
    Ref<StructureTileEntityComponent> structure;
    Ref<IconWithTextUI> overlay;
};

}  // namespace bramble
