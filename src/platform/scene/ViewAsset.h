#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace bramble {

struct NodeRecipe;

/// A wrong view asset; the text is "file:line: reason".
struct ViewAssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A tree of nodes and components described in assets/views (see docs/views.md). Assets are cached and live as long
/// as the application, so a plain pointer to one is safe to keep.
class ViewAsset {
public:
    /// None when there is no such asset, which is also reported to MissingAssets. Throws ViewAssetError.
    static const ViewAsset* Load(std::string_view path);
    static bool Exists(std::string_view path);
    /// An asset from text; later loads of `path` find it.
    static const ViewAsset& Define(const std::string& path, const std::string& xml);
    /// The paths of all built-in view assets.
    static std::vector<std::string> AllPaths();

    ViewAsset(std::string path, std::unique_ptr<NodeRecipe> recipe);
    ~ViewAsset();

    const std::string& Path() const { return path; }
    /// The last part of the path.
    std::string Name() const;

    /// A top-level node named as the asset.
    Node& Instantiate() const;
    /// As a child that keeps the asset's local transform and takes the parent's layer. Its components are created
    /// with the parent already in place.
    Node& InstantiateUnder(Node& parent) const;

    /// An instance outside the scene whose components are never created or stepped, for reading their fields.
    const Node& Prototype() const;
    template <class T>
    T* Get() const {
        return Prototype().Get<T>();
    }
    /// Runs the checks of every component of the prototype. Throws ViewAssetError.
    void Check() const;

private:
    std::string path;
    std::unique_ptr<NodeRecipe> recipe;
    mutable std::unique_ptr<Node> prototype;
};

/// Loads and instantiates; none when there is no such asset.
Node* Instantiate(std::string_view path);
Node* InstantiateUnder(Node& parent, std::string_view path);

}  // namespace bramble
