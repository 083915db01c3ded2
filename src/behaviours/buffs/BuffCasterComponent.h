#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/TileEntityComponent.h"

namespace bramble {

/// The cycle shared by everything that casts a buff again and again: ready, casting, cooling, ready.
class BuffCasterComponent : public TileEntityComponent {
protected:
    struct CastRules {
        std::string buffId;
        float buffTime = 0;
        float delay = 0;
        float cooldown = 0;
        /// How long the caster stands still for a cast.
        float stopTime = 0;
        /// The most buffs out at once; 0 for no limit.
        int cap = 0;
    };

    virtual bool MayStartCast() = 0;
    virtual const CastRules& Rules() = 0;
    virtual std::vector<TileEntity*> FindTargets() const = 0;
    virtual void DoCast() = 0;
    /// Called for the first buff that a target gets from this caster. The tally goes on counting.
    virtual void WatchTarget(TileEntity&, const int& /*buffsGiven*/) {}

    void UpdateCasting(float timeDelta);
    void StartCooling();
    void GiveBuffTo(const std::vector<TileEntity*>& targets);
    bool IsBelowCap(int cap) const { return cap == 0 || buffsApplied < cap; }
    /// Frees one place for every buff that the target has ever had from this caster.
    void FreePlaces(int buffsGiven);

private:
    void UpdateCastStop(float timeDelta);
    void DoRadiusCheck();
    void StartCasting();
    void OnBuffTargetDestroyed(int buffsGiven) { FreePlaces(buffsGiven); }

    float cooldownTime = 0;
    float delayTime = 0;
    bool isCasting = false;
    bool isCooling = false;
    bool isStoppedToCast = false;
    float castStopTime = 0;
    /// One buff can be counted off more than once (it runs out, then its carrier dies), so this may go below 0.
    std::int64_t buffsApplied = 0;
    /// A tally in place of one subscription for each buff, which a long battle would pile up by the thousand.
    std::unordered_map<const TileEntity*, int> buffsGivenTo;
};

}  // namespace bramble
