#pragma once

#include <memory>

#include "foundation/Event.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

namespace bramble {

class Camera;

/// Turns cameras into pictures. With no window, the first picture that is asked for starts an off-screen GPU context.
class Renderer {
public:
    static Renderer& Get();

    /// Raised after all cameras, with a list whose world space is screen pixels from the bottom left.
    Event<DrawList&> onOverlay;

    /// Draws every running camera into `screen`, which has the stage's screen size; none is the window.
    void DrawFrame(Texture* screen = nullptr);
    Image Screenshot();
    void DrawCamera(const Camera& camera, Texture* destination);

    /// Replaces all of `destination` by `source` seen through the material. The two may be the same texture.
    void Blit(Texture& source, Texture& destination, const Material* material = nullptr);
    void Clear(Texture& target, Color color);

    /// Of the latest frame.
    int BatchCount() const { return batchCount; }

private:
    Texture& Scratch(int width, int height);
    void Copy(Texture& source, Texture* destination, Vector2 size, const Material* material, bool blend);

    DrawList list;
    std::shared_ptr<Texture> scratch;
    int batchCount = 0;
};

}  // namespace bramble
