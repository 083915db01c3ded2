#pragma once

#include <optional>
#include <string>

#include "behaviours/death/DyingEntityComponent.h"
#include "foundation/Event.h"

namespace bramble {

struct ExplosiveDeathSettings {
    /// Reads "key:value" pairs separated by commas. What cannot be read is logged and left at its default.
    static ExplosiveDeathSettings CreateFromCommaColonSeperatedString(const std::string& text);

    float chanceOfExplode = 0;
    float damage = 100;
    float rangeInTiles = 7;
    float judderX = 0;
    float judderY = 0;
    std::string buff;
    float buffChance = 0;
    float buffTime = 0;
    float judderDuration = 1;
    std::string judderAnim;
};

/// A death that may end in a blast: the troop shakes for a moment, then damages the opponents around it.
class ExplosiveDyingEntityComponent : public DyingEntityComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    /// The frame shown while the troop shakes; empty when there is none.
    std::string DeathFrame() const { return settings ? settings->judderAnim : std::string(); }

    Event<ExplosiveDyingEntityComponent&> OnExplosiveDeathBuildUp;
    Event<ExplosiveDyingEntityComponent&> OnExplosiveDeath;

private:
    bool ShouldExplodeRandomly() const;
    void UpdateExplode(float timeDelta);
    void UpdateJudder();
    void Explode();

    std::optional<ExplosiveDeathSettings> settings;
    float explodeVibrateTime = 0;
    bool shouldExplode = false;
    bool haveExploded = false;
};

}  // namespace bramble
