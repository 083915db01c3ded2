/*
 * Declares a panel of past contest winners with three tabs, the row that shows one result, and a
 * component that supplies sample results. The click handlers pass their tab through Choose, which
 * may refuse it, while Show and other callers use GoToTab directly. The selected tab and the row
 * limit are the state from which the grid is rebuilt.
 */
#pragma once

#include "clans/screens/flags/ClanFlagSymbol.h"
#include "contests/ContestHelper.h"
#include "platform/scene/ComponentType.h"
#include "proto/state/Contests.pb.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

// The values index the button array in GoToTab, so a new entry needs a button at the same
// position.
enum class HallOfFameSelection { All, Clans, Individual };

class HallOfFameItem : public Component {
public:
    static void Describe(ComponentType<HallOfFameItem>& type);
    void SetContestResult(const ContestResultTO& result, const ContestHelper& contest);

private:
    Ref<LabelWidget> winnerLabel, contestNameLabel, contestDateLabel;
    Ref<ClanFlagSymbol> flag;
    Ref<UIImageWithPathSymbol> contestHeaderImage;
};

/// The winners of past contests, newest first and ten at a time.
class HallOfFamePanel : public ClosablePanel {
public:
    static void Describe(ComponentType<HallOfFamePanel>& type);
    static HallOfFamePanel* Show(std::function<void()> onClosed, HallOfFameSelection startTab);
    // With force the tab is built even if it is already selected, which the first display needs.
    void GoToTab(HallOfFameSelection tab, bool force = false);
    void Close() override;

private:
    static constexpr int kBatch = 10;

    void AllClicked() { Choose(HallOfFameSelection::All); }
    void ClansClicked() { Choose(HallOfFameSelection::Clans); }
    void IndividualsClicked() { Choose(HallOfFameSelection::Individual); }
    void MoreClicked();
    void Choose(HallOfFameSelection tab);
    void PopulateContests();

    Ref<SimpleButtonSymbol> allButton, clanButton, individualButton;
    Ref<GridLayout> allGrid;
    Ref<UIDraggablePanel> allDragArea;
    Ref<Node> moreButton, emptyLabel;
    // Emptied when it is called, so it runs at most once.
    std::function<void()> onClosed;
    HallOfFameSelection selectedTab = HallOfFameSelection::All;
    int maxCount = kBatch;
};

/// For trying the panel without a server: gives the player four made-up results.
class FakeHallOfFame : public Component {
protected:
    void WhenCreated() override;
};

}  // namespace bramble
