/*
 * Renders one view to a PNG with headless back ends and reports messages and missing assets on
 * standard error. The options choose the stage, what is kept of the built tree and how long it
 * plays. The tree is built from its recipe, prepared, planted under the stage's node and run in
 * fixed steps before the screenshot. The exit code is 2 for bad arguments and 1 for a failed
 * preview.
 */
#include <fmt/format.h>

#include "config/GameConfig.h"
#include "config/GameConfigRepository.h"
#include "config/Lang.h"
#include "config/screens/LocalisedWidgets.h"
#include "foundation/Application.h"
#include "foundation/Console.h"
#include "platform/desktop/Desktop.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/MissingAssets.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TreeBuilder.h"
#include "platform/scene/ViewAsset.h"

namespace bramble {
namespace {

constexpr const char* kUsage =
    "usage: bramble-preview VIEW PICTURE.png [--world] [--zoom SIZE] [--seconds S] [--screen WxH] [--all] [--live]\n";
constexpr float kFrameSeconds = 1.0f / 60;
constexpr Color kBackdrop{0.47f, 0.66f, 0.36f};

struct Options {
    std::string view;
    std::string picture;
    bool inWorld = false;
    bool showAll = false;
    bool live = false;
    float zoom = 4;
    float seconds = 0.5f;
    int width = 1280;
    int height = 720;
};

Options ReadOptions(const std::vector<std::string>& arguments) {
    // A missing argument throws from at, and a malformed number from stof or stoi. Both are logic
    // errors, as is the unknown option below, and main answers them with the usage text.
    Options options{arguments.at(0), arguments.at(1)};
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--world") {
            options.inWorld = true;
        } else if (option == "--all") {
            options.showAll = true;
        } else if (option == "--live") {
            options.live = true;
        } else if (option == "--zoom") {
            options.zoom = std::stof(arguments.at(++i));
        } else if (option == "--seconds") {
            options.seconds = std::stof(arguments.at(++i));
        } else if (option == "--screen") {
            const std::string& size = arguments.at(++i);
            // Parsing stops at the x, so 800x600 gives 800 here and 600 from the rest. Without an
            // x, npos + 1 wraps to 0 and the one number serves both sides.
            options.width = std::stoi(size);
            options.height = std::stoi(size.substr(size.find('x') + 1));
        } else {
            throw std::invalid_argument(option);
        }
    }
    return options;
}

void LoadEnglish() {
    const auto content = GameConfigRepository(std::make_shared<LiveLocalFilePath>()).CreateFromResources();
    Lang::ApplyLanguageByLocale(content->DefaultLocale().Ensure());
}

/// The game's own components expect a game around them, so unless it is live only the looks are kept.
void Prepare(NodeRecipe& recipe, Node& node, const Options& options) {
    if (options.showAll) node.SetActive(true);
    // A copy, so that removing a component does not shift the indices, which must keep matching
    // those of the recipe. Children are matched by index as well, so the tree has to be as it was
    // built.
    const std::vector<Component*> components = node.Components();
    for (std::size_t i = 0; i < components.size() && !options.live; ++i) {
        const bool isLooks = recipe.components[i].type->isPlatform || dynamic_cast<LocalisedText*>(components[i]);
        if (!isLooks) components[i]->RemoveSelfNow();
    }
    for (std::size_t i = 0; i < recipe.children.size(); ++i) Prepare(*recipe.children[i], *node.Children()[i], options);
}

/// Gives the node that the view goes under.
Node& SetStage(const Options& options) {
    auto& camera = Node::Create("Backdrop").Add<Camera>();
    camera.order = -100;
    camera.clears = true;
    camera.clearColor = kBackdrop;
    camera.orthographicSize = options.zoom;
    if (!options.inWorld) return Ref<Node>(Instantiate("kit/UISpace"))->GetInChildren<Camera>()->node();

    // Entity views face the camera, so whatever is under it is turned as they are.
    camera.node().SetEuler({48.59f, -45, 0});
    return camera.node();
}

void Preview(const Options& options) {
    InstallHeadlessBackEnds();
    Console::OnMessage().AddUnowned([](const ConsoleMessage& message) { fmt::print(stderr, "{}\n", message.text); });
    Stage::Get().SetScreenSize(options.width, options.height);
    LoadEnglish();

    Node& parent = SetStage(options);
    const auto recipe = ReadRecipe(options.view);
    std::unique_ptr<Node> view = TreeBuilder::Build(*recipe, parent.layer);
    // The root is made active in any case, the nodes below it just with --all.
    view->SetActive(true);
    // Comes before Plant, so that the tree joins the stage without the components that are
    // dropped.
    Prepare(*recipe, *view, options);
    TreeBuilder::Plant(std::move(view), &parent);

    // The first frame runs even for --seconds 0, so the view has been through a frame before the
    // screenshot.
    for (float played = 0; played <= options.seconds; played += kFrameSeconds) Stage::Get().RunFrame(kFrameSeconds);
    if (!Renderer::Get().Screenshot().SavePng(options.picture))
        throw std::runtime_error("cannot write " + options.picture);
    // Checked after the picture is saved, so a failure here still leaves the picture to look at.
    ViewAsset::Load(options.view)->Check();
    for (const std::string& missing : MissingAssets::Take()) fmt::print(stderr, "missing {}\n", missing);
}

}  // namespace
}  // namespace bramble

int main(int argc, char** argv) {
    bramble::Options options;
    try {
        options = bramble::ReadOptions({argv + 1, argv + argc});
    } catch (const std::logic_error&) {
        fmt::print(stderr, "{}", bramble::kUsage);
        return 2;
    }

    // Created once the arguments are known to be good, and alive until after Preview and its error
    // handling.
    const bramble::Application application;
    try {
        bramble::Preview(options);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
