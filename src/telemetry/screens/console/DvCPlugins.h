#pragma once

#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "telemetry/console/LogMail.h"

namespace bramble {

// These live on the debug console's node. Each `RegisterToConsole` gives null when there is no console.

/// Shows one line with its call stack, and what the objects that it names said of themselves.
class DvCInspector : public Component {
public:
    void OnLogSelectedHandler(const ConsoleLog& log);

protected:
    void Start() override;

private:
    void DrawGuiBodyHandler();
    void DrawLine();

    ConsoleLog focusedLog;
    std::string stackText;
    std::optional<std::string> focusedObject;
};

/// Adds the menu entries that mail the log.
class DvCEmail : public Component, public LogMail {
public:
    static DvCEmail* RegisterToConsole(const std::string& to = {}, const std::string& subject = {});
    static void SendJira();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

class DvCToggleOnKey : public Component {
public:
    static DvCToggleOnKey* RegisterToConsole();

    Key key = Key::BackQuote;

protected:
    void FrameStep() override;
};

/// Shows the console after a long press in the top left corner.
class DvCVisibleOnPress : public Component {
public:
    static DvCVisibleOnPress* RegisterToConsole();

    float secsRequiredToPress = 1;
    Vector2 pressArea{100, 100};

protected:
    void FrameStep() override;

private:
    float secsPressed = 0;
};

}  // namespace bramble
