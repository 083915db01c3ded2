/*
 * Declares the driver that fills an UpgradeEntityPanel for one hero at a time and holds both by
 * Ref.
 */
#pragma once

#include "ui/UiFwd.h"

namespace bramble {

class OwnedHero;
class UpgradeEntityPanel;
struct HeroTemplate;

/// Drives the upgrade panel for a hero.
class UpgradeHeroPanel : public Component {
public:
    static void Describe(ComponentType<UpgradeHeroPanel>& type);
    static UpgradeHeroPanel* Create(OwnedHero& hero);

    void SetHero(OwnedHero& hero);

private:
    void Populate();
    void UpdateUpgradeButton(const HeroTemplate& next);
    void OnUpgradeClicked();
    // Destroys the shared node, so the panel goes together with its driver.
    void Close() { node().Destroy(); }

    Ref<OwnedHero> ownedHero;
    Ref<UpgradeEntityPanel> basePanel;
};

}  // namespace bramble
