#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bramble {

class EntityVariationTemplateWrapper;
class TroopTemplate;
struct TroopTO;

// The player's stack of one troop or spell type, with its research level and variations.
class OwnedTroop {
public:
    using Variations = std::vector<const EntityVariationTemplateWrapper*>;

    // Stands for the level of the type's lowest template.
    static constexpr int kLowestLevel = -1;

    // The active id is only read when there is a list of variation ids, even an empty one.
    OwnedTroop(std::string troopType, int count, int level,
               const std::optional<std::vector<std::string>>& variationIds = std::nullopt,
               std::string_view activeVariationId = {});

    void Add(int quantity) { count += quantity; }
    void Set(int quantity);
    void Spend(int quantity);

    // Housing is counted with the lowest-level template, so research never pushes an army over its cap.
    int GetCapCount() const;
    int GetSpellCapCount() const;

    int GetCount() const { return count; }
    const std::string& GetTroopType() const { return troopType; }
    int GetLevel() const { return level; }
    void LevelupTo(int newLevel) { level = newLevel; }
    const TroopTemplate* GetTemplate() const;

    // Gains level 1 of that variation or raises the owned one; false when the content has no such level.
    bool LevelUpVariationByType(std::string_view variationType);
    const EntityVariationTemplateWrapper* GetVariationOfType(std::string_view variationType) const;
    const Variations& GetVariations() const { return variations; }
    const EntityVariationTemplateWrapper* GetActiveVariation() const { return activeVariation; }
    void SetActiveVariation(const EntityVariationTemplateWrapper* variation) { activeVariation = variation; }

    TroopTO PopulateToTO() const;

private:
    void FindLowestLevelTemplate();
    void LoadVariations(const std::vector<std::string>& ids, std::string_view activeId);

    std::string troopType;
    int count;
    int level;
    const TroopTemplate* lowestLevelTemplate = nullptr;
    Variations variations;
    const EntityVariationTemplateWrapper* activeVariation = nullptr;
};

}  // namespace bramble
