#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bramble {

struct PersonalPerkDiffTemplate;

// The records belong to the game content.
using PerkList = std::vector<const PersonalPerkDiffTemplate*>;

// A set of perk levels, indexed by what they apply to. The content has one with every level of every perk; each profile
// has one with the levels that its player has bought.
class PersonalPerkRepository {
public:
    // In the order in which the types were first added, which is the order they are saved in.
    using TypeIndex = std::vector<std::pair<std::string, PerkList>>;

    PersonalPerkRepository();
    explicit PersonalPerkRepository(PerkList diffs);
    explicit PersonalPerkRepository(const std::vector<PersonalPerkDiffTemplate>& diffs);

    // Rises with every change, so that cached stats know when to look again.
    int Version() const { return version; }

    // Throws std::invalid_argument for a diff without a type.
    void Add(const PersonalPerkDiffTemplate& diff);
    void AddRange(const PerkList& diffs);
    void RemovePerksByType(std::string_view type);
    void Clear();

    const PerkList& GetPerksByRefId(std::string_view id) const;
    const PerkList& GetPerksByRefType(std::string_view type) const;
    const PerkList& GetWildCardMatchedPerks() const { return PerksWithWildCardMatches; }
    const TypeIndex& GetPerksByType() const { return PerksByType; }
    /// The lists of a type may be reordered, never changed.
    TypeIndex& GetPerksByType() { return PerksByType; }
    const PerkList& GetPerksOfType(std::string_view type) const;
    const PerkList& GetPerkDiffTemplates() const { return Perks; }
    const PersonalPerkDiffTemplate* FindPerkByTypeAndLevel(std::string_view type, int level) const;

private:
    using Index = std::map<std::string, PerkList, std::less<>>;

    void ReindexPerk(const PersonalPerkDiffTemplate& diff);
    void ReindexPerks();

    PerkList Perks;
    Index PerksByRefType;
    Index PerksByRefId;
    TypeIndex PerksByType;
    PerkList PerksWithWildCardMatches;
    int version = 0;
};

}  // namespace bramble
