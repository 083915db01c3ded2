/*
 * Declares the hub panel and its three kinds of card, which share one base class. The base
 * switches between a locked and an unlocked side and raises an event when the card is done; the
 * panel listens to that event and closes. The derived cards override FrameStep to keep themselves
 * current, so the panel needs no step of its own.
 */
#pragma once

#include "ui/root/GameUiPanel.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

class TroopProductionComponent;
class TroopUpgradeComponent;

/// A card of the hub. Whatever it opens takes the hub's place.
class TroopHubCard : public SymbolDefinition {
public:
    static void Describe(ComponentType<TroopHubCard>& type);

    // By default a click just closes the hub. An override that opens another screen must raise
    // close itself, as the base version is not called for it.
    virtual void ButtonClicked() { PostClick(); }
    void LockedButtonClicked();
    void PostClick() { close(); }

    // Raised to ask the hub to close. The card holds no pointer to the panel.
    Event<> close;

protected:
    void SetLocked(bool locked);

private:
    // Exactly one of the two is shown after SetLocked.
    Ref<Node> lockedPanel, unlockedPanel;
};

/// One training hall, or an invitation to build another.
class DojoItemSymbol : public TroopHubCard {
public:
    static void Describe(ComponentType<DojoItemSymbol>& type);

    void SetDojo(TroopProductionComponent* hall);
    void ButtonClicked() override;

protected:
    void FrameStep() override { Refresh(false); }

private:
    void Refresh(bool force);

    Ref<LabelWidget> title, detail, level, timeLabel;
    Ref<UIImageWithPathSymbol> portrait;
    Ref<Node> ellipsis;

    // Null while the card is locked.
    Ref<TroopProductionComponent> dojo;
    // The template last drawn, kept only to notice a change; it is compared and never
    // dereferenced.
    const TroopTemplate* lastTemplate = nullptr;
};

// The troop upgrade in progress at the smith, or the locked side when the player has no smith.
class UpgradeTroopsSection : public TroopHubCard {
public:
    static void Describe(ComponentType<UpgradeTroopsSection>& type);

    void SetSmith(TroopUpgradeComponent* queue);

protected:
    void FrameStep() override { Refresh(false); }

private:
    void Refresh(bool force);
    void ShowResearched(const TroopTemplate* troop);

    Ref<LabelWidget> label, level, inProgressLabel, timeLabel, lockedLabel;
    Ref<SimpleButtonSymbol> lockedButton;
    Ref<UIImageWithPathSymbol> portrait;
    Ref<ProgressBarViewComp> progress;
    Ref<Node> levelBackground;

    Ref<TroopUpgradeComponent> smith;
    // Compared with the current template to decide whether ShowResearched must run again.
    const TroopTemplate* lastTemplate = nullptr;
};

// The troop count against the cap, read from the profile at each step; a click opens the camp
// panel.
class TroopCampSection : public TroopHubCard {
public:
    static void Describe(ComponentType<TroopCampSection>& type);

    void ButtonClicked() override;

protected:
    void FrameStep() override;

private:
    Ref<LabelWidget> currentLabel, maxLabel;
    Ref<ProgressBarViewComp> progress;
};

/// The training halls, the smith and the camps on one screen.
class TroopHubPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<TroopHubPanel>& type);
    static TroopHubPanel* AddToRootUI();

private:
    void Populate();

    std::vector<Ref<DojoItemSymbol>> dojoItems;
    Ref<UpgradeTroopsSection> upgrade;
    Ref<TroopCampSection> camp;
};

}  // namespace bramble
