/*
 * Turns the XML of a view asset into a tree of NodeRecipes, with parameters, styles, loops, base
 * assets and nested assets worked out. Include reads one asset into a node: it settles the
 * parameters, includes the base into the same node and then lays its own attributes and children
 * on top through Override. Children pass through ForEachElement, which handles conditions and
 * loops, to ReadElement, which chooses by tag. Attributes leave their list as they are used, so
 * the remaining ones are still to be applied. Component fields stay text here and are parsed when
 * TreeBuilder sets them.
 */
#include <algorithm>
#include <set>

#include "foundation/AppWide.h"
#include "platform/scene/NodeRecipe.h"
#include "platform/scene/Palette.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

// Bounds both styles based on styles and assets nested in assets, so a cycle ends in an error and
// not in endless recursion.
constexpr int kDeepestNesting = 32;

using Attributes = std::vector<std::pair<std::string, std::string>>;

std::unique_ptr<XmlSource> ReadXml(const std::string& key) {
    auto text = Resources::Load(key, ".xml");
    try {
        return text ? std::make_unique<XmlSource>("assets/" + key + ".xml", std::move(*text)) : nullptr;
    } catch (const TemplateError& error) {
        throw ViewAssetError(error.what());
    }
}

// The nodes in byName point into the documents that files owns, so the two must live together. A
// later style of the same name replaces an earlier one.
struct Styles {
    std::vector<std::unique_ptr<XmlSource>> files;
    std::map<std::string, pugi::xml_node, std::less<>> byName;

    Styles() {
        for (const std::string& key : Resources::List("views/styles", ".xml")) {
            for (const pugi::xml_node style : files.emplace_back(ReadXml(key))->Root().children("Style")) {
                byName[style.attribute("name").value()] = style;
            }
        }
    }
};

std::optional<std::string> Take(Attributes& attributes, std::string_view name) {
    const auto found = std::find_if(attributes.begin(), attributes.end(), [name](auto& a) { return a.first == name; });
    if (found == attributes.end()) return std::nullopt;
    std::string value = std::move(found->second);
    attributes.erase(found);
    return value;
}

std::string TakeRequired(Attributes& attributes, std::string_view name) {
    auto value = Take(attributes, name);
    if (!value) throw FieldError("the attribute " + std::string(name) + " is missing");
    return *value;
}

/// The element's attributes on top of those of its styles, expanded.
void Gather(pugi::xml_node element, const TemplateScope& scope, Attributes& attributes, int nesting = 0) {
    if (nesting > kDeepestNesting) throw FieldError("a style is based on itself");
    // Styles come first, from left to right and each on top of its own styles, so a later style
    // wins over an earlier one and the element over both.
    for (const std::string& name : SplitWords(scope.Expand(element.attribute("style").value()))) {
        const auto& styles = AppWide<Styles>::Get().byName;
        const auto style = styles.find(name);
        if (style == styles.end()) throw FieldError("unknown style " + name);
        Gather(style->second, scope, attributes, nesting + 1);
    }
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        // A style's name only identifies it and must not rename the node; ForEachElement tests the
        // condition in "if".
        if (name == "style" || name == "if" || (name == "name" && nesting > 0)) continue;
        // Drops the value of a style, so each name occurs once, at its latest place: size 1 from a
        // style and size 2 on the element leave only size 2. The order matters, since attributes
        // are applied one after another.
        Take(attributes, name);
        attributes.emplace_back(name, scope.Expand(attribute.value()));
    }
}

// For values that are read while the recipe is made, when there are no nodes to refer to yet.
struct NoNodes : FieldContext {
    Node& FindNode(std::string_view) const override { throw FieldError("a node cannot be named here"); }
};

template <class T>
T Parse(const std::string& text) {
    T value{};
    ParseField(text, NoNodes(), value);
    return value;
}

