#pragma once

#include <string>
#include <vector>

#include "views/effects/EntityListeners.h"

namespace bramble {

class ViewAsset;

struct EffectUtils {
    /// An instance at the origin of `parent`; null, with a warning, without either.
    static Node* SpawnEffect(const ViewAsset* effect, Node* parent);
};

// In all of these, a holder that is not set stands for the component's own node.

/// Spawns when a keyframe clip calls it.
class SpawnViewAssetFromAnimation : public Component {
public:
    static void Describe(ComponentType<SpawnViewAssetFromAnimation>& type);

    void SpawnViewAsset1() { Spawn(ViewAsset1, ViewAsset1Holder); }
    void SpawnViewAsset2() { Spawn(ViewAsset2, ViewAsset2Holder); }
    void SpawnAllViewAsset();
    /// Both assets, under each of the sequence's holders in turn.
    void SpawnFromSequence();
    void Spawn(const ViewAsset* asset, const Ref<Node>& holder);

    const ViewAsset* ViewAsset1 = nullptr;
    const ViewAsset* ViewAsset2 = nullptr;
    Ref<Node> ViewAsset1Holder, ViewAsset2Holder;
    std::vector<Ref<Node>> ViewAssetSequenceHolder;

private:
    std::size_t sequenceIndex = 0;
};

class SpawnViewAssetFromEvent : public EntityMessageListener {
public:
    static void Describe(ComponentType<SpawnViewAssetFromEvent>& type);

    bool AllowMultiples = false;
    const ViewAsset* ViewAsset1 = nullptr;
    Ref<Node> ViewAsset1Holder;
    Messages eventType, destroyEvent;
    /// The instance stays where it was made instead of following the holder.
    bool InWorldSpace = false;

private:
    void OnMessage(TileEntityMessageType type) override;

    Ref<Node> _spawnedObject;
};

class SpawnViewAssetFromState : public EntityStateListener {
public:
    static void Describe(ComponentType<SpawnViewAssetFromState>& type);

    const ViewAsset* ViewAsset1 = nullptr;
    Ref<Node> ViewAsset1Holder;
    TileEntityStateType State = TileEntityState_Idle;
    bool DestroyOnLeaveState = false;

private:
    void OnStateChanged(TileEntityStateType current) override;

    bool isOnState = false;
    Ref<Node> spawnedObject;
};

/// Sends a prop across the scene again and again, during one season or always.
class TimedMovingSpawner : public Component {
public:
    static void Describe(ComponentType<TimedMovingSpawner>& type);

    void ResetDelay();

    const bramble::ViewAsset* ViewAsset = nullptr;
    float DelayMin = 1, DelayMax = 5;
    /// A second, along the prop's own axes.
    Vector3 Translation{1, 1, 1};
    float Distance = 10;
    std::string Season;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void MoveProp();

    Ref<Node> current;
    float distanceLeft = 0;
    float delayLeft = 0;
};

}  // namespace bramble
