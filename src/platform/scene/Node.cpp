/*
 * Keeps the scene tree: links between nodes, cached world matrices, activity and teardown. A live
 * node sits in one list, its parent's children or the stage's top level, and Siblings() picks that
 * list whenever a node is moved or removed. Transform setters store local values and mark the
 * subtree stale, and ToWorld() recomputes on demand. RefreshActivity() settles the flags of a
 * whole subtree before it calls a component. Destroy() merely queues the node with the stage,
 * while DestroyNow() retires, expires and unlinks the tree and leaves the node to the stage.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "foundation/Console.h"
#include "foundation/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/Stage.h"

namespace bramble {
namespace {

Node* FindNamed(const std::vector<Node*>& nodes, std::string_view name) {
    const auto found = std::find_if(nodes.begin(), nodes.end(), [name](Node* node) { return node->name == name; });
    return found == nodes.end() ? nullptr : *found;
}

// Depth first, and a dead end does not stop it: for "a/b" an active "a" without an active child
// "b" is passed over and the search goes on. With atAnyDepth the first name may match anywhere,
// but the rest must be direct children, step by step.
Node* FindActive(const std::vector<Node*>& nodes, std::string_view path, bool atAnyDepth) {
    const std::size_t slash = path.find('/');
    for (Node* node : nodes) {
        if (!node->IsActiveSelf()) continue;
        Node* found = nullptr;
        if (node->name == path.substr(0, slash)) {
            found =
                slash == std::string_view::npos ? node : FindActive(node->Children(), path.substr(slash + 1), false);
        }
        if (!found && atAnyDepth) found = FindActive(node->Children(), path, true);
        if (found) return found;
    }
    return nullptr;
}

// Under a parent that is scaled to nothing no local scale would do, so the present one stays.
float LocalScaleFor(float worldScale, float parentScale, float present) {
    return std::abs(parentScale) > 1e-12f ? worldScale / parentScale : present;
}

// Handlers may add, remove and destroy; the snapshots make that safe.
template <class T>
std::vector<Ref<T>> Snapshot(const std::vector<T*>& objects) {
    return {objects.begin(), objects.end()};
}

}  // namespace

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() {
    for (Component* component : components) delete component;
    for (Node* child : children) delete child;
}

Node& Node::Create(std::string name) {
    auto& topLevel = Stage::Get().topLevel;
    return *topLevel.emplace_back(new Node(std::move(name)));
}

Node* Node::Find(std::string_view path) {
    const bool fromTop = path.starts_with('/');
    return FindActive(Stage::Get().topLevel, path.substr(fromTop ? 1 : 0), !fromTop);
}

void Node::SetLayerOfTree(int newLayer) {
    layer = newLayer;
    for (Node* child : children) child->SetLayerOfTree(newLayer);
}

// Under an inactive parent just the node's own flag changes; PropagateActivity then finds nothing
// new and no component is called.
void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActivity();
}

void Node::RefreshActivity() {
    std::vector<Ref<Component>> affected;
    // Refs are kept because a callback may destroy a component that is still waiting for its turn.
    PropagateActivity(affected);
    // The whole tree is created before any of it is enabled, so that WhenEnabled can rely on its neighbours.
    for (const auto& component : affected) {
        if (component) component->CreateIfActive();
    }
    for (const auto& component : affected) {
        if (component) component->SyncWithNode();
    }
}

void Node::PropagateActivity(std::vector<Ref<Component>>& affected) {
    const bool active = activeSelf && !dormant && (!parent || parent->activeInHierarchy);
    // An unchanged node ends the descent, since its children depend on it through this flag alone.
    // The flag is stored before the recursion because they read it.
    if (active == activeInHierarchy) return;
    activeInHierarchy = active;
    affected.insert(affected.end(), components.begin(), components.end());
    for (Node* child : children) child->PropagateActivity(affected);
}

Node& Node::Root() { return parent ? parent->Root() : *this; }

// Takes the first child that matches each name and does not backtrack: if the first "a" lacks a
// "b", "a/b" gives null even when a second "a" has one.
Node* Node::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    Node* child = FindNamed(children, path.substr(0, slash));
    return child && slash != std::string_view::npos ? child->FindChild(path.substr(slash + 1)) : child;
}

Node* Node::FindDescendant(std::string_view wanted) const {
    std::vector<Node*> queue = children;
    // Breadth first, so the nearest wins. The loop goes by index because the insertion below may
    // reallocate the queue.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Node* node = queue[i];
        if (node->name == wanted) return node;
        queue.insert(queue.end(), node->children.begin(), node->children.end());
    }
    return nullptr;
}

bool Node::IsInside(const Node& ancestor) const { return this == &ancestor || (parent && parent->IsInside(ancestor)); }

std::vector<Node*>& Node::Siblings() const { return parent ? parent->children : Stage::Get().topLevel; }

bool Node::Relink(Node* newParent) {
    if (newParent == parent || retired) return false;
    if (newParent && newParent->IsInside(*this)) {
        Console::Warning("Cannot put " + name + " inside itself");
        return false;
    }
    // The old list must be left before the parent changes, because Siblings() depends on it. The
    // node becomes the last in its new list.
    std::erase(Siblings(), this);
    parent = newParent;
    Siblings().push_back(this);
    MarkWorldStale();
    return true;
}

void Node::SetParent(Node* newParent) {
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    if (!Relink(newParent)) return;

    const Vector3 parentScale = parent ? parent->WorldScale() : Vector3::One();
    // A world scale of 3 under a parent scale of 2 gives a local scale of 1.5. Writing the field
    // directly is enough here, as Relink has left the subtree stale.
    localScale = {LocalScaleFor(scale.x, parentScale.x, localScale.x),
                  LocalScaleFor(scale.y, parentScale.y, localScale.y),
                  LocalScaleFor(scale.z, parentScale.z, localScale.z)};
    SetPosition(position);
    SetRotation(rotation);
    // Comes last so that components called because of the move meet the final pose.
    RefreshActivity();
}

void Node::SetParentKeepingLocal(Node* newParent) {
    if (Relink(newParent)) RefreshActivity();
}

Node& Node::AddChild(std::string childName) {
    Node& child = *children.emplace_back(new Node(std::move(childName)));
    child.parent = this;
    child.layer = layer;
    // Copying the flag is enough: the new child has no components to notify.
    child.activeInHierarchy = activeInHierarchy;
    return child;
}

Node& Node::Adopt(Node& child) {
    child.SetLocalPosition({});
    child.SetLocalRotation({});
    child.SetLocalScale(Vector3::One());
    child.SetLayerOfTree(layer);
    child.SetParentKeepingLocal(this);
    return child;
}

void Node::SetSiblingIndex(int index) {
    if (retired) return;
    auto& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts the list without this node: with A, B, C, index 1 moves A between B and C.
    // Numbers out of range go to the nearer end.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

void Node::SetLocalPosition(Vector3 position) {
    localPosition = position;
    MarkWorldStale();
}

void Node::SetLocalRotation(const Quaternion& rotation) {
    localRotation = rotation.Normalized();
    MarkWorldStale();
}

void Node::SetLocalScale(Vector3 scale) {
    localScale = scale;
    MarkWorldStale();
}

Quaternion Node::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

Vector3 Node::WorldScale() const { return parent ? Vector3::Scale(parent->WorldScale(), localScale) : localScale; }

void Node::SetPosition(Vector3 position) { SetLocalPosition(parent ? parent->WorldToLocal(position) : position); }

void Node::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation.Normalized() : rotation);
}

void Node::TurnAboutOwnAxis(Vector3 axis, float degrees) {
    SetLocalRotation(localRotation * Quaternion::AboutAxis(axis, degrees));
}

void Node::RefreshWorld() const {
    toWorld = Affine::Compose(localPosition, localRotation, localScale);
    // Asking the parent refreshes stale ancestors first, so a fresh node has no stale one above
    // it. MarkWorldStale relies on that when it stops early.
    if (parent) toWorld = parent->ToWorld() * toWorld;
    worldIsStale = false;
}

void Node::MarkWorldStale() {
    // Everything below a stale node is stale already.
    if (worldIsStale) return;
    worldIsStale = true;
    for (Node* child : children) child->MarkWorldStale();
}

Component& Node::Add(std::unique_ptr<Component> component) {
    Component& added = *components.emplace_back(component.release());
    added.owner = this;
    added.CreateIfActive();
    added.SyncWithNode();
    return added;
}

bool Node::Send(std::string_view message, const MessageArgument& argument) {
    bool received = false;
    for (const auto& component : Snapshot(components)) {
        // The loop goes on after a component has received the message; one that an earlier handler
        // destroyed is skipped.
        if (component && component->Receive(message, argument)) received = true;
    }
    return received;
}

bool Node::SendRequired(std::string_view message, const MessageArgument& argument) {
    if (Send(message, argument)) return true;
    Console::Warning("Nothing on " + name + " receives " + std::string(message));
    return false;
}

bool Node::Broadcast(std::string_view message, const MessageArgument& argument) {
    bool received = Send(message, argument);
    for (const auto& child : Snapshot(children)) {
        if (child && child->Broadcast(message, argument)) received = true;
    }
    return received;
}

void Node::Destroy() {
    if (marked) return;
    marked = true;
    Stage::Get().markedNodes.emplace_back(this);
}

void Node::DestroyAfter(float seconds) {
    // Zero or less still waits for the end of the frame. A timed node is not marked yet, so
    // Destroy can take it sooner.
    if (seconds <= 0) return Destroy();
    Stage::Get().timedDestructions.push_back({this, Time::Now() + seconds});
}

void Node::DestroyNow() {
    // A farewell may call this again; RetireTree sets the flag first, so the inner call returns at
    // once.
    if (retired) return;
    marked = true;
    RetireTree();
    ExpireTree();
    // Siblings() needs the parent, so the parent is cleared afterwards.
    std::erase(Siblings(), this);
    parent = nullptr;
    Stage::Get().deadNodes.emplace_back(this);
}

void Node::DestroyChildren() {
    // The live list can be walked because Destroy marks and queues but unlinks nothing.
    for (Node* child : children) child->Destroy();
}

bool Node::IsMarkedForDestruction() const { return marked || (parent && parent->IsMarkedForDestruction()); }

// Every farewell runs while the whole tree can still be reached through its handles.
void Node::RetireTree() {
    retired = true;
    for (const auto& component : Snapshot(components)) {
        if (component) component->Retire();
    }
    for (const auto& child : Snapshot(children)) {
        // A farewell may have moved this child, not yet retired, to another parent; there it lives
        // on.
        if (child && child->parent == this) child->RetireTree();
    }
}

void Node::ExpireTree() {
    retired = true;
    activeInHierarchy = false;
    // PropagateActivity can no longer make a dormant node active.
    dormant = true;
    // Retiring again catches whatever a farewell added.
    for (const auto& component : Snapshot(components)) {
        if (!component) continue;
        Component& leaving = *component;
        leaving.Retire();
        leaving.Expire();
    }
    for (const auto& child : Snapshot(children)) {
        if (child) child->ExpireTree();
    }
    Expire();
}

}  // namespace bramble
