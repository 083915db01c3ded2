#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "behaviours/buffs/BuffStatusFlags.h"
#include "world/WorldTypes.h"

namespace bramble {

class TileEntity;
struct BuffTemplate;

/// One timed effect on one entity. The entity decides whether it may be applied, and ticks it.
class Buff {
public:
    /// A buff made with this time never runs out.
    static constexpr float UnlimitedTime = -1.0f;

    Buff(float time, const BuffTemplate* temp);

    const BuffTemplate* Template() const { return buffTemplate; }
    const std::vector<std::string>& StatusFlags() const { return _statusFlags; }
    bool HasStatusFlag(std::string_view flag) const;
    bool HasStatusFlag(BuffStatusFlags flag) const;
    float GetWalkTime(float timeDelta) const;
    float GetActionTime(float timeDelta) const;

    /// Either call may kill the carrier and so empty its list of buffs: the caller keeps this one alive meanwhile.
    void OnStart(TileEntity* buffTarget);
    /// True when the buff has run out.
    bool Tick(float timeDelta);
    void OnFinish();

    const bool unlimited;
    TileEntity* SourceEntity = nullptr;

private:
    void ChangeHealth(float amount);
    void HealOnApply();
    std::string GetProjectileToSpawn() const;
    void SpawnProjectile(const std::string& spawnedProjectile);
    void SpawnTroops();
    void SpawnTroop(const std::string& troop);
    void PerformExtraElementalDamage(TileEntity& target);
    void SendStatusFlagStartMessages();
    void SendStatusFlagEndMessages();
    void SendMessageIfHasStatusFlag(BuffStatusFlags flag, TileEntityMessageType message);

    TileEntity* parent = nullptr;
    const BuffTemplate* buffTemplate;
    float _timeRemaining;
    std::vector<std::string> _statusFlags;
};

}  // namespace bramble
