#pragma once

#include <map>
#include <memory>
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

private:
    struct Pass;

    void Adopt(std::unique_ptr<GraphicsWindow> opened);
    void LoadPicturesOf(const DrawList& list);
    void BindTarget(Texture* target);
    void Allocate(Texture& texture);
    void UploadStaleRows(Texture& texture);
    void DrawBatch(const DrawList::Batch& batch, Pass& pass);
    ShaderProgram& Use(const Shader& shader, bool softClip, Pass& pass);
    void SetParameters(const ShaderProgram& program, const Shader& shader, const Material* material);

    std::unique_ptr<GraphicsWindow> window;
    /// By features; the second map has them with a soft clip.
    std::map<std::string, ShaderProgram, std::less<>> programs[2];
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
};

}  // namespace bramble
