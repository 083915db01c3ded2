#pragma once

#include "battle/RecordEntity.h"
#include "telemetry/recorders/RecordedData.h"
#include "ui/UiFwd.h"

namespace bramble {

// Components that a developer puts into a view of their own. The game makes none of them.

class BattleManager;
class FromTooProgressBarSymbol;
class GameWorld;
class GreenButtonSymbol;
class PerformanceLogger;

/// Runs the printable characters through its labels, and notes whose font texture had to be rebuilt.
class TextTestPanel : public Component {
public:
    static constexpr int minCode = 32;
    static constexpr int maxCode = 126;
    static constexpr int rangeCode = maxCode - minCode;
    static constexpr int charSize = 24;

    static void Describe(ComponentType<TextTestPanel>& type);

    void NextTextClicked();
    void AutoTextClicked() { ToggleAuto(1); }
    void AutoTextFasterClicked() { ToggleAuto(0.2); }
    void ResetChanged() { changesText = " "; }
    void Close() { node().Destroy(); }

    std::vector<Ref<LabelWidget>> Labels;
    bool randomize = false;

protected:
    void Start() override;

private:
    void GenerateNext();
    void ToggleAuto(double seconds);
    Routine GenerateEvery(double seconds);
    void Draw();

    std::string changesText;
    RoutineHandle runningAuto;
    int index = 0;
};

/// Posts any sound event by name.
class AudioTest : public Component {
public:
    static constexpr char LAST_EVENT_NAME_KEY[] = "audioTest_eventName";
    static constexpr char LAST_SWITCH_NAME_KEY[] = "audioTest_switchName";

protected:
    void Start() override;

private:
    void Draw();

    std::string eventName, switchName;
};

class SymbolTest : public Component {
public:
    static void Describe(ComponentType<SymbolTest>& type);

    Ref<GreenButtonSymbol> GreenButtonRef;

protected:
    void Start() override;
};

/// Gives its bar a new value every two seconds.
class FromTooProgressBarTest : public Component {
public:
    static void Describe(ComponentType<FromTooProgressBarTest>& type);

    Ref<FromTooProgressBarSymbol> progressBar;

protected:
    void Start() override { StartRoutine(Wander()); }

private:
    Routine Wander();
};

/// Holds a recording of village actions.
class ActionRecorder : public Component {
public:
    std::vector<RecordEntity> entities;
    std::vector<RecordAction> records;
};

/// Holds what an unattended battle needs.
class AutoBattleGameRunner : public Component {
public:
    std::shared_ptr<GameWorld> world;
    std::shared_ptr<BattleManager> battle;
    std::shared_ptr<PerformanceLogger> logger;
    bool battleEnded = false;
};

}  // namespace bramble
