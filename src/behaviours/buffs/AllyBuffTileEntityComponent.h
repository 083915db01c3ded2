#pragma once

#include "behaviours/buffs/BuffCasterComponent.h"

namespace bramble {

/// Casts a troop's ally buff on the allies in a circle around it, and perhaps on itself.
class AllyBuffTileEntityComponent : public BuffCasterComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;

private:
    bool MayStartCast() override { return IsBelowCap(rules.cap); }
    const CastRules& Rules() override { return rules; }
    std::vector<TileEntity*> FindTargets() const override { return CheckForAlliesInRadius(); }
    void DoCast() override;
    void WatchTarget(TileEntity& ally, const int& buffsGiven) override;
    std::vector<TileEntity*> CheckForAlliesInRadius() const;
    void OnBuffRemoved(int buffsGiven, const std::string& removedBuffId);

    CastRules rules;
    float range = 0;
    float sqrRange = 0;
    bool includeSelf = false;
};

}  // namespace bramble
