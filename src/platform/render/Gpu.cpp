/*
 * Draws the batches of a DrawList with OpenGL ES, making programs, texture storage and
 * framebuffers when they are first needed. Draw brings waiting pages and pictures to the driver,
 * binds the target, streams the geometry, and then sets program, parameters, textures, clip and
 * blending for each batch. Bind is the common way to a texture: it gives it storage and uploads
 * its stale rows before use. Pixels are multiplied by their alpha on upload, as the blend function
 * expects, and divided by it again when read back. Every call needs the context of the window that
 * Adopt took over.
 */
#include "platform/render/Gpu.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>

#include "foundation/AppWide.h"
#include "foundation/Time.h"
#include "platform/render/Material.h"
#include "platform/render/PageCache.h"
#include "platform/render/Texture.h"

namespace bramble {
namespace {

// Decoded pictures held at once before their upload, when a frame draws many for the first time.
constexpr std::size_t kDecodedBytesAtOnce = 64 << 20;

constexpr int kMappedBytes = 4 << 20;

// The baker keeps sprites apart down to this level.
constexpr int kSmallestMipLevel = 3;

// Expects four bytes a pixel. A channel of 200 at alpha 128 becomes (25600 + 127) / 255 = 100. The
// flag is cleared but never set here, so uploading a few solid rows does not make a translucent
// picture count as opaque.
std::vector<std::uint8_t> Premultiplied(std::span<const std::uint8_t> straight, bool& opaque) {
    std::vector<std::uint8_t> bytes(straight.begin(), straight.end());
    for (std::uint8_t *pixel = bytes.data(), *end = pixel + bytes.size(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        opaque = false;
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
    }
    return bytes;
}

// Alpha 0 is skipped since it cannot be divided by. Rounding loses a little: 100 at alpha 128
// gives (25500 + 64) / 128 = 199. The limit of 255 catches channels brighter than their alpha,
// which would otherwise wrap round in a byte.
void Straighten(std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t *pixel = bytes.data(), *end = pixel + bytes.size(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 0 || alpha == 255) continue;
        for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = static_cast<std::uint8_t>(std::min((pixel[channel] * 255u + alpha / 2) / alpha, 255u));
        }
    }
}

// With a buffer bound, OpenGL reads its pointer arguments as byte offsets into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

std::string DriverText(GLenum name) {
    const GLubyte* text = glGetString(name);
    // The driver answers null on failure, from which a string cannot be made.
    return text ? reinterpret_cast<const char*>(text) : "";
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

template <class T>
void Stream(GLenum target, const std::vector<T>& items) {
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}

template <class Map>
const typename Map::mapped_type* ValueIn(const Map& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

// What stays the same for one Draw, along with the program in use, so that batches in a row with
// the same program do not set it up again.
struct Gpu::Pass {
    Vector2 size;
    /// Textures are drawn upside down, so that their first row is the top one.
    bool flipped;
    bool blend;
    const ShaderProgram* program = nullptr;

    // Edges are rounded, not the width, so clips that share an edge meet without a gap: 10.4 to
    // 20.6 becomes 10 to 21. In a flipped target 100 high, y from 10 to 30 becomes 70 to 90. The
    // lower limit of 0 and the shared rounding keep the sizes from going negative, which glScissor
    // rejects.
    void Scissor(const Rect& pixels) const {
        const auto whole = [](float value) { return static_cast<GLint>(std::lround(std::clamp(value, 0.0f, 1e5f))); };
        const GLint bottom = whole(flipped ? size.y - pixels.MaxY() : pixels.y);
        const GLint top = whole(flipped ? size.y - pixels.y : pixels.MaxY());
        glScissor(whole(pixels.x), bottom, whole(pixels.MaxX()) - whole(pixels.x), top - bottom);
    }
};

Gpu& Gpu::Get() {
    Gpu& gpu = AppWide<Gpu>::Get();
    // The first use without OpenWindow opens a default window, after which OpenWindow throws.
    if (!gpu.window) gpu.Adopt(std::make_unique<GraphicsWindow>());
    return gpu;
}

GraphicsWindow& Gpu::OpenWindow(const std::string& title, int width, int height) {
    Gpu& gpu = AppWide<Gpu>::Get();
    if (gpu.window) throw std::logic_error("the window must be opened before anything is drawn");
    gpu.Adopt(std::make_unique<GraphicsWindow>(title, width, height));
    return *gpu.window;
}

void Gpu::Adopt(std::unique_ptr<GraphicsWindow> opened) {
    // Pictures, while they are decoded and uploaded, and a software renderer's textures are large. From a fixed size
    // up they are mapped apart, so that they go back to the system as soon as they are freed, rather than staying in
    // the heap for the next such one.
    mallopt(M_MMAP_THRESHOLD, kMappedBytes);
    window = std::move(opened);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // Programs must read position, uv, colour and layer from attributes 0 to 3. Offsets follow a
    // reordering of Vertex, but the component counts here have to be changed by hand.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, layer)));
    for (GLuint attribute = 0; attribute < 4; ++attribute) glEnableVertexAttribArray(attribute);
    // The source is added as it stands because its colour is already multiplied by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

std::string Gpu::Name() const { return DriverText(GL_RENDERER); }

std::string Gpu::Vendor() const { return DriverText(GL_VENDOR); }

void Gpu::Clear(Texture* target, Color color) {
    BindTarget(target);
    // The clear colour is multiplied by alpha like everything else: red at alpha 0.5 is stored as
    // (0.5, 0, 0, 0.5). The screen gets alpha 1 whatever was asked for.
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, target ? color.a : 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gpu::Draw(const DrawList& list, Texture* target, bool blend) {
    if (list.Batches().empty()) return;
    // Sprites may have been placed on shared pages while the list was filled, so those pages are
    // uploaded before a batch samples them.
    if (PageCache* pages = AppWide<PageCache>::Find(); pages && pages->HasWaiting()) pages->Upload();
    LoadPicturesOf(list);
    BindTarget(target);
    Pass pass{list.TargetSize(), target != nullptr, blend};
    glViewport(0, 0, static_cast<GLsizei>(pass.size.x), static_cast<GLsizei>(pass.size.y));
    // The index buffer's binding belongs to the vertex array, while the vertex buffer's does not
    // and is bound separately.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    Stream(GL_ARRAY_BUFFER, list.Vertices());
    Stream(GL_ELEMENT_ARRAY_BUFFER, list.Indices());
    for (const DrawList::Batch& batch : list.Batches()) DrawBatch(batch, pass);
    // glClear obeys the scissor test, so leaving it on would confine a later Clear to the last
    // clip.
    glDisable(GL_SCISSOR_TEST);
}

// Gathers the textures that batches and their materials name, so that they are decoded in groups
// here rather than one by one when a batch binds them.
void Gpu::LoadPicturesOf(const DrawList& list) {
    std::vector<Texture*> textures;
    for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.paint.texture) textures.push_back(batch.paint.texture);
        const Material* material = batch.paint.material;
        if (!material) continue;
        if (material->mainTexture) textures.push_back(material->mainTexture.get());
        for (const auto& [name, texture] : material->textures) {
            if (texture) textures.push_back(texture.get());
        }
    }
    // A few at a time, so that a screenful of new pictures is never in memory all at once.
    for (auto loaded = Texture::LoadTogether(textures, kDecodedBytesAtOnce); !loaded.empty();
         loaded = Texture::LoadTogether(textures, kDecodedBytesAtOnce)) {
        // Binding uploads the decoded rows and drops the pixels of textures that have a loader,
        // which makes room for the next group.
        for (Texture* texture : loaded) Bind(*texture, 0);
    }
}

void Gpu::DrawBatch(const DrawList::Batch& batch, Pass& pass) {
    const Material* material = batch.paint.material;
    const Shader& shader = material && material->shader ? *material->shader : Shader::Default();
    // Without softness the scissor alone does the clipping, and the simpler program is enough.
    const bool softClip = batch.clip && batch.clip->softness != Vector2{};
    Texture* texture = batch.paint.texture;
    if (!texture) texture = (material && material->mainTexture ? material->mainTexture : Texture::White()).get();
    const ShaderProgram& program = Use(shader, softClip, texture->layers > 0, pass);
    SetParameters(program, shader, material);
    Bind(*texture, 0);

    Switch(GL_SCISSOR_TEST, batch.clip.has_value());
    if (batch.clip) pass.Scissor(batch.clip->pixels);
    if (softClip) {
        const Rect& area = batch.clip->pixels;
        // These go to the program in use, so they must follow Use. They are set for each soft
        // batch, since batches with different clips can share a program.
        glUniform4f(program.clipArea, area.x, area.y, area.MaxX(), area.MaxY());
        glUniform2f(program.clipSoftness, std::max(batch.clip->softness.x, 1e-3f),
                    std::max(batch.clip->softness.y, 1e-3f));
    }
    // Blending a full-screen backdrop is a large part of a software renderer's frame.
    const bool coversFully = batch.solid && texture->opaque && shader.features.empty() && !softClip;
    // Features may change the alpha and soft edges fade, so either keeps blending on even for
    // solid vertices and an opaque texture.
    Switch(GL_BLEND, pass.blend && !coversFully);
    // The offset is in bytes: a batch whose first index is 24 starts at byte 96.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   Offset(batch.firstIndex * sizeof(std::uint32_t)));
}

// Programs are built on first use and kept by their feature text, with soft-clipped ones in a map
// of their own. The pass remembers a program by its address, so the maps must not move their
// entries as they grow.
ShaderProgram& Gpu::Use(const Shader& shader, bool softClip, bool layered, Pass& pass) {
    auto& variants = programs[softClip ? 1 : 0];
    const std::string features = layered ? shader.features + " PAGE_ARRAY" : shader.features;
    auto found = variants.find(features);
    if (found == variants.end()) {
        found = variants.emplace(features, ShaderProgram(features + (softClip ? " SOFT_CLIP" : ""))).first;
    }
    ShaderProgram& program = found->second;
    // Each Draw starts with no program in its pass, so the size and time below are renewed at
    // least once for every list.
    if (pass.program == &program) return program;

    pass.program = &program;
    glUseProgram(program.handle);
    const float ySign = pass.flipped ? -1.0f : 1.0f;
    // Scale comes first, then offset. In a target 200 wide, x = 150 gives 150 * 0.01 - 1 = 0.5.
    // When flipped, y = 0 goes to 1 and the full height to -1.
    glUniform4f(program.toClipSpace, 2 / pass.size.x, ySign * 2 / pass.size.y, -1, -ySign);
    // Wrapped, since a float cannot count hours finely.
    glUniform1f(program.time, static_cast<float>(std::fmod(Time::Now(), 600)));
    return program;
}

// A program keeps its values from batch to batch, so every parameter is written each time, down to
// zero or white when neither material nor shader gives one. Otherwise the previous material's
// would show.
void Gpu::SetParameters(const ShaderProgram& program, const Shader& shader, const Material* material) {
    for (const ShaderProgram::Parameter& parameter : program.vectors) {
        const Vector4* given = material ? ValueIn(material->vectors, parameter.name) : nullptr;
        if (!given) given = ValueIn(shader.defaults, parameter.name);
        const Vector4 value = given ? *given : Vector4{};
        glUniform4f(parameter.location, value.x, value.y, value.z, value.w);
    }
    for (std::size_t i = 0; i < program.samplers.size(); ++i) {
        const auto* given = material ? ValueIn(material->textures, program.samplers[i].name) : nullptr;
        // Unit 0 is left to the batch's own texture, so the first sampler takes unit 1.
        Bind(given && *given ? **given : *Texture::White(), static_cast<int>(i + 1));
    }
}

// The unit stays active and the texture bound, which Allocate, UploadStaleRows and WriteLayer rely
// on, since OpenGL's texture calls act on the bound one. Storage must come before rows, because
// Allocate marks the whole picture stale.
void Gpu::Bind(Texture& texture, int unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (texture.layers > 0) {
        if (!texture.handle) AllocateArray(texture, texture.layers);
        glBindTexture(GL_TEXTURE_2D_ARRAY, texture.handle);
        return;
    }
    if (!texture.handle) glGenTextures(1, &texture.handle);
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    if (texture.needsStorage) Allocate(texture);
    if (texture.staleTop < texture.staleBottom) UploadStaleRows(texture);
}

void Gpu::Allocate(Texture& texture) {
    // Storage that was given once is fixed, so a new size needs a new name.
    if (std::exchange(texture.fixedStorage, true)) {
        glDeleteTextures(1, &texture.handle);
        glGenTextures(1, &texture.handle);
        glBindTexture(GL_TEXTURE_2D, texture.handle);
    }
    // Every level at once: the driver would otherwise hold the picture twice while it makes the mipmaps.
    int levels = 1;
    // The longer side decides, up to four levels: 1024 gets all four, while 3 by 2 gets two, as 3
    // >> 2 is 0.
    while (texture.mipmapped && levels <= kSmallestMipLevel && std::max(texture.width, texture.height) >> levels > 0)
        ++levels;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, texture.width, texture.height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.mipmapped ? kSmallestMipLevel : 0);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, texture.repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    texture.needsStorage = false;
    // Assumed until the upload finds a pixel below full alpha. All rows are stale now, so the
    // whole picture is examined.
    texture.opaque = true;
    texture.staleTop = 0;
    texture.staleBottom = texture.height;
}

void Gpu::AllocateArray(Texture& array, int layers) {
    glGenTextures(1, &array.handle);
    glBindTexture(GL_TEXTURE_2D_ARRAY, array.handle);
    // The number of levels is fixed, so the longer side must be at least 8 pixels for the driver
    // to accept it.
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, kSmallestMipLevel + 1, GL_RGBA8, array.width, array.height, layers);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, kSmallestMipLevel);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D_ARRAY, axis, GL_CLAMP_TO_EDGE);
    array.layers = layers;
    array.needsStorage = false;
    // WriteLayer does not look at alpha, so batches that use an array are always blended.
    array.opaque = false;
}

