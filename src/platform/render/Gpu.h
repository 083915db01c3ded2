#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/GraphicsWindow.h"
#include "platform/render/Image.h"
#include "platform/render/ShaderProgram.h"

namespace bramble {

class Shader;

/// All the OpenGL of the game. Textures are premultiplied here, and stored top row first like images.
/// A target of none is the window.
class Gpu {
public:
    /// Starts an off-screen context unless a window was opened. Throws GraphicsError.
    static Gpu& Get();
    static GraphicsWindow& OpenWindow(const std::string& title, int width, int height);

    /// As the driver names them.
    std::string Name() const;
    std::string Vendor() const;

    void Clear(Texture* target, Color color);
    void Draw(const DrawList& list, Texture* target, bool blend);
    Image ReadBack(Texture& texture);
    /// Waits until everything has been drawn.
    void Finish();
    /// Brings the texture up to date and binds it to that unit.
    void Bind(Texture& texture, int unit);
    void Release(Texture& texture);
    /// Gives a texture array that many layers of its size, keeping what the layers that it had hold.
    void ResizeArray(Texture& array, int layers);
    /// Overwrites a rectangle of one mipmap level of one layer with premultiplied pixels, top row first.
    void WriteLayer(Texture& array, int layer, int level, int x, int y, int width, int height,
                    std::span<const std::uint8_t> pixels);

private:
    struct Pass;

    void Adopt(std::unique_ptr<GraphicsWindow> opened);
    void LoadPicturesOf(const DrawList& list);
    void BindTarget(Texture* target);
    void Allocate(Texture& texture);
    void AllocateArray(Texture& array, int layers);
    void UploadStaleRows(Texture& texture);
    void DrawBatch(const DrawList::Batch& batch, Pass& pass);
    ShaderProgram& Use(const Shader& shader, bool softClip, bool layered, Pass& pass);
    void SetParameters(const ShaderProgram& program, const Shader& shader, const Material* material);

    std::unique_ptr<GraphicsWindow> window;
    /// By features and PAGE_ARRAY; the second map has them with a soft clip.
    std::map<std::string, ShaderProgram, std::less<>> programs[2];
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned copyFramebuffer = 0;
};

}  // namespace bramble
