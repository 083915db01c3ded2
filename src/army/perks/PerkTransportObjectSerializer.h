#pragma once

#include <vector>

namespace bramble {

class PersonalPerkRepository;
struct PersonalPerkDiffTemplate;
struct PersonalPerkTO;

class PerkTransportObjectSerializer {
public:
    PerkTransportObjectSerializer() = delete;

    static PersonalPerkTO CreatePerkTo(const PersonalPerkDiffTemplate& diff);
    // One record per perk type: the lowest level held.
    static std::vector<PersonalPerkTO> CreatePerkToList(PersonalPerkRepository& repository);
};

}  // namespace bramble
