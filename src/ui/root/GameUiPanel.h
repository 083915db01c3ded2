#pragma once

#include <optional>
#include "ui/UiFwd.h"

namespace bramble {

struct PanelOptions {
    explicit PanelOptions(bool blur = true, bool animate = true) : showBlur(blur), animateIn(animate) {}

    bool showBlur;
    bool animateIn;
};

/// The argument of "CloseFromBackground". A panel that sets `done` refuses to close, or has seen to it itself.
struct CloseResult {
    bool done = false;
};

/// The base of every panel. The root sends its node "OnPreShow", "OnFullyShown", "CloseFromBackground" and "Close";
/// register handlers for those that matter. A panel closes by destroying its node.
class GameUiPanel : public Component {
public:
    virtual bool ShouldShowBlur() const { return !Options || Options->showBlur; }
    virtual bool ShouldHideBackground() const { return !ShouldShowBlur(); }
    /// Moves the panel to the left and the world camera to the entity, so that the two stand side by side.
    virtual void FocusToEntity(TileEntity* entity, bool withZoomOut = false);
    /// Asked when a queued panel's turn comes; one that declines is closed instead.
    virtual bool ShouldShow() { return true; }
    /// The back key, while this is the current panel. It acts as a tap on the background unless overridden.
    virtual void AndroidBackClicked();

    Ref<TileEntity> FocusedEntity;
    std::optional<PanelOptions> Options;
};

/// The usual panel: its close button, a tap on the background and the back key all end in `Close`.
class ClosablePanel : public GameUiPanel {
public:
    static void Describe(ComponentType<ClosablePanel>& type);

    virtual void Close() { node().Destroy(); }
};

/// A mark that panel assets may carry.
class HideCloseButtonForSeconds : public Component {};

}  // namespace bramble
