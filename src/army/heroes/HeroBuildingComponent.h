#pragma once

#include "foundation/Event.h"
#include "foundation/Ref.h"
#include "world/TileEntityComponent.h"
#include "world/TilePosition.h"

#include <string>

namespace bramble {

class OwnedHero;

// The building that houses a hero. At home it shows the hero and finishes its upgrades; in a battle it sends the hero
// out to patrol.
class HeroBuildingComponent : public TileEntityComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void Destroy() override;
    void PopulateFromTransferObject(const BuildingTO& to) override;
    void PopulateToTransferObject(BuildingTO& to) override;

    // Looked up in the profile of the world's owner, who in a battle is the defender.
    OwnedHero* GetOwnedHero() const;
    const std::string& GetSelectedHeroType() const { return selectedHeroType; }
    bool IsDefenceEnabled() const { return heroDefenceEnabled; }
    // The hero's figure in the home village.
    TileEntity* GetCanvasTroop() const;

    void SelectHero(OwnedHero* hero);
    void TrySelectingDefaultHero();
    void SetDefenceEnabled(bool enable);

    void OnSelectedHeroChanged();
    void CheckHeroStatus();
    void FireStructureEvent();

    void SpawnBattleHero();
    std::string GeneratePatrolScript() const;

    Event<OwnedHero*> OnHeroChanged;

private:
    static std::string WalkToPos(TilePosition position);
    static std::string WaitForRandonTime();

    bool IsAtHome() const;
    bool IsReadyToDefend(const OwnedHero& hero) const;
    void FollowHero(OwnedHero* hero);
    void ShowHeroInVillage(OwnedHero& hero);
    void RemoveFigure();
    void UpdateRechargeEffect();

    std::string selectedHeroType;
    bool heroDefenceEnabled = false;
    Ref<TileEntity> canvasTroop;
    bool shouldSelectDefault = true;
};

}  // namespace bramble
