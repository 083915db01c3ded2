#pragma once

#include <memory>
#include <unordered_map>

#include "platform/scene/NodeRecipe.h"

namespace bramble {

/// Makes whole trees of nodes. A tree stays dormant until every field is set, and only then are its components created.
class TreeBuilder {
public:
    /// A dormant tree outside the scene. Throws ViewAssetError.
    static std::unique_ptr<Node> Build(const NodeRecipe& recipe, int layer);
    static std::unique_ptr<Node> Copy(const Node& original);
    /// Hands a dormant tree to the scene, at the top when there is no parent.
    static Node& Plant(std::unique_ptr<Node> tree, Node* parent);

private:
    class Context;

    static std::unique_ptr<Node> MakeRoot();
    void MakeNodes(const NodeRecipe& recipe, Node& node);
    void SetFields(const NodeRecipe& recipe) const;
    static void CopyNodes(const Node& original, Node& copy, CloneMap& copies);
    static void CopyFields(const Node& original, const CloneMap& copies);

    struct Made {
        Node* node = nullptr;
        std::vector<Component*> components;
    };
    std::unordered_map<const NodeRecipe*, Made> made;
};

}  // namespace bramble
