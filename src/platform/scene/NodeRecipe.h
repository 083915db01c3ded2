#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/ComponentType.h"

// A view asset with its styles, nested assets, loops and layout worked out: all that is left is to make the nodes.
namespace bramble {

struct NodeRecipe;

/// Where a value was written.
struct RecipeOrigin {
    /// "file:line".
    std::string place;
    /// The root of the asset that wrote it, where the search for a "#name" begins.
    const NodeRecipe* assetRoot = nullptr;
    /// Counts the assets that were read for one view, to tell an asset's own nodes from those it nests.
    int inclusion = 0;
};

struct ComponentRecipe {
    struct Setting {
        const ComponentField* field = nullptr;
        std::string text;
        RecipeOrigin origin;
    };
    struct Data {
        const ComponentTypeInfo::ElementReader* reader = nullptr;
        DataElement element;
        RecipeOrigin origin;
    };

    const ComponentTypeInfo* type = nullptr;
    std::string place;
    bool enabled = true;
    std::vector<Setting> settings;
    std::vector<Data> data;
};

struct NodeRecipe {
    std::string name;
    bool active = true;
    /// None takes the parent's.
    std::optional<int> layer;
    Vector3 position, euler, scale{1, 1, 1};
    std::vector<ComponentRecipe> components;
    std::vector<std::unique_ptr<NodeRecipe>> children;
    NodeRecipe* parent = nullptr;
    int inclusion = 0;

    /// How a Row or Column places its children.
    struct Layout {
        bool vertical = false;
        float gap = 0;
        /// A fixed distance between centres, along the line and between lines.
        std::optional<Vector2> pitch;
        /// The share of the line that lies before the origin.
        float lead = 0.5f;
        int wrap = 0;
    };
    std::optional<Layout> layout;
    /// The room that it takes in a Row or Column.
    std::optional<Vector2> size;
    /// The name of the descendant that takes the children given by an asset that nests this one.
    std::string slot;

    /// "name" or "name/inner" below this node, the nearest first, preferring nodes of that inclusion.
    NodeRecipe* Find(std::string_view path, int preferredInclusion) const;
};

/// Reads the XML of the view asset at `path`. Throws ViewAssetError.
std::unique_ptr<NodeRecipe> ReadRecipe(const std::string& path);

/// Gives the children of every Row and Column their positions.
void ApplyLayout(NodeRecipe& recipe);

}  // namespace bramble
