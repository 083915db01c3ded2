#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/Color.h"
#include "platform/widgets/Bounds.h"
#include "ui/UiFwd.h"
#include "ui/text/WrappedLines.h"

namespace bramble {

/// Turns the text field beside it into an editor of many lines: a caret that moves, a selection, the clipboard, and a
/// touch area and scroll panel that follow the text. Positions count whole characters.
class UIInputExtender : public Component {
public:
    static void Describe(ComponentType<UIInputExtender>& type);

    int CaratTextPosition() const { return carat; }
    /// In order; (-1, -1) without an anchor.
    std::pair<int, int> Selection() const;
    bool IsTextSelected() const { return selectionStart >= 0 && selectionStart != carat; }
    std::string SelectedText() const;
    /// The last line with text before the caret: a caret where a line wraps stands at the end of that line.
    int LineOfCarat() const { return CaratLine(Lines()); }
    /// At the middle of its line's height.
    Vector3 CaratWorldPosition() const;
    std::string BuildString(bool withCarat) const;

    /// A position outside the text leaves the caret where it is.
    void SetCaratTo(int pos);
    /// The text stays as it is: rebuilt from the wrapped lines, each place where a line wraps would become a break.
    void SetCaratTo(int line, int pos) { SetCaratTo(LinePosToStringPos(line, pos)); }
    void SetCaratToWorldPos(Vector3 worldPos);
    /// The wrapped line at a point, and the position in it.
    std::optional<std::pair<int, int>> WorldToTextPos(Vector3 worldPos) const;
    int LinePosToStringPos(int line, int pos) const { return Lines().PositionOf(line, pos); }
    void DeleteSelectedText();

    bool newLineOnReturn = true;
    bool textSelection = true;
    Color selectionColor{0, 1, 1, 1};
    /// Draws the caret as a character inside the text instead of a label over it.
    bool useCaratChar = false;
    std::string caratChar = "|";
    bool blinkingCarat = true;
    bool updateColliderBounds = true;
    /// The nearest one above, unless set.
    Ref<UIDraggablePanel> panel;

protected:
    void WhenCreated() override;
    void WhenEnabled() override { RestartBlinker(); }
    void FrameStep() override;
    void LateStep() override;

private:
    int Length() const { return static_cast<int>(text.size()); }
    LabelWidget& Label() const;
    WrappedLines Lines() const;
    int CaratLine(const WrappedLines& lines) const;
    float WidthBeforeCarat(const WrappedLines& lines) const;
    float CaratX(const WrappedLines& lines) const;
    void AdoptOutsideChange();

    void OnValidation(char32_t nextChar);
    void OnInputChange();
    void OnInputSelect(bool state);
    void OnSubmit();
    void OnAreaPress(bool state);
    void OnAreaClick();
    void OnScroll(float delta);
    void HandleArrowKeys();
    void HandleClipboardKeys();
    void CheckSelection();
    void MoveCaratByLines(int step);
    Vector3 PointerInWorld() const;

    void Insert(std::u32string_view inserted);
    /// Redraws the field after an edit; `AfterEdit` also tells its owner.
    void ShowEdit();
    void AfterEdit();
    void UpdateInput();
    void GrowTouchArea();
    void SpringDragPanelToCarat();
    void RestartBlinker();
    void RefreshCaratChar();
    void RefreshSelection();

    Ref<InputWidget> input;
    std::u32string text;
    /// What the field was last given, to tell when its owner has put another text into it.
    std::string published;
    int carat = 0;
    int selectionStart = -1;
    std::pair<int, int> oldSelection{-1, -1};
    /// Return takes the keyboard away from a field; it is taken back in the next step.
    bool selectNext = false;
    bool mouseSelecting = false;
    bool reportingEdit = false;
    double blinkStart = 0;
    Ref<LabelWidget> caratLabel;
    std::vector<Ref<Node>> selectionBackgrounds;
    Bounds minCollider;
};

}  // namespace bramble
