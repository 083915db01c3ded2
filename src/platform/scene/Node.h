#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Ref.h"
#include "foundation/Tracked.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Message.h"

namespace bramble {

class Component;

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int Portrait = 10;
inline constexpr int Still = 11;
inline constexpr int Cover = 12;
constexpr std::uint32_t MaskOf(int layer) { return 1u << layer; }
/// By the name of its constant. Throws FieldError.
int Parse(std::string_view name);
}  // namespace Layers

enum class Search { ActiveOnly, IncludeInactive };

/// One object of the scene tree: a name, a transform, children and components. The stage owns every node; keep a
/// Ref<Node> to one.
class Node final : public Tracked {
public:
    /// A new top-level node.
    static Node& Create(std::string name = {});
    /// "/Name" or "/Name/Child" from the top of the scene; a plain name anywhere. Only active nodes are found.
    static Node* Find(std::string_view path);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    int layer = Layers::Default;
    void SetLayerOfTree(int newLayer);

    // Activity.
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // The tree.
    Node* Parent() const { return parent; }
    Node& Root();
    /// The live list: copy it before a loop that re-parents. Destroyed children stay until the frame ends.
    const std::vector<Node*>& Children() const { return children; }
    /// A direct child by name, or a descendant by "a/b/c".
    Node* FindChild(std::string_view path) const;
    /// The nearest descendant of that name, active or not.
    Node* FindDescendant(std::string_view wanted) const;
    /// True for the node itself too.
    bool IsInside(const Node& ancestor) const;
    /// Keeps the world pose. None makes it a top-level node.
    void SetParent(Node* newParent);
    /// Keeps the local position, rotation and scale.
    void SetParentKeepingLocal(Node* newParent);
    /// A new child at the origin, on this node's layer.
    Node& AddChild(std::string childName = {});
    /// Makes `child` a child at the origin, unrotated, at scale 1 and on this node's layer.
    Node& Adopt(Node& child);
    void SetSiblingIndex(int index);

    // The transform.
    Vector3 LocalPosition() const { return localPosition; }
    Quaternion LocalRotation() const { return localRotation; }
    Vector3 LocalEuler() const { return localRotation.ToEuler(); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalX(float x) { SetLocalPosition({x, localPosition.y, localPosition.z}); }
    void SetLocalY(float y) { SetLocalPosition({localPosition.x, y, localPosition.z}); }
    void SetLocalZ(float z) { SetLocalPosition({localPosition.x, localPosition.y, z}); }
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalEuler(Vector3 degrees) { SetLocalRotation(Quaternion::FromEuler(degrees)); }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return ToWorld().origin; }
    Quaternion Rotation() const;
    Vector3 Euler() const { return Rotation().ToEuler(); }
    Vector3 WorldScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(const Quaternion& rotation);
    void SetEuler(Vector3 degrees) { SetRotation(Quaternion::FromEuler(degrees)); }
    void MoveBy(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    void LookAlong(Vector3 forward, Vector3 up = {0, 1, 0}) { SetRotation(Quaternion::Looking(forward, up)); }
    void TurnAboutOwnAxis(Vector3 axis, float degrees);
    Vector3 Right() const { return Rotation() * Vector3{1, 0, 0}; }
    Vector3 Up() const { return Rotation() * Vector3{0, 1, 0}; }
    Vector3 Forward() const { return Rotation() * Vector3{0, 0, 1}; }

    const Affine& ToWorld() const {
        if (worldIsStale) RefreshWorld();
        return toWorld;
    }
    Vector3 LocalToWorld(Vector3 point) const { return ToWorld().MapPoint(point); }
    Vector3 WorldToLocal(Vector3 point) const { return ToWorld().Inverse().MapPoint(point); }

    // Components. T may be a base class or an interface.
    const std::vector<Component*>& Components() const { return components; }
    Component& Add(std::unique_ptr<Component> component);

    template <class T>
    T& Add() {
        return static_cast<T&>(Add(std::make_unique<T>()));
    }
    template <class T>
    T* Get() const {
        for (Component* component : components) {
            if (T* found = dynamic_cast<T*>(component)) return found;
        }
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }
    /// On this node or its nearest ancestor that has one, active or not.
    template <class T>
    T* GetInParents() const {
        for (const Node* node = this; node; node = node->parent) {
            if (T* found = node->Get<T>()) return found;
        }
        return nullptr;
    }
    /// On this node or below it, depth first. ActiveOnly skips descendants that are switched off.
    template <class T>
    T* GetInChildren(Search search = Search::ActiveOnly) const {
        if (T* found = Get<T>()) return found;
        for (const Node* child : children) {
            if (!child->activeSelf && search == Search::ActiveOnly) continue;
            if (T* found = child->GetInChildren<T>(search)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> found;
        CollectBelow(found, search);
        return found;
    }

    // Messages reach inactive nodes too. Each answers whether anything received it.
    bool Send(std::string_view message, const MessageArgument& argument = {});
    /// As Send, but logs a warning when nothing receives it.
    bool SendRequired(std::string_view message, const MessageArgument& argument = {});
    /// To this node and all its descendants.
    bool Broadcast(std::string_view message, const MessageArgument& argument = {});

    // Lifetime.
    /// At the end of the frame; until then the node is still a child and still callable.
    void Destroy();
    void DestroyAfter(float seconds);
    void DestroyNow();
    void DestroyChildren();
    /// Also true below a marked ancestor.
    bool IsMarkedForDestruction() const;
    /// Set on a top-level node that scene loads must leave alone.
    bool survivesSceneLoads = false;

    /// A top-level copy of this subtree with the described fields of its components, references remapped.
    Node& Clone() const;
    /// The same, as a child with the same local transform.
    Node& CloneUnder(Node& newParent) const;

private:
    friend class Component;
    friend class Stage;
    friend class TreeBuilder;

    explicit Node(std::string name);

    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (Component* component : components) {
            if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
        }
    }
    template <class T>
    void CollectBelow(std::vector<T*>& found, Search search) const {
        Collect(found);
        for (const Node* child : children) {
            if (child->activeSelf || search == Search::IncludeInactive) child->CollectBelow(found, search);
        }
    }

    std::vector<Node*>& Siblings() const;
    bool Relink(Node* newParent);
    void RefreshWorld() const;
    void MarkWorldStale();
    void RefreshActivity();
    void PropagateActivity(std::vector<Ref<Component>>& affected);
    void RetireTree();
    void ExpireTree();

    Node* parent = nullptr;
    std::vector<Node*> children;
    std::vector<Component*> components;
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};
    mutable Affine toWorld;
    mutable bool worldIsStale = true;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    /// On the root of a tree that is still being built, or that is only a prototype.
    bool dormant = false;
    bool marked = false;
    bool retired = false;
};

}  // namespace bramble