// The driver holds every layer in full from the start, so the array grows only as the layers fill.
void Gpu::ResizeArray(Texture& array, int layers) {
    // The old name is taken out first, since AllocateArray overwrites it, and the layer count is
    // read before that changes too. Growing from 4 to 6 copies 4 layers and leaves the last two to
    // be written; shrinking drops those past the end.
    const unsigned old = std::exchange(array.handle, 0);
    const int kept = old ? std::min(array.layers, layers) : 0;
    glActiveTexture(GL_TEXTURE0);
    AllocateArray(array, layers);
    if (kept > 0) {
        if (!copyFramebuffer) glGenFramebuffers(1, &copyFramebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer);
        for (int level = 0; level <= kSmallestMipLevel; ++level) {
            for (int layer = 0; layer < kept; ++layer) {
                glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, old, level, layer);
                // Copies from the read framebuffer into the array that AllocateArray left bound.
                // Each level halves the size, so a side of 1024 is 128 at level 3.
                glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, layer, 0, 0, array.width >> level,
                                    array.height >> level);
            }
        }
        // A texture still attached to an unbound framebuffer would keep its memory after being
        // deleted, so it is detached while this one is bound.
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    if (old) glDeleteTextures(1, &old);
}

// Position and size are in pixels of the given level. The bytes go up unchanged, so they must
// already be multiplied by alpha.
void Gpu::WriteLayer(Texture& array, int layer, int level, int x, int y, int width, int height,
                     std::span<const std::uint8_t> pixels) {
    Bind(array, 0);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, x, y, layer, width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
}

