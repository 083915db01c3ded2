/*
 * Draws all cameras in turn, then the overlay, each by filling a draw list and handing it to the
 * GPU. One list serves every camera, copy and overlay, so its content must be drawn before the
 * next use begins. A camera with a full-screen pass draws into a scratch texture, which is then
 * copied through the pass's material.
 */
#include "platform/render/Renderer.h"

#include "foundation/AppWide.h"
#include "foundation/Console.h"
#include "platform/render/Camera.h"
#include "platform/render/Gpu.h"
#include "platform/scene/Stage.h"

namespace bramble {
namespace {

Vector2 SizeOf(const Texture& texture) {
    return {static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
}

}  // namespace

Renderer& Renderer::Get() { return AppWide<Renderer>::Get(); }

void Renderer::DrawFrame(Texture* screen) {
    batchCount = 0;
    const std::vector<Camera*> cameras = Camera::All();
    // A camera with its own target or a full-screen pass clears another texture than the screen,
    // so the screen still needs its clear.
    const bool firstClears =
        !cameras.empty() && cameras[0]->clears && !cameras[0]->target && !cameras[0]->fullScreenPass;
    if (!firstClears) Gpu::Get().Clear(screen, Color::Black());
    for (const Camera* camera : cameras) DrawCamera(*camera, camera->target ? camera->target.get() : screen);

    list.Begin({}, Stage::Get().ScreenWidth(), Stage::Get().ScreenHeight());
    Console::Shield([this] { onOverlay.Raise(list); });
    Gpu::Get().Draw(list, screen, true);
}

// Draws a whole extra frame, so the overlay event is raised again and the batch count starts over.
Image Renderer::Screenshot() {
    const auto screen = Texture::CreateTarget(Stage::Get().ScreenWidth(), Stage::Get().ScreenHeight());
    DrawFrame(screen.get());
    return screen->ReadPixels();
}

void Renderer::DrawCamera(const Camera& camera, Texture* destination) {
    camera.Collect(list);
    list.MergeBatches();
    batchCount += static_cast<int>(list.Batches().size());
    Texture* canvas = camera.fullScreenPass ? &Scratch(camera.PixelWidth(), camera.PixelHeight()) : destination;
    // The screen has no alpha.
    if (camera.clears)
        Gpu::Get().Clear(canvas, camera.target ? camera.clearColor : camera.clearColor.WithAlpha(1));
    else if (camera.fullScreenPass)
        Gpu::Get().Clear(canvas, Color::Clear());
    Gpu::Get().Draw(list, canvas, true);
    // Copying refills `list`, so it has to follow the draw. A camera that does not clear is
    // blended over what the destination already holds.
    if (camera.fullScreenPass) Copy(*canvas, destination, SizeOf(*canvas), camera.fullScreenPass.get(), !camera.clears);
}

void Renderer::Blit(Texture& source, Texture& destination, const Material* material) {
    if (&source != &destination) return Copy(source, &destination, SizeOf(destination), material, false);
    // A texture cannot be sampled while it is drawn into, so the source goes through a spare. The
    // material is applied only on the second copy.
    Texture& spare = Scratch(source.Width(), source.Height());
    Copy(source, &spare, SizeOf(spare), nullptr, false);
    Copy(spare, &destination, SizeOf(destination), material, false);
}

void Renderer::Clear(Texture& target, Color color) { Gpu::Get().Clear(&target, color); }

// Keeps a single texture. Asking for another size replaces it, which ends the life of the
// reference given out before.
Texture& Renderer::Scratch(int width, int height) {
    if (!scratch || scratch->Width() != width || scratch->Height() != height)
        scratch = Texture::CreateTarget(width, height);
    return *scratch;
}

// The size is passed separately because the destination may be null, for the window.
void Renderer::Copy(Texture& source, Texture* destination, Vector2 size, const Material* material, bool blend) {
    list.Begin({}, static_cast<int>(size.x), static_cast<int>(size.y));
    list.AddQuad({}, {0, 0, size.x, size.y}, {0, 0, 1, 1}, Color::White(), {&source, material});
    Gpu::Get().Draw(list, destination, blend);
}

}  // namespace bramble
