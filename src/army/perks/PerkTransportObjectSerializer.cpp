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

// A type held at more than one level keeps its lowest first from here on, and that is the level saved.
std::vector<PersonalPerkTO> PerkTransportObjectSerializer::CreatePerkToList(PersonalPerkRepository& repository) {
    std::vector<PersonalPerkTO> records;
    for (auto& [type, perks] : repository.GetPerksByType()) {
        std::ranges::stable_sort(perks, {}, &PersonalPerkDiffTemplate::level);
        records.push_back(CreatePerkTo(*perks.front()));
    }
    return records;
}

}  // namespace bramble
