#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "services/screens/JPGAlphaTexture.h"

namespace bramble {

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
    JPGAlphaTexture jpgATexture;
};

}  // namespace bramble