void SetAt(NodeRecipe& node, const std::string& text) {
    const Vector3 at = Parse<Vector3>(text);
    // Without a third number z stays as it was: z 5 followed by at with 1 and 2 gives (1, 2, 5).
    const bool hasZ = ParseNumbers(text).size() == 3;
    node.position = {at.x, at.y, hasZ ? at.z : node.position.z};
}

void SetScale(NodeRecipe& node, const std::string& text) {
    node.scale = Parse<Vector3>(text);
    if (ParseNumbers(text).size() == 2) node.scale.z = 1;
}

void SetLayer(NodeRecipe& node, const std::string& text) { node.layer = Layers::Parse(text); }

NodeRecipe::Layout& LayoutOf(NodeRecipe& node) {
    if (!node.layout) throw FieldError("only a Row or a Column has this attribute");
    return *node.layout;
}

void SetAlign(NodeRecipe& node, const std::string& text) {
    if (text != "start" && text != "center" && text != "end") throw FieldError("align is start, center or end");
    LayoutOf(node).lead = text == "start" ? 0 : text == "end" ? 1 : 0.5f;
}

struct NodeAttribute {
    std::string_view name;
    void (*set)(NodeRecipe&, const std::string&);
};

// Applied in the order of the attributes: rotate after euler replaces only its z, while euler
// after rotate replaces all three. Both size and cell set the node's size, but only size is also
// offered to the components.
constexpr NodeAttribute kNodeAttributes[] = {
    {"name", [](NodeRecipe& node, const std::string& text) { node.name = text; }},
    {"active", [](NodeRecipe& node, const std::string& text) { node.active = Parse<bool>(text); }},
    {"layer", SetLayer},
    {"at", SetAt},
    {"z", [](NodeRecipe& node, const std::string& text) { node.position.z = Parse<float>(text); }},
    {"euler", [](NodeRecipe& node, const std::string& text) { node.euler = Parse<Vector3>(text); }},
    {"rotate", [](NodeRecipe& node, const std::string& text) { node.euler.z = Parse<float>(text); }},
    {"scale", SetScale},
    {"size", [](NodeRecipe& node, const std::string& text) { node.size = Parse<Vector2>(text); }},
    {"cell", [](NodeRecipe& node, const std::string& text) { node.size = Parse<Vector2>(text); }},
    {"slot", [](NodeRecipe& node, const std::string& text) { node.slot = text; }},
};

constexpr NodeAttribute kLayoutAttributes[] = {
    {"gap", [](NodeRecipe& node, const std::string& text) { LayoutOf(node).gap = Parse<float>(text); }},
    {"pitch", [](NodeRecipe& node, const std::string& text) { LayoutOf(node).pitch = Parse<Vector2>(text); }},
    {"wrap", [](NodeRecipe& node, const std::string& text) { LayoutOf(node).wrap = Parse<int>(text); }},
    {"align", SetAlign},
};

bool SetIfListed(std::span<const NodeAttribute> table, NodeRecipe& node, const Attributes::value_type& attribute) {
    for (const NodeAttribute& entry : table) {
        if (entry.name != attribute.first) continue;
        entry.set(node, attribute.second);
        return true;
    }
    return false;
}

bool IsA(const ComponentTypeInfo& type, const ComponentTypeInfo* base) {
    return std::find(type.Lineage().begin(), type.Lineage().end(), base) != type.Lineage().end();
}

/// Naming a class again, or a subclass of it, overrides the component that a base asset brought.
ComponentRecipe& ComponentFor(NodeRecipe& node, const ComponentTypeInfo& type, const std::string& place,
                              std::size_t overridable) {
    // Only the first overridable components are compared; with 0 a new one is always added.
    for (ComponentRecipe& existing : std::span(node.components).first(overridable)) {
        // Suppose a base asset brought A. Naming its subclass B turns that component into B and
        // keeps its settings; naming A where B was brought finds B and leaves it a B.
        if (IsA(type, existing.type)) existing.type = &type;
        if (IsA(*existing.type, &type)) return existing;
    }
    return node.components.emplace_back(ComponentRecipe{&type, place});
}

