/*
 * Picks one of three overlay resource paths through the non-battle random generator, so drawing a
 * firework takes nothing from the battle generator's sequence.
 */
#include "village/ambience/FireworksUtil.h"

#include "foundation/NonBattleRandomGenerator.h"

namespace bramble {

std::string FireworksUtil::PickFireworkEffect() {
    static constexpr const char* fireworkEffects[] = {"entities/overlays/firework1", "entities/overlays/firework2",
                                                      "entities/overlays/firework3"};
    return NonBattleRandomGenerator::GetInstance().ChooseRandomFromArray(fireworkEffects);
}

}  // namespace bramble
