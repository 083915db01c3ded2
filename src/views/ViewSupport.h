#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/NonBattleRandomGenerator.h"
#include "platform/scene/Component.h"

namespace bramble {

class KeyframePlayer;
class ParticleEmitter;
class ViewAsset;
class WorldSprite;

/// Shorthands for views, any of whose references into their asset may be unset.
namespace views {

inline void SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) component->node().SetActive(active);
}

template <class T>
void SetActive(const std::vector<Ref<T>>& all, bool active) {
    for (const auto& one : all) SetActive(one, active);
}

void SetChildrenActive(const Ref<Node>& holder, bool active);
void DestroyAndForget(Ref<Node>& node);
void PlayFromStart(const Ref<KeyframePlayer>& animation);
/// Of those nodes that have one.
std::vector<ParticleEmitter*> EmittersOf(const std::vector<Ref<Node>>& nodes);
bool IsActiveWorldPaused();

/// Cosmetic chance, which a replay need not repeat.
inline NonBattleRandomGenerator& Chance() { return NonBattleRandomGenerator::GetInstance(); }

// These give null when there is no such asset.
/// At the top of the scene, unrotated.
Node* SpawnAt(std::string_view path, Vector3 position);
/// At the origin of `parent`, with its rotation.
Node* SpawnUnder(const ViewAsset* asset, Node& parent);
/// A sibling of `view` that stands where it does, and so outlives it.
Node* SpawnBeside(const ViewAsset* asset, const Node& view);
/// The ground circle of an aura, `range` tiles in radius.
Node* SpawnAura(const std::string& name, Node& view, float range);

/// A new child of `parent` that shows a world sprite.
WorldSprite& AddSprite(Node& parent, std::string name, std::string_view sprite, Vector3 localPosition);

}  // namespace views
}  // namespace bramble