bool SetField(ComponentRecipe& component, std::string_view name, const std::string& text, const RecipeOrigin& origin) {
    const ComponentField* field = component.type->FindField(name);
    if (!field) {
        if (name == "enabled") component.enabled = Parse<bool>(text);
        return name == "enabled";
    }
    auto& settings = component.settings;
    // A field has at most one setting: a later text replaces the earlier one together with its
    // origin, so references in it are looked up from the asset that gave it.
    const auto earlier =
        std::find_if(settings.begin(), settings.end(), [name](auto& s) { return s.field->name == name; });
    (earlier == settings.end() ? settings.emplace_back() : *earlier) = {field, text, origin};
    return true;
}

bool SetOnAnyComponent(NodeRecipe& node, const Attributes::value_type& attribute, const RecipeOrigin& origin) {
    return std::any_of(node.components.begin(), node.components.end(), [&](ComponentRecipe& component) {
        return SetField(component, attribute.first, attribute.second, origin);
    });
}

bool SetThroughShortcut(NodeRecipe& node, const Attributes::value_type& attribute, const RecipeOrigin& origin) {
    const ComponentTypeInfo* type = ComponentTypeInfo::FindByShortcut(attribute.first);
    if (!type) return false;
    // Lets a kit asset pass on a parameter that was not given.
    if (attribute.second.empty()) return true;
    // Reuses a component of this type, a subclass or a base class, and adds one otherwise.
    ComponentRecipe& component = ComponentFor(node, *type, origin.place, node.components.size());
    return SetField(component, type->shortcuts.at(attribute.first), attribute.second, origin);
}

bool SetOnDescendant(NodeRecipe& root, const Attributes::value_type& attribute, const RecipeOrigin& origin) {
    std::vector<NodeRecipe*> queue{&root};
    // Goes level by level from the root, so the nearest node that knows the field gets it. The
    // queue grows during the loop, hence the index.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (SetOnAnyComponent(*queue[i], attribute, origin)) return true;
        for (const auto& child : queue[i]->children) queue.push_back(child.get());
    }
    return false;
}

void SetNodeAttribute(NodeRecipe& node, const Attributes::value_type& attribute, const RecipeOrigin& origin) {
    if (node.layout && SetIfListed(kLayoutAttributes, node, attribute)) return;
    if (SetIfListed(kNodeAttributes, node, attribute)) {
        // A widget's size is its room in a layout too.
        if (attribute.first == "size") SetOnAnyComponent(node, attribute, origin);
        return;
    }
    // The search goes from near to far: a field on the node, a shortcut, then a field further
    // down. An element can thus set a field inside a nested asset that declares no parameter for
    // it.
    if (SetOnAnyComponent(node, attribute, origin) || SetThroughShortcut(node, attribute, origin)) return;
    if (!SetOnDescendant(node, attribute, origin)) throw FieldError("unknown field " + attribute.first);
}

// Reads one asset together with those it is based on or nests. Each ReadRecipe makes its own
// reader, so the counters and the parsed files start afresh.
class ViewReader {
public:
    std::unique_ptr<NodeRecipe> Read(const std::string& path) {
        auto root = std::make_unique<NodeRecipe>();
        Include(*root, path, {});
        root->name = path.substr(path.rfind('/') + 1);
        // Comes last, when overrides can no longer change sizes or add children.
        ApplyLayout(*root);
        return root;
    }

private:
    /// The asset that is being read.
    struct Context {
        const XmlSource& source;
        const TemplateScope& scope;
        NodeRecipe& root;
        // Numbers one Include, even of an asset that is nested twice. AddNode stamps it on the
        // nodes it makes, and lookups by name pass it to Find.
        int inclusion;

        RecipeOrigin OriginOf(pugi::xml_node element) const { return {source.Where(element), &root, inclusion}; }
        Context With(const TemplateScope& inner) const { return {source, inner, root, inclusion}; }
    };

