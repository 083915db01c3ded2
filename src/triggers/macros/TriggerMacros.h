#pragma once

#include <functional>
#include <map>
#include <string>

#include "foundation/Vector.h"
#include "triggers/TriggersManager.h"
#include "world/DeployabilityMap.h"

namespace bramble {

/// The action language, in which the content, the news and launch links drive the game. It has two forms:
///
///     gohome; highlight:worldtile:3,4
///     [["openlink", "https://bramble.example"]]
///
/// Only the JSON form can hold a blank, a colon or a semicolon in an argument. The macros are in StandardMacros.cpp.
class TriggerMacros {
public:
    using Macro = std::function<void(const MacroCommand&)>;

    TriggerMacros() { RegisterStandardMacros(); }

    /// An empty macro removes the name.
    void RegisterMacro(const std::string& name, Macro macro);
    static MacroList ParseMacros(const std::string& text);

    // What a macro throws ends the list and reaches the caller.
    void Run(const std::string& text) const;
    void Run(MacroList commands) const;
    void RunMacro(const MacroCommand& command) const;
    /// Runs only the commands whose names the content allows to links.
    void RunFromDeepLink(const std::string& text) const;

    static float optionalFloat(const MacroCommand& command, std::size_t index, float defaultValue);
    /// "x,y". Throws FormatError, as does the next.
    static Vector2 GetPositionFromValue(const std::string& text);
    /// "x1,y1,x2,y2". Empty when a number is missing, or x2 or y2 is 0.
    static TileArea GetRectFromValue(const std::string& text);

private:
    void RegisterStandardMacros();

    std::map<std::string, Macro> macros;
};

}  // namespace bramble
