#pragma once

#include <functional>
#include <optional>
#include <string>

#include "army/troops/TroopRecords.h"
#include "battle/SpendTroopType.h"
#include "ui/UiFwd.h"

namespace bramble {

class BattleDeployTroopItem;
class BattleManager;
struct HeroTemplate;

using BattleDeployTroopItemClicked = std::function<void(BattleDeployTroopItem&)>;

/// One slot of the deployment bar. The result lists what was spent with the same slots.
class BattleDeployTroopItem : public Component {
public:
    // The ids of the slots that have no troop template.
    static constexpr char donatedID[] = "DONATEDTROOPS";
    static constexpr char bonusID[] = "BONUSTROOPS";

    static void Describe(ComponentType<BattleDeployTroopItem>& type);

    void SetBattleManager(BattleManager* battle);
    void SetTemplate(const TroopTemplate* troop, SpendTroopType spentAs);
    void SetHero(const HeroTemplate& hero);
    void SetDonatedTroops();
    /// With no camp, the slot stands for all that are not dropped alone.
    void SetBonusTroops(std::optional<CampTroops> camp);
    void SetEmptyTemplate();
    void UpdateBackground();
    void Selected() { Mark(true); }
    void Deselected() { Mark(false); }
    void OnClick();

    // After the battle: fixed, and deaf to taps.
    void SetOutcomeMode(int count, bool showCount);
    void SetPostBattleHeroTemplate(const HeroTemplate& hero, int healthPoints);
    void SetPostBattleHp(int health, int maximum);

    const std::string& GetHeroId() const { return heroId; }
    const std::optional<CampTroops>& GetBonusTroops() const { return campTroops; }
    bool SpentBonusTroops() const;

    BattleDeployTroopItemClicked OnClicked;
    const TroopTemplate* template_ = nullptr;
    /// Empty for an empty slot.
    std::string id;
    SpendTroopType spendType = SpendTroopType::Regular;

protected:
    void WhenCreated() override;
    void Start() override;
    void FrameStep() override;

private:
    void Fill(std::string slotId, const std::string& name, const std::string& portrait);
    void ShowCampRarity(const CampTroops& camp);
    void ShowCampTroop(const TroopTemplate& troop);
    void Mark(bool selected);
    void Freeze(std::string countText);
    /// Absent for no limit.
    std::optional<int> CountLeft() const;
    void ShowTroopSpends();

    Ref<SliderWidget> healthBar;
    Ref<ScaleToFitUISprite> headSprite;
    Ref<LabelWidget> countPrefixLabel, nameLabel, countLabel, aliveCountLabel, deadCountLabel;
    Ref<Node> activeGO;
    Ref<SpriteWidget> normalBackgroundGO, giftBackgroundGO, campBackgroundGO, rarityBorder, perkActiveSprite;
    Ref<UIImageWithPathSymbol> weaponIcon1, weaponIcon2;

    Ref<BattleManager> battleManager;
    std::string heroId;
    std::optional<CampTroops> campTroops;
    bool autoUpdateCount = true;
    bool showTroopSpends = false;
};

}  // namespace bramble