    /// The element whose children are being read.
    struct Parent {
        NodeRecipe& node;
        /// Where child nodes go: the node, or the slot of the asset that it nests.
        NodeRecipe& container;
        /// How many of the node's components came from elsewhere and may be overridden.
        std::size_t inherited = 0;
        /// The component that takes data elements.
        std::optional<std::size_t> component;
    };

    template <class Work>
    static void At(const XmlSource& source, pugi::xml_node element, Work work) {
        try {
            work();
        } catch (const ViewAssetError&) {
            // Already carries a place, so outer elements must not add theirs. It is a
            // runtime_error too and has to be caught first.
            throw;
        } catch (const std::runtime_error& error) {
            throw ViewAssetError(source.Where(element) + ": " + error.what());
        }
    }

    const XmlSource& SourceOf(const std::string& path) {
        // Parsed once per reader, however often the asset is nested. Elements being read refer
        // into it, so it stays until the reader goes.
        auto& source = sources[path];
        if (!source) source = ReadXml("views/" + path);
        if (!source) throw FieldError("there is no view asset " + path);
        return *source;
    }

    /// Builds the asset into `node`, taking its parameters out of `given`: the attributes of the element that uses it,
    /// then those of each asset that is based on it. The first to name a parameter decides.
    void Include(NodeRecipe& node, const std::string& path, std::vector<Attributes*> given) {
        if (++nesting > kDeepestNesting) throw FieldError(path + " contains itself");
        const XmlSource& source = SourceOf(path);
        // The palette is the only outer scope: what an enclosing asset defines reaches this one
        // only through parameters.
        TemplateScope scope(&Palette());
        const Context context{source, scope, node, ++inclusions};

        At(source, source.Root(), [&] {
            if (std::string_view(source.Root().name()) != "View") throw FieldError("the root element must be View");
            for (const pugi::xml_attribute parameter : source.Root().child("Params").attributes()) {
                const std::string name = parameter.name();
                std::optional<std::string> value;
                // Taken out of each list even after the value is found, or the overridden ones
                // would go on to be applied as fields. If the using element gives text A and a
                // derived asset gives text B, A is used and B is dropped.
                for (Attributes* attributes : given) {
                    auto named = Take(*attributes, name);
                    if (!value) value = std::move(named);
                }
                // A default may use the parameters declared before it.
                if (!value) value = scope.Expand(parameter.value());
                scope.Set(name, *value);
                // A size taken as a parameter no longer reaches the node through its attributes,
                // so it is set here.
                if (name == "size" && !value->empty()) node.size = Parse<Vector2>(*value);
            }
            Attributes attributes;
            Gather(source.Root(), scope, attributes);
            given.push_back(&attributes);
            // The base is built into the same node first, so that this asset can override it. It
            // takes its parameters out of attributes, and the rest is applied below.
            if (const auto base = Take(attributes, "base")) Include(node, *base, given);
            Override(node, source.Root(), attributes, context);
        });
        --nesting;
    }

    /// Applies an element to a node that may have come from another asset.
    void Override(NodeRecipe& node, pugi::xml_node element, const Attributes& attributes, const Context& context) {
        // Found before the attributes are set. A View that names Body as its slot thus puts its
        // own children, Body among them, under the node, while an element that uses the asset
        // comes through here later and puts its children into Body.
        NodeRecipe& container = node.slot.empty() ? node : Named(node, node.slot, context);
        // Counted before a shortcut can add components, so child elements override only what was
        // there before.
        const std::size_t inherited = node.components.size();
        for (const auto& attribute : attributes) SetNodeAttribute(node, attribute, context.OriginOf(element));
        ReadChildren(element, {node, container, inherited, std::nullopt}, context);
    }

    static NodeRecipe& Named(const NodeRecipe& root, const std::string& name, const Context& context) {
        NodeRecipe* found = root.Find(name, context.inclusion);
        if (!found) throw FieldError("there is no node " + name);
        return *found;
    }

