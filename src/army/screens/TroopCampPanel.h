#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

class OwnedTroop;

/// The army: every troop that the player holds, own and donated.
class TroopCampPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<TroopCampPanel>& type);
    static TroopCampPanel* AddToRootUI();

    static int GetCurrentTroops();
    static int GetCurrentTroopCap();
    static int GetCurrentQueue();

    void onTrainClicked();
    void CloseClicked() { Close(); }

protected:
    void FrameStep() override;

private:
    void OnPreShow();
    void OnFullyShown();
    void PopulateDynamicFields();
    void PopulateTroops();
    void AddSlot(const OwnedTroop& stack, const std::optional<std::string>& donor);

    Ref<LabelWidget> barLabel;
    Ref<ProgressBarViewComp> progress;
    Ref<GridLayout> grid;
    Ref<Node> emptyNote;
    std::string TroopSlotPrefab;

    int slotIndex = 0;
    int prevNumTroops = 0;
};

/// Added to the text over a camp, which then shows only while the camps are full.
class TroopCampStateUI : public Component {
protected:
    void Start() override;
    void FrameStep() override;

private:
    bool wasFull = true;
};

}  // namespace bramble
