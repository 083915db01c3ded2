/*
 * Times a frame of one busy scene twice: through the whole engine, and as bare OpenGL calls.
 * BusyScene fills the stage, and its Frame() steps the stage and draws it into an offscreen
 * target. BareFrame collects the same scene's triangles from the cameras, flattens them into one
 * vertex buffer and redraws that with a tiny shader, which gives a floor to hold the engine's time
 * against. It borrows the scene's textures and so needs a living BusyScene that has already been
 * built.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "foundation/Application.h"
#include "foundation/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Gpu.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/Stage.h"
#include "platform/scene/ViewAsset.h"

namespace bramble {
namespace {

constexpr int kWalkers = 1000;
constexpr float kFrameSeconds = 1.0f / 60;

// Fifty nodes with an image and a label each make the 100 widgets. The expression gives every
// label its own text, from 137 to 6850.
constexpr const char* kWidgets = R"(<View base="kit/UISpace">
  <Row pitch="110 120" wrap="10">
    <For i="1..50"><Node><Image sprite="Basic.rounded" size="84 32" color="navy"/><Label text="{i * 137}" size="18"/></Node></For>
  </Row></View>)";

class Walker : public Component {
public:
    Vector3 home;

protected:
    void FrameStep() override {
        // Each walker circles its home at a radius of 1 in the ground plane. Adding home.x to the
        // time puts the columns out of step with each other.
        const auto phase = static_cast<float>(Time::Now()) + home.x;
        node().SetLocalPosition(home + Vector3{std::sin(phase), 0, std::cos(phase)});
    }
};

/// A background, 1,000 moving animated sprites and 100 widgets at 1280 by 720.
class BusyScene {
public:
    BusyScene() {
        auto& camera = Node::Create().Add<Camera>();
        camera.node().SetEuler({48.59f, -45, 0});
        camera.orthographicSize = 14;
        camera.clears = true;

        auto& ground = camera.node().AddChild().Add<WorldSprite>();
        ground.SetTexture(Texture::FromImage(Image::Filled(1024, 1024, {0.4f, 0.7f, 0.3f})), {0.5f, 0.5f});
        ground.scale = {3.4f, 1.9f, 1};
        ground.background = true;

        const Atlas& shapes = *Atlas::Find("Basic");
        clips.clips["walk"] = {
            "walk", 12, ClipWrap::Loop, {{shapes.GetSprite("disc"), ""}, {shapes.GetSprite("glow"), ""}}};
        for (int i = 0; i < kWalkers; ++i) {
            Node& walker = Node::Create();
            // With the camera's own rotation the flat sprites face it squarely.
            walker.SetRotation(camera.node().Rotation());
            // 40 columns 0.6 apart and 25 rows 1 apart: walker 0 stands at (-12, -12) and walker
            // 999 at (11.4, 12).
            walker.Add<Walker>().home = {static_cast<float>(i % 40) * 0.6f - 12, 0, static_cast<float>(i / 40) - 12};
            auto& body = walker.AddChild().Add<SpriteAnimator>();
            // The animators point at this scene's own member, so a BusyScene must stay where it
            // was built.
            body.library = &clips;
            body.Play("walk");
        }
        ViewAsset::Define("bench/Widgets", kWidgets).Instantiate();
        screen = Texture::CreateTarget(1280, 720);
        // A few frames are drawn before any timing, so that work done only at first use is not
        // measured.
        for (int i = 0; i < 3; ++i) Frame();
    }

    void Frame() const {
        Stage::Get().RunFrame(kFrameSeconds);
        Renderer::Get().DrawFrame(screen.get());
        Gpu::Get().Finish();
    }

    // Declared first, so that it exists before the other members and the constructor's body, and
    // is destroyed after the members below.
    Application application;
    Atlas clips;
    std::shared_ptr<Texture> screen;
};

/// The least that the GPU must do for the same picture: its quads from ready buffers, with a trivial shader.
class BareFrame {
public:
    BareFrame() {
        std::vector<Vertex> vertices;
        DrawList list;
        // As the pictures were, one draw call for each run of a page.
        list.sharePages = false;
        for (const Camera* camera : Camera::All()) {
            camera->Collect(list);
            for (const DrawList::Batch& batch : list.Batches()) {
                // The shader samples a texture for every pixel, so a batch without one gets the
                // white texture.
                Texture* texture = batch.paint.texture ? batch.paint.texture : Texture::White().get();
                // The run starts where the vertices end so far, before its own are added: batches
                // of 6 and 12 indices give the runs (0, 6) and (6, 12).
                runs.push_back({texture, static_cast<GLint>(vertices.size()), static_cast<GLsizei>(batch.indexCount)});
                for (std::uint32_t i = 0; i < batch.indexCount; ++i) {
                    // glDrawArrays uses no index buffer, so shared corners are copied: a quad of 4
                    // vertices and 6 indices becomes 6 vertices.
                    vertices.push_back(list.Vertices()[list.Indices()[batch.firstIndex + i]]);
                }
            }
        }
        // Upload leaves its vertex array bound and UseTrivialShader its program in use. Draw sets
        // neither, so nothing that changes them may run in between.
        Upload(vertices);
        UseTrivialShader();
        glEnable(GL_BLEND);
    }

    void Draw(Texture& screen) const {
        Gpu::Get().Clear(&screen, Color::Black());
        for (const Run& run : runs) {
            Gpu::Get().Bind(*run.texture, 0);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
        }
        Gpu::Get().Finish();
    }

private:
    struct Run {
        // Borrowed, not owned: the scene must keep its textures alive as long as the runs are
        // drawn.
        Texture* texture;
        GLint first;
        GLsizei count;
    };

    static void Upload(const std::vector<Vertex>& vertices) {
        GLuint array = 0;
        GLuint buffer = 0;
        glGenVertexArrays(1, &array);
        glBindVertexArray(array);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices) * GLsizeiptr{sizeof(Vertex)}, vertices.data(),
                     GL_STATIC_DRAW);
        // One attribute carries four floats from the start of each Vertex, the position and then
        // the texture coordinates. The stride skips whatever follows them, so these four must stay
        // first.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(0);
    }

    static void UseTrivialShader() {
        // The vertex shader maps pixels of a 1280 by 720 target to clip space: (640, 360) becomes
        // (0, 0) and (1280, 720) becomes (1, 1). Another target size needs other divisors.
        const std::pair<GLenum, const char*> sources[] = {{GL_VERTEX_SHADER, R"(#version 300 es
                layout(location = 0) in vec4 point; out vec2 uv;
                void main() { gl_Position = vec4(point.xy / vec2(640.0, 360.0) - 1.0, 0.0, 1.0); uv = point.zw; })"},
                                                          {GL_FRAGMENT_SHADER, R"(#version 300 es
                precision highp float; uniform sampler2D picture; in vec2 uv; out vec4 result;
                void main() { result = texture(picture, uv); })"}};
        const GLuint program = glCreateProgram();
        for (const auto& source : sources) {
            const GLuint shader = glCreateShader(source.first);
            glShaderSource(shader, 1, &source.second, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
        }
        glLinkProgram(program);
        // The sampler is never assigned, so it keeps its default of texture unit 0, which is where
        // Draw binds each run's texture.
        glUseProgram(program);
    }

    std::vector<Run> runs;
};

void SpritesFrame(benchmark::State& state) {
    const BusyScene scene;
    for ([[maybe_unused]] auto round : state) scene.Frame();
    state.counters["batches"] = Renderer::Get().BatchCount();
}
// Wall time is reported, because time spent waiting for the GPU need not show up as CPU time.
BENCHMARK(SpritesFrame)->Name("Frame/sprites")->Unit(benchmark::kMillisecond)->UseRealTime();

void BareQuads(benchmark::State& state) {
    const BusyScene scene;
    const BareFrame bare;
    bare.Draw(*scene.screen);
    for ([[maybe_unused]] auto round : state) bare.Draw(*scene.screen);
    // OpenGL keeps an error until it is read, so one check after the loop is enough. It also
    // covers a shader that did not link, since glUseProgram then raises an error.
    if (glGetError() != GL_NO_ERROR) state.SkipWithError("OpenGL refused the bare frame");
}
BENCHMARK(BareQuads)->Name("Frame/bare")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bramble
