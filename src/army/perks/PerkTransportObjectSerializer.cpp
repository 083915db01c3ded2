#include "army/perks/PerkTransportObjectSerializer.h"

#include "army/perks/PersonalPerkRepository.h"
#include "proto/content/Perks.pb.h"
#include "proto/state/Army.pb.h"

#include <algorithm>

namespace bramble {

PersonalPerkTO PerkTransportObjectSerializer::CreatePerkTo(const PersonalPerkDiffTemplate& diff) {
    PersonalPerkTO to;
    to.type = diff.type;
    to.level = diff.level;
    return to;
}

std::vector<PersonalPerkTO> PerkTransportObjectSerializer::CreatePerkToList(const PersonalPerkRepository& repository) {
    std::vector<PersonalPerkTO> records;
    for (const auto& entry : repository.GetPerksByType()) {
        const auto lowest = std::min_element(entry.second.begin(), entry.second.end(),
                                             [](const auto* a, const auto* b) { return a->level < b->level; });
        records.push_back(CreatePerkTo(**lowest));
    }
    return records;
}

}  // namespace bramble