    template <class Visit>
    static void ForEachElement(pugi::xml_node parent, const Context& outer, const Visit& visit) {
        // A Let holds for the siblings after it and for what is inside them, and ends with the
        // parent.
        TemplateScope scope(&outer.scope);
        const Context context = outer.With(scope);
        for (const pugi::xml_node child : parent.children()) {
            At(context.source, child, [&] {
                const std::string_view tag = child.name();
                if (child.type() != pugi::node_element) throw FieldError("stray text");
                // Include has read Params already. A condition that fails skips the element before
                // its attributes are expanded or its styles looked up.
                if (tag == "Params" || (child.attribute("if") && !scope.Test(child.attribute("if").value()))) return;
                if (tag == "For") {
                    // Visits the children of For in each round as if they stood directly in the
                    // parent.
                    return scope.Loop(child,
                                      [&](TemplateScope& round) { ForEachElement(child, context.With(round), visit); });
                }
                if (tag != "Let") {
                    Attributes attributes;
                    Gather(child, scope, attributes);
                    return visit(child, attributes, context);
                }
                for (const pugi::xml_attribute value : child.attributes())
                    scope.Set(value.name(), scope.Expand(value.value()));
            });
        }
    }

    void ReadChildren(pugi::xml_node element, const Parent& parent, const Context& context) {
        ForEachElement(element, context, [&](pugi::xml_node child, Attributes& attributes, const Context& inner) {
            ReadElement(child, attributes, parent, inner);
        });
    }

    void ReadElement(pugi::xml_node element, Attributes& attributes, const Parent& parent, const Context& context) {
        const std::string tag = element.name();
        // The component's own data elements go first, so they win over a node or component with
        // the same tag.
        if (parent.component) {
            ComponentRecipe& component = parent.node.components[*parent.component];
            if (const auto* reader = component.type->FindElement(tag)) {
                component.data.push_back({reader, ReadData(element, attributes, context), context.OriginOf(element)});
                return;
            }
        }
        if (tag == "Set") {
            Override(Named(parent.node, TakeRequired(attributes, "node"), context), element, attributes, context);
        } else if (tag == "Remove") {
            const NodeRecipe& unwanted = Named(parent.node, TakeRequired(attributes, "node"), context);
            // Later siblings may still go into the container, so neither it nor a node around it
            // may be freed.
            if (Contains(unwanted, parent.container)) throw FieldError("the slot cannot be removed");
            std::erase_if(unwanted.parent->children,
                          [&unwanted](const auto& child) { return child.get() == &unwanted; });
        } else if (tag == "Node" || tag == "Row" || tag == "Column") {
            NodeRecipe& node = AddNode(tag, attributes, parent, context);
            // Set before Override, which accepts gap, pitch, wrap and align as layout attributes
            // only on a node that has a layout.
            if (tag != "Node") node.layout = NodeRecipe::Layout{.vertical = tag == "Column"};
            Override(node, element, attributes, context);
        } else if (const ComponentTypeInfo* type = ComponentTypeInfo::Find(tag)) {
            ReadComponent(type, element, attributes, parent, context);
        } else {
            const std::string path = tag == "Use" ? TakeRequired(attributes, "asset") : KitAssetFor(tag);
            // The path UI/kit/Button gives a node called Button, unless a name attribute replaces
            // it.
            NodeRecipe& node = AddNode(path.substr(path.rfind('/') + 1), attributes, parent, context);
            // Takes the asset's parameters out of the attributes. Override then applies the rest
            // to the finished node and puts the element's children into the asset's slot, if it
            // has one.
            Include(node, path, {&attributes});
            Override(node, element, attributes, context);
        }
    }

    static std::string KitAssetFor(const std::string& tag) {
        // An asset under UI/kit/ hides one of the same name under kit/.
        for (const char* folder : {"UI/kit/", "kit/"}) {
            if (ViewAsset::Exists(folder + tag)) return folder + tag;
        }
        throw FieldError("unknown component " + tag);
    }

