#pragma once

#include <functional>

#include "ui/root/GameUiPanel.h"

namespace bramble {

/// What a boost does to a building, for how long, and at what price.
class BuildingBoostPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<BuildingBoostPanel>& type);
    /// `onDone` runs when it closes, boosted or not.
    static BuildingBoostPanel* Show(TileEntity& entity, std::function<void()> onDone = {});

    void Close() override;

protected:
    void Start() override;

private:
    void ShowStat(const BuildingTemplate& building);
    void ConfirmClicked();
    void CancelClicked() { Close(); }

    Ref<TileEntity> entity;
    Ref<UIImageWithPathSymbol> Icon;
    Ref<LabelWidget> timeLabel, statLabel, descLabel;
    Ref<CurrencyButtonSymbol> ConfirmButton;
    Ref<ProgressBarViewComp> ProgressBar;
    std::function<void()> OnClose;
};

}  // namespace bramble
