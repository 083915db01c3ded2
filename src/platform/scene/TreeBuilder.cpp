/*
 * Builds node trees in two passes: first the nodes and components, then the fields, since a field
 * may refer to a node elsewhere in the tree. Build works from a recipe and remembers in made what
 * each recipe node became; Copy works from an existing tree with a CloneMap. Both return a dormant
 * tree, which Plant links into the scene and wakes.
 */
#include "platform/scene/TreeBuilder.h"

#include "platform/scene/Stage.h"
#include "platform/scene/ViewAsset.h"

namespace bramble {

// Resolves node references for one setting or data element and puts its place in front of field
// errors.
class TreeBuilder::Context : public FieldContext {
public:
    Context(const TreeBuilder& owner, const RecipeOrigin& where) : builder(owner), origin(where) {}

    Node& FindNode(std::string_view reference) const override {
        if (!reference.starts_with('#')) throw FieldError("\"" + std::string(reference) + "\" must start with #");
        const std::string_view path = reference.substr(1);
        // A name that came in through a parameter belongs to an enclosing asset.
        for (const NodeRecipe* scope = origin.assetRoot; scope; scope = scope->parent) {
            // A bare # gives assetRoot itself, while #Icon looks for Icon from there and then from
            // each parent upwards.
            const NodeRecipe* found = path.empty() ? scope : scope->Find(path, origin.inclusion);
            if (found) return *builder.made.at(found).node;
        }
        throw FieldError("there is no node " + std::string(reference));
    }

    template <class Work>
    void Run(const std::string& subject, Work work) const {
        try {
            work();
        } catch (const FieldError& error) {
            throw ViewAssetError(origin.place + ": " + subject + ": " + error.what());
        }
    }

private:
    const TreeBuilder& builder;
    const RecipeOrigin& origin;
};

std::unique_ptr<Node> TreeBuilder::MakeRoot() {
    std::unique_ptr<Node> root(new Node({}));
    root->dormant = true;
    root->activeInHierarchy = false;
    return root;
}

std::unique_ptr<Node> TreeBuilder::Build(const NodeRecipe& recipe, int layer) {
    std::unique_ptr<Node> root = MakeRoot();
    // Only a fallback, since MakeNodes prefers the layer of the recipe's root.
    root->layer = layer;
    TreeBuilder builder;
    builder.MakeNodes(recipe, *root);
    builder.SetFields(recipe);
    return root;
}

void TreeBuilder::MakeNodes(const NodeRecipe& recipe, Node& node) {
    node.name = recipe.name;
    node.activeSelf = recipe.active;
    node.layer = recipe.layer.value_or(node.layer);
    node.localPosition = recipe.position;
    if (recipe.euler != Vector3{}) node.SetLocalEuler(recipe.euler);
    node.localScale = recipe.scale;

    // Components are recorded in recipe order, so that SetFields can match them by index.
    Made& record = made[&recipe];
    record.node = &node;
    for (const ComponentRecipe& component : recipe.components) {
        record.components.push_back(&node.Add(component.type->create()));
        if (!component.enabled) record.components.back()->SetEnabled(false);
    }
    for (const auto& child : recipe.children) MakeNodes(*child, node.AddChild());
}

void TreeBuilder::SetFields(const NodeRecipe& recipe) const {
    for (std::size_t i = 0; i < recipe.components.size(); ++i) {
        Component& component = *made.at(&recipe).components[i];
        // Settings come before data elements, so a reader finds the component's fields already
        // set.
        for (const auto& setting : recipe.components[i].settings) {
            const Context context(*this, setting.origin);
            context.Run(setting.field->name, [&] { setting.field->parse(component, setting.text, context); });
        }
        for (const auto& data : recipe.components[i].data) {
            const Context context(*this, data.origin);
            context.Run(data.element.tag, [&] { (*data.reader)(component, data.element, context); });
        }
    }
    for (const auto& child : recipe.children) SetFields(*child);
}

std::unique_ptr<Node> TreeBuilder::Copy(const Node& original) {
    std::unique_ptr<Node> root = MakeRoot();
    CloneMap copies;
    CopyNodes(original, *root, copies);
    CopyFields(original, copies);
    return root;
}

void TreeBuilder::CopyNodes(const Node& original, Node& copy, CloneMap& copies) {
    copies.nodes[&original] = &copy;
    copy.name = original.name;
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    copy.localPosition = original.localPosition;
    copy.localRotation = original.localRotation;
    copy.localScale = original.localScale;
    for (const Component* component : original.components) {
        const auto& lineage = ComponentTypeInfo::LineageOf(*component);
        // Skips a component whose lineage does not start at its exact class, since create would
        // make an object of another class, and one that has no create.
        if (lineage.empty() || lineage.front()->type != typeid(*component) || !lineage.front()->create) continue;
        Component& twin = copy.Add(lineage.front()->create());
        twin.switchedOn = component->switchedOn;
        copies.components[component] = &twin;
    }
    for (const Node* child : original.children) CopyNodes(*child, copy.AddChild(), copies);
}

void TreeBuilder::CopyFields(const Node& original, const CloneMap& copies) {
    for (const Component* component : original.components) {
        const auto twin = copies.components.find(component);
        if (twin == copies.components.end()) continue;
        const auto& lineage = ComponentTypeInfo::LineageOf(*component);
        // Runs from the far end of the lineage to the component's own class, whose fields are thus
        // copied last.
        for (auto type = lineage.rbegin(); type != lineage.rend(); ++type) {
            for (const ComponentField& field : (*type)->fields) {
                // The map is complete by now, so a field's copy can look up the twin of a node or
                // component that it refers to.
                if (field.copy) field.copy(*component, *twin->second, copies);
            }
        }
    }
    for (const Node* child : original.children) CopyFields(*child, copies);
}

Node& TreeBuilder::Plant(std::unique_ptr<Node> tree, Node* parent) {
    Node& root = *tree;
    // Set first, because the parent decides which list of siblings the tree joins. That list then
    // holds the node in place of the unique_ptr.
    root.parent = parent;
    root.Siblings().push_back(tree.release());
    // Turned off before the refresh, which can then wake the components.
    root.dormant = false;
    root.MarkWorldStale();
    root.RefreshActivity();
    return root;
}

// Goes to the top level even when the original has a parent, with the original's local transform
// unchanged.
Node& Node::Clone() const { return TreeBuilder::Plant(TreeBuilder::Copy(*this), nullptr); }

Node& Node::CloneUnder(Node& newParent) const { return TreeBuilder::Plant(TreeBuilder::Copy(*this), &newParent); }

}  // namespace bramble
