#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace bramble {

class JPGAlphaTexture;

/// A world sprite of a whole picture, anchored at its bottom left corner, that holds its texture only while loaded.
class DynamicSpriteKitSprite : public Component {
public:
    static void Describe(ComponentType<DynamicSpriteKitSprite>& type);

    void SetPath(const std::string& path, bool loadNow);
    void Load();
    void Unload();

    std::string Path;
    /// Stays set after a picture that was missing, so that it is not asked for every frame.
    bool Loaded = false;
    bool AutoLoad = true;

protected:
    void Start() override { FrameStep(); }
    void FrameStep() override;
    void WhenDisabled() override { Unload(); }

private:
    std::shared_ptr<JPGAlphaTexture> jpgATexture;
};

}  // namespace bramble
