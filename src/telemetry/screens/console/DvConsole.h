#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "telemetry/console/ConsoleFilter.h"
#include "telemetry/console/DvCustomMenu.h"

namespace bramble {

BRAMBLE_NAMED_ENUM(ConsoleMenu, Channels, Levels, Search, Menu, Hide);

/// The developers' window on the log store, drawn over the game. Nothing opens it: a build that wants it calls `Open`.
class DvConsole : public Component {
public:
    using DvCDrawBodyHandler = std::function<void()>;

    /// The one window, made if there is none. It lasts until the process ends.
    static DvConsole& Open();
    static DvConsole* instance();
    static bool Exists() { return instance() != nullptr; }
    // These do nothing without a window.
    static void AddMenu(const std::string& name, DvCustomMenu::Callback callback);
    static void RemoveMenu(const std::string& name);
    template <class Plugin>
    static Plugin* RegisterPlugin() {
        if (!Exists()) return nullptr;
        Plugin* plugin = instance()->node().template Get<Plugin>();
        return plugin ? plugin : &instance()->node().template Add<Plugin>();
    }
    /// In the colour of its level.
    static void DrawMessage(const ConsoleLog& log);

    bool Visible() const { return _visible; }
    void SetVisible(bool visible);
    void Clear();
    /// The handler draws in place of the list of lines.
    void Focus(DvCDrawBodyHandler handler) { DrawGUIBodyHandler = std::move(handler); }
    void Defocus();
    void OnMenuSelection(ConsoleMenu item);
    void OnSubMenuSelection(int index);
    // As drawn: what is chosen stands in square brackets.
    std::vector<std::string> TopMenu() const;
    std::vector<std::string> SubMenu();

    DvCustomMenu Menu;
    ConsoleFilter filter;
    Event<> OnVisiblityChanged;
    Event<const ConsoleLog&> OnLogSelectedHandler;

protected:
    void WhenCreated() override;

private:
    void Draw();
    void DrawMenus();
    void DrawLogList();
    void DrawRows();
    void ScrollByDragging();
    void FollowTheEnd();
    void RefreshLines();
    void ResumeAutoScroll();

    bool _visible = true;
    DvCDrawBodyHandler DrawGUIBodyHandler;
    std::optional<ConsoleMenu> openMenu;
    /// Absent when they must be filtered again.
    std::optional<std::vector<ConsoleLog>> cachedLogs;
    unsigned stateHash = 0;
    bool autoScrolling = true;
    /// The present press has moved too far to be a tap.
    bool scrolled = false;
    float scrollVelocity = 0;
};

}  // namespace bramble
