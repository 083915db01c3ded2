/*
 * Helpers with which views switch, restart, find and create their nodes. Most accept unset
 * references and do nothing or return null, so that an asset may leave out optional parts. The
 * spawn helpers differ in which space they place the new node in and whose child it becomes.
 */
#include "views/ViewSupport.h"

#include "app/GameManager.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/WorldSprite.h"
#include "platform/scene/KeyframePlayer.h"
#include "platform/scene/ViewAsset.h"
#include "world/GameWorld.h"

namespace bramble::views {

void SetChildrenActive(const Ref<Node>& holder, bool active) {
    if (!holder) return;
    // Walks a copy, so a child that leaves or joins the holder in response does not upset the
    // loop.
    for (Node* child : std::vector(holder->Children())) child->SetActive(active);
}

// Takes the reference itself and clears it, so the owner cannot use the node again while its
// destruction is pending.
void DestroyAndForget(Ref<Node>& node) {
    if (node) node->Destroy();
    node = nullptr;
}

void PlayFromStart(const Ref<KeyframePlayer>& animation) {
    if (!animation) return;
    // Stopping first makes a clip that is already running begin again.
    animation->Stop();
    animation->Play();
}

std::vector<ParticleEmitter*> EmittersOf(const std::vector<Ref<Node>>& nodes) {
    std::vector<ParticleEmitter*> emitters;
    for (const Ref<Node>& node : nodes) {
        if (auto* emitter = node ? node->Get<ParticleEmitter>() : nullptr) emitters.push_back(emitter);
    }
    return emitters;
}

bool IsActiveWorldPaused() {
    // Without a manager or an active world the answer is false.
    const auto world = GameManager::HasInstance() ? GameManager::instance().sharedActiveWorld() : nullptr;
    return world && world->IsPaused();
}

Node* SpawnAt(std::string_view path, Vector3 position) {
    Node* spawned = Instantiate(path);
    if (!spawned) return nullptr;
    spawned->SetPosition(position);
    spawned->SetRotation({});
    return spawned;
}

Node* SpawnUnder(const ViewAsset* asset, Node& parent) {
    if (!asset) return nullptr;
    Node& spawned = asset->InstantiateUnder(parent);
    // Clears the local placement, so an offset stored in the asset has no effect.
    spawned.SetLocalPosition({});
    spawned.SetLocalRotation({});
    return &spawned;
}

Node* SpawnBeside(const ViewAsset* asset, const Node& view) {
    if (!asset) return nullptr;
    Node& spawned = asset->Instantiate();
    spawned.SetPosition(view.Position());
    spawned.SetRotation(view.Rotation());
    // The parent is the view's own parent, which may be null; the new node then stays at the top
    // of the scene.
    spawned.SetParent(view.Parent());
    return &spawned;
}

Node* SpawnAura(const std::string& name, Node& view, float range) {
    Node* aura = name.empty() ? nullptr : SpawnAt("entities/overlays/" + name, {});
    if (!aura) return nullptr;
    aura->SetParent(&view);
    // Set after the parent, so that the offset is measured from the view and not from the scene's
    // origin.
    aura->SetLocalPosition({0, 0, 20});
    // Inactive sprites are included so that one switched on later has the right size. The scale is
    // replaced, not multiplied: range 3 gives (3, 3, 3) whatever it was.
    for (auto* sprite : aura->GetAllInChildren<WorldSprite>(Search::IncludeInactive)) {
        sprite->scale = Vector3::One() * range;
    }
    return aura;
}

WorldSprite& AddSprite(Node& parent, std::string name, std::string_view sprite, Vector3 localPosition) {
    Node& child = parent.AddChild(std::move(name));
    child.SetLocalPosition(localPosition);
    auto& added = child.Add<WorldSprite>();
    added.SetSprite(sprite);
    return added;
}

}  // namespace bramble::views
