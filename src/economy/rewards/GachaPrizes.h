#pragma once

#include <string>

namespace bramble {

struct GachaRewardTemplate;

// Notes a prize that the server has drawn in the player's profile, and reports it under the given event name.
// Null, with no event, for a prize that the content does not list for that chest.
const GachaRewardTemplate* RecordGachaPrize(const std::string& gachaId, const std::string& prizeId,
                                            const std::string& analyticsEvent);

}  // namespace bramble
