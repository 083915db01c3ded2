#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

class DropList;

/// Copies the village on screen into fake players on a developer environment, or deletes them all.
class FakePlayerPanel : public ClosablePanel {
public:
    static constexpr int kMostPlayers = 50;

    static void Describe(ComponentType<FakePlayerPanel>& type);
    static FakePlayerPanel* AddToRootUI();

    void createFakePlayer();
    void deleteAllFakePlayers();
    void incrementCount() { SetCount(count + 1); }
    void decrementCount() { SetCount(count - 1); }
    std::string GetSelectedServerHost() const;

    Ref<InputWidget> namePrefixInput, trophiesInput, clannameInput;
    Ref<LabelWidget> countLabel;
    Ref<DropList> serverSelection;
    /// The host of each environment in the list.
    std::vector<std::string> serverPaths;

protected:
    void Start() override;

private:
    void SetCount(int wanted);

    int count = 1;
};

}  // namespace bramble