    static bool Contains(const NodeRecipe& outer, const NodeRecipe& inner) {
        return &outer == &inner || (inner.parent && Contains(outer, *inner.parent));
    }

    static NodeRecipe& AddNode(const std::string& name, Attributes& attributes, const Parent& parent,
                               const Context& context) {
        const auto into = Take(attributes, "into");
        // Without into, the new node goes to the container, which may be a slot. An empty into
        // goes past the slot to the node itself, and a name picks a node inside it.
        NodeRecipe& container = !into           ? parent.container
                                : into->empty() ? parent.node
                                                : Named(parent.node, *into, context);
        NodeRecipe& node = *container.children.emplace_back(std::make_unique<NodeRecipe>());
        node.name = name;
        // Contains, Remove and the search for # references climb by this link.
        node.parent = &container;
        node.inclusion = context.inclusion;
        return node;
    }

    static bool WantsOwnNode(const ComponentTypeInfo& type, const Attributes& attributes) {
        return type.NeedsOwnNode() || std::any_of(attributes.begin(), attributes.end(), [](const auto& attribute) {
                   return attribute.first == "name" || attribute.first == "at";
               });
    }

    void ReadComponent(const ComponentTypeInfo* type, pugi::xml_node element, Attributes& attributes,
                       const Parent& parent, const Context& context) {
        const RecipeOrigin origin = context.OriginOf(element);
        // Keeps the component on the parent's node even when its type or attributes ask for a node
        // of its own.
        const bool attach = Parse<bool>(Take(attributes, "attach").value_or("false"));
        const bool ownNode = !attach && WantsOwnNode(*type, attributes);
        NodeRecipe& node = ownNode ? AddNode(element.name(), attributes, parent, context) : parent.node;
        const auto index = static_cast<std::size_t>(
            &ComponentFor(node, *type, origin.place, ownNode ? 0 : parent.inherited) - node.components.data());

        // The component is reached by its index, since a shortcut may add another one and so move
        // the vector's elements.
        for (const auto& attribute : attributes) {
            // On its own node the attributes may also name or place the node; on a shared one each
            // must be a field of this component or a shortcut.
            if (ownNode) {
                SetNodeAttribute(node, attribute, origin);
            } else if (!SetField(node.components[index], attribute.first, attribute.second, origin) &&
                       !SetThroughShortcut(node, attribute, origin)) {
                throw FieldError(type->name + " has no field " + attribute.first);
            }
        }
        // Nothing counts as inherited here, so components nested in this element are added and do
        // not override. The index sends data elements to this component.
        ReadChildren(element, {node, ownNode ? node : parent.container, 0, index}, context);
    }

    static DataElement ReadData(pugi::xml_node element, const Attributes& attributes, const Context& context) {
        DataElement data{element.name(), attributes, {}};
        // Conditions, loops and Let work inside data just as they do among nodes.
        ForEachElement(element, context, [&data](pugi::xml_node child, Attributes& given, const Context& inner) {
            data.children.push_back(ReadData(child, given, inner));
        });
        return data;
    }

    std::map<std::string, std::unique_ptr<XmlSource>> sources;
    int inclusions = 0;
    int nesting = 0;
};

}  // namespace

int Layers::Parse(std::string_view name) {
    constexpr std::pair<std::string_view, int> kNames[] = {
        {"Default", Default}, {"UI", UI}, {"Portrait", Portrait}, {"Still", Still}, {"Cover", Cover}};
    for (const auto& entry : kNames) {
        if (entry.first == name) return entry.second;
    }
    throw FieldError("unknown layer " + std::string(name));
}

// A fresh reader parses the view files again, so a text provided since the last read is seen.
std::unique_ptr<NodeRecipe> ReadRecipe(const std::string& path) { return ViewReader().Read(path); }

}  // namespace bramble