void Gpu::UploadStaleRows(Texture& texture) {
    // The pixels may have been dropped after an earlier upload, so they must be brought back
    // before a span is taken. Stale rows run up to but not including staleBottom: at width 256,
    // rows 10 to 14 are 4096 bytes from byte 10240.
    texture.EnsurePixels();
    const auto rowBytes = static_cast<std::size_t>(texture.width) * 4;
    const int rows = texture.staleBottom - texture.staleTop;
    const auto stale =
        std::span(texture.pixels.pixels)
            .subspan(static_cast<std::size_t>(texture.staleTop) * rowBytes, static_cast<std::size_t>(rows) * rowBytes);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.staleTop, texture.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    Premultiplied(stale, texture.opaque).data());
    // Smaller levels are made from the first one, so this has to follow the upload.
    if (texture.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    texture.staleTop = texture.staleBottom = 0;
    // What can be loaded again need not be held twice.
    if (texture.loader) texture.pixels = {};
}

void Gpu::BindTarget(Texture* target) {
    if (!target) return glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Gives the texture storage and uploads what is pending, so drawing goes on top of its present
    // contents.
    Bind(*target, 0);
    // Drawing changes only the first level, so the smaller ones would show the old picture and are
    // no longer sampled.
    if (std::exchange(target->mipmapped, false)) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    target->drawnInto = true;
    target->opaque = false;
    // Once the texture is drawn into, the copy in memory no longer matches it.
    target->pixels = {};
    if (!target->framebuffer) glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    // Attached every time, because Allocate may have replaced the texture's name since the last
    // call.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->handle, 0);
}

// Has the effects of BindTarget: the texture counts as drawn into, loses its mipmaps and stays
// bound as the target. Textures are drawn upside down, so the first row read is already the top
// one and nothing is turned over.
Image Gpu::ReadBack(Texture& texture) {
    BindTarget(&texture);
    Image image = Image::Filled(texture.width, texture.height, Color::Clear());
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    Straighten(image.pixels);
    return image;
}

void Gpu::Finish() { glFinish(); }

// The deleted names stay in the texture, so it must not be bound again.
void Gpu::Release(Texture& texture) {
    if (texture.framebuffer) glDeleteFramebuffers(1, &texture.framebuffer);
    if (texture.handle) glDeleteTextures(1, &texture.handle);
}

}  // namespace bramble
