/*
 * Declares the boards for a personal tournament: one component for the room of an enrolment, one
 * that pages through the players of a contest id, and the closable panel that refers to both
 * beside its countdown and button. The room board and the panel each hold the enrolment by shared
 * pointer, so it outlives the caller's own pointer. The room board and the full list have separate
 * loading nodes and separate player data, so neither relies on the other being filled.
 */
#pragma once

#include "contests/enrolment/ActiveContest.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "platform/scene/ComponentType.h"
#include "proto/content/Contests.pb.h"
#include "ui/root/GameUiPanel.h"
#include "ui/widgets/DragPanelPaginator.h"

namespace bramble {

/// The prizes of the ranks below it.
class RoomLeaderboardSeparator : public Component {
public:
    static void Describe(ComponentType<RoomLeaderboardSeparator>& type);
    void SetRewards(const std::vector<const ContestRewardTemplate*>& rewards);

private:
    void CreateCurrencyRewardUI(const ContestRewardTemplate& reward);
    void MoveRowLeft(float distance);

    Ref<LabelWidget> qualificationLevelLabel;
    Ref<TableLayout> rewardsRowTable;
    float textBuffer = 10;
};

/// The player's room of a personal tournament, drawn once.
class RoomLeaderboard : public Component {
public:
    static void Describe(ComponentType<RoomLeaderboard>& type);
    void LoadMyContestRoom(std::shared_ptr<ActivePersonalContest> enrolment);

protected:
    void FrameStep() override;

private:
    void DrawPlayers();

    Ref<Node> leaderboardLoadError, loadingSpinner;
    Ref<GridLayout> leaderboardTable;
    std::shared_ptr<ActivePersonalContest> contest;
    // An empty optional is distinct from a list without players, so "nothing received" and "nobody
    // in the room" can be told apart.
    std::optional<ActiveContest::Players> players;
    bool drawn = false;
};

/// All players of a personal tournament, whatever their room.
class PersonalTournamentLeaderboard : public Component {
public:
    static void Describe(ComponentType<PersonalTournamentLeaderboard>& type);
    std::string contestId;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void PopulatePlayers(int count, int startIndex, PopulatedMoreCallback callback, std::function<void()> done);
    // Nothing runs during this call: the action is only moved to the end of the queue, so whatever
    // it captures must still be valid when the queue is worked through.
    void RunInUpdate(std::function<void()> action) { awaitingActivation.push_back(std::move(action)); }

    Ref<DragPanelPaginator> leaderboardPaginator;
    Ref<Node> playerLoader;
    std::vector<std::function<void()>> awaitingActivation;
};

/// The screen of a personal tournament: the room, the time left, and the way on to a battle or the next tournament.
class RoomLeaderboardPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<RoomLeaderboardPanel>& type);
    static RoomLeaderboardPanel* Show(std::shared_ptr<ActivePersonalContest> enrolment);

protected:
    void FrameStep() override;

private:
    void LoadContent();
    void ContestStatusUpdate();
    void ShowWhatComesNext();
    void SetHeadings(const std::string& header, const std::string& body);
    /// The smallest date shows the text of `completionKey` at once.
    void SetTimer(const std::string& headerKey, DateTime end, const std::string& completionKey);
    void SetButton(void (RoomLeaderboardPanel::*handler)());
    void BattleClicked();
    void OnContestInfoClicked();
    void DoBattle();
    void DoEnroll();

    Ref<LabelWidget> HeaderLabel, SubLabel, timerHeaderLabel;
    Ref<UIImageWithPathSymbol> Image;
    Ref<CountdownLabel> timerLabel;
    Ref<RoomLeaderboard> roomLeaderboard;
    Ref<PersonalTournamentLeaderboard> personalTournamentLeaderboard;
    Ref<CurrencyButtonSymbol> battleButton;
    std::shared_ptr<ActivePersonalContest> contest;
    // Empty means that no end is set, which is not the same as the smallest date, a real value
    // that counts as already over.
    std::optional<DateTime> timerEnd;
    bool rewarded = false;
    // Null until a handler is chosen. Calling through a null member pointer is undefined, so it
    // has to be tested before use.
    void (RoomLeaderboardPanel::*buttonHandler)() = nullptr;
};

}  // namespace bramble
