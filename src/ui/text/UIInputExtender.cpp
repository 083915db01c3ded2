#include "ui/text/UIInputExtender.h"

#include "foundation/Time.h"
#include "foundation/Utf16.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/text/UIFont.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/HitBox.h"
#include "platform/widgets/InputWidget.h"
#include "platform/widgets/TextureWidget.h"
#include "platform/widgets/UIInteraction.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr double blinkSeconds = 0.75;
constexpr float springStrength = 100;
// In font sizes: a caret that moves up or down starts just inside its character, whatever the rounding.
constexpr float insideCharacter = 0.01f;

}  // namespace

BRAMBLE_COMPONENT(UIInputExtender);

void UIInputExtender::Describe(ComponentType<UIInputExtender>& type) {
    type.Field("newLineOnReturn", &UIInputExtender::newLineOnReturn);
    type.Field("textSelection", &UIInputExtender::textSelection);
    type.Field("selectionColor", &UIInputExtender::selectionColor);
    type.Field("useCaratChar", &UIInputExtender::useCaratChar);
    type.Field("caratChar", &UIInputExtender::caratChar);
    type.Field("blinkingCarat", &UIInputExtender::blinkingCarat);
    type.Field("updateColliderBounds", &UIInputExtender::updateColliderBounds);
    type.Field("panel", &UIInputExtender::panel);
    type.Handler("OnSubmit", &UIInputExtender::OnSubmit);
    type.Handler("OnScroll", &UIInputExtender::OnScroll);
}

void UIInputExtender::WhenCreated() {
    input = node().Get<InputWidget>();
    if (!input || !input->label) return SetEnabled(false);
    input->caret.clear();
    // Control+V is handled here, and with the field's own paste the clipboard would go in twice.
    input->pastes = false;
    // The field itself adds nothing: every character comes here instead.
    input->validator = [this, earlier = input->validator](const std::string& currentText, char32_t nextChar) {
        if (earlier) earlier(currentText, nextChar);
        OnValidation(nextChar);
        return char32_t{0};
    };
    input->onChange.Add(this, [this] { OnInputChange(); });
    input->onSelect.Add(this, [this](bool state) { OnInputSelect(state); });
    PointerEvents& pointer = PointerEvents::Of(node());
    pointer.onPress.Add(this, [this](bool state) { OnAreaPress(state); });
    pointer.onClick.Add(this, [this] { OnAreaClick(); });
    if (const auto* box = node().Get<HitBox>()) minCollider = box->Box();
    if (!panel) panel = node().GetInParents<UIDraggablePanel>();
    if (newLineOnReturn) Label().pivot = Pivot::TopLeft;
}

LabelWidget& UIInputExtender::Label() const { return *input->label; }

WrappedLines UIInputExtender::Lines() const { return {Label(), text}; }

// Not the text before it wrapped on its own: a word cut short there could fit a line that the word does not.
int UIInputExtender::CaratLine(const WrappedLines& lines) const {
    const int line = lines.LineOf(carat);
    const bool wrapsHere =
        line > 0 && carat == lines.StartOf(line) && text[static_cast<std::size_t>(carat) - 1] != U'\n';
    return wrapsHere ? line - 1 : line;
}

std::pair<int, int> UIInputExtender::Selection() const {
    if (selectionStart < 0) return {-1, -1};
    return {std::min(selectionStart, carat), std::max(selectionStart, carat)};
}

std::string UIInputExtender::SelectedText() const {
    if (!IsTextSelected()) return {};
    const auto [first, last] = Selection();
    return Utf8::Encode(std::u32string(text.begin() + first, text.begin() + last));
}

std::string UIInputExtender::BuildString(bool withCarat) const {
    std::u32string built = text;
    if (withCarat && useCaratChar) built.insert(static_cast<std::size_t>(carat), Utf8::Decode(caratChar));
    return Utf8::Encode(built);
}

// ---- Editing ----

// Taken up only when it differs from what this gave the field: an emptied field holds a space, and taking that as its
// text would put a stray space before whatever is typed next.
void UIInputExtender::AdoptOutsideChange() {
    if (input->Text() == published) return;
    published = input->Text();
    text = Utf8::Decode(published);
    carat = Length();
    selectionStart = -1;
    GrowTouchArea();
    SpringDragPanelToCarat();
}

void UIInputExtender::OnValidation(char32_t nextChar) { Insert({&nextChar, 1}); }

// The field has dropped its last character, which only says that a delete key was pressed. Its own change event, which
// this handles, goes on to tell the owner of the deletion, with the text as it now stands.
void UIInputExtender::OnInputChange() {
    if (reportingEdit || input->Text().size() >= published.size()) return;
    // Held, too: a held Delete repeats in frames in which it did not go down, and would then erase backwards.
    const bool forward = Input::Typing::KeyHeld(Key::Delete) || Input::Typing::KeyDown(Key::Delete);
    if (!IsTextSelected()) selectionStart = std::clamp(carat + (forward ? 1 : -1), 0, Length());
    DeleteSelectedText();
    ShowEdit();
}

void UIInputExtender::OnSubmit() {
    if (!newLineOnReturn || !IsEnabled()) return;
    selectNext = true;
    Insert(U"\n");
}

void UIInputExtender::OnInputSelect(bool state) {
    if (!state || std::exchange(selectNext, false)) return;
    AdoptOutsideChange();
    if (!mouseSelecting) SetCaratTo(Length());
}

void UIInputExtender::DeleteSelectedText() {
    if (IsTextSelected()) {
        const auto [first, last] = Selection();
        text.erase(text.begin() + first, text.begin() + last);
        carat = first;
    }
    selectionStart = -1;
}

void UIInputExtender::Insert(std::u32string_view inserted) {
    DeleteSelectedText();
    text.insert(static_cast<std::size_t>(carat), inserted);
    carat += static_cast<int>(inserted.size());
    AfterEdit();
}

void UIInputExtender::ShowEdit() {
    UpdateInput();
    SpringDragPanelToCarat();
    RestartBlinker();
}

void UIInputExtender::AfterEdit() {
    ShowEdit();
    // Every character comes here instead of into the field, so its own change event would never tell of typing.
    reportingEdit = true;
    input->onChange();
    if (input->changeMessage) input->changeMessage.Send(node(), input->Text());
    reportingEdit = false;
}

void UIInputExtender::UpdateInput() {
    published = BuildString(false);
    // An emptied field holds a space.
    if (published.empty()) published = " ";
    input->SetText(published);
    GrowTouchArea();
}

void UIInputExtender::GrowTouchArea() {
    auto* box = node().Get<HitBox>();
    if (!updateColliderBounds || !box) return;
    const WrappedLines lines = Lines();
    const float height = static_cast<float>(lines.Count()) * lines.LineHeight() * Label().Size().y;
    const Vector3 least = minCollider.Size();
    if (height <= least.y) {
        box->center = minCollider.Center();
        box->size = least;
        return;
    }
    // As tall as the text, which hangs from the label's top.
    box->center = {minCollider.Center().x, Label().node().LocalPosition().y - height / 2, minCollider.Center().z};
    box->size = {least.x, height, least.z};
}

// ---- Keys ----

void UIInputExtender::FrameStep() {
    if (selectNext) input->SetSelected(true);
    if (!input->IsSelected()) return;
    HandleArrowKeys();
    if (mouseSelecting && Input::PointerHeld()) SetCaratToWorldPos(PointerInWorld());
    if (Input::Typing::KeyHeld(Key::Control)) HandleClipboardKeys();
    UpdateInput();
}

void UIInputExtender::HandleArrowKeys() {
    for (const Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) {
        if (!Input::Typing::KeyDown(key)) continue;
        CheckSelection();
        const int step = key == Key::Left || key == Key::Up ? -1 : 1;
        if (key == Key::Left || key == Key::Right) {
            SetCaratTo(carat + step);
        } else {
            MoveCaratByLines(step);
        }
    }
}

void UIInputExtender::CheckSelection() {
    if (!textSelection || !Input::Typing::KeyHeld(Key::Shift)) {
        selectionStart = -1;
    } else if (selectionStart < 0) {
        selectionStart = carat;
    }
}

void UIInputExtender::MoveCaratByLines(int step) {
    const WrappedLines lines = Lines();
    const int line = CaratLine(lines) + step;
    if (line < 0 || line >= lines.Count()) return;
    SetCaratTo(line, lines.ColumnAt(line, WidthBeforeCarat(lines) - insideCharacter));
}

void UIInputExtender::HandleClipboardKeys() {
    const bool cuts = Input::Typing::KeyDown(Key::X);
    if (IsTextSelected() && (cuts || Input::Typing::KeyDown(Key::C))) {
        Input::SetClipboard(SelectedText());
        if (cuts) Insert({});
    }
    if (Input::Typing::KeyDown(Key::V)) Insert(Utf8::Decode(Input::Clipboard()));
}

// ---- The pointer ----

Vector3 UIInputExtender::PointerInWorld() const {
    const Vector2 pointer = Input::PointerPosition();
    return Ref<Camera>(Camera::ForLayer(node().layer))->ScreenToWorld({pointer.x, pointer.y, 0});
}

void UIInputExtender::OnAreaPress(bool state) {
    // Ended by the release too: a drag let go outside the field has no click, and would select again at the next press.
    mouseSelecting = false;
    if (!state || !textSelection) return;
    const auto place = WorldToTextPos(PointerInWorld());
    if (!place) return;
    SetCaratTo(place->first, place->second);
    selectionStart = carat;
    mouseSelecting = true;
}

void UIInputExtender::OnAreaClick() {
    if (!IsTextSelected()) selectionStart = -1;
    SetCaratToWorldPos(PointerInWorld());
}

void UIInputExtender::OnScroll(float delta) {
    if (!IsRunning() || !panel) return;
    panel->Scroll(delta);
}

// ---- The caret ----

void UIInputExtender::SetCaratTo(int pos) {
    if (pos >= 0 && pos <= Length()) carat = pos;
    SpringDragPanelToCarat();
    RestartBlinker();
}

void UIInputExtender::SetCaratToWorldPos(Vector3 worldPos) {
    if (const auto place = WorldToTextPos(worldPos)) SetCaratTo(place->first, place->second);
}

std::optional<std::pair<int, int>> UIInputExtender::WorldToTextPos(Vector3 worldPos) const {
    const WrappedLines lines = Lines();
    const Vector3 point = Label().node().WorldToLocal(worldPos);
    const int line = FloorToInt(-point.y / lines.LineHeight());
    if (line < 0 || line >= lines.Count()) return std::nullopt;
    return std::pair(line, lines.ColumnAt(line, point.x));
}

// Of the text before it on its line: 0 at the line's start.
float UIInputExtender::WidthBeforeCarat(const WrappedLines& lines) const {
    const int start = lines.StartOf(CaratLine(lines));
    if (carat <= start) return 0;
    const std::u32string_view before =
        std::u32string_view(text).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(carat - start));
    return Label().GetFont()->CalculatePrintedSize(Utf8::Encode(before), false).x;
}

// Where it is drawn. At the start of a line it stands a quarter of its own width inside the text; a move up or down
// goes by the text's width instead, which would otherwise read that quarter as the line's first letter.
float UIInputExtender::CaratX(const WrappedLines& lines) const {
    const float width = WidthBeforeCarat(lines);
    return width > 0 ? width : Label().GetFont()->CalculatePrintedSize(caratChar, false).x / 4;
}

Vector3 UIInputExtender::CaratWorldPosition() const {
    const WrappedLines lines = Lines();
    const float line = static_cast<float>(CaratLine(lines));
    return Label().node().LocalToWorld({CaratX(lines), -(line + 0.5f) * lines.LineHeight(), 0});
}

void UIInputExtender::SpringDragPanelToCarat() {
    if (!panel) return;
    Node& scrolled = panel->node();
    const Bounds window = panel->panel().Window();
    const Vector3 carat = scrolled.WorldToLocal(CaratWorldPosition());
    const float y = carat.y;
    const float margin = Label().Size().y;
    if (carat.x >= window.min.x && carat.x <= window.max.x && y >= window.min.y && y <= window.max.y) return;
    const float move = y > window.Center().y ? window.max.y - y - margin : window.min.y - y + margin;
    PanelSpring::Begin(scrolled, scrolled.LocalPosition() + Vector3{0, move, 0}, springStrength);
}

void UIInputExtender::RestartBlinker() { blinkStart = Time::Now(); }

void UIInputExtender::LateStep() {
    RefreshCaratChar();
    if (textSelection) RefreshSelection();
}

void UIInputExtender::RefreshCaratChar() {
    if (useCaratChar || !input->IsSelected()) {
        UIUtils::SetActiveIfExists(caratLabel, false);
        if (input->IsSelected()) Label().text = BuildString(true);
        return;
    }
    if (!caratLabel) {
        caratLabel = node().AddChild("Carat").Add<LabelWidget>();
        caratLabel->font = Label().font;
        caratLabel->color = Label().color.WithAlpha(1);
        caratLabel->text = caratChar;
        caratLabel->SetSize(Label().Size());
    }
    const Vector3 place = node().WorldToLocal(CaratWorldPosition());
    caratLabel->node().SetLocalPosition(
        {RoundHalfEven(place.x), RoundHalfEven(place.y), Label().node().LocalPosition().z});
    caratLabel->node().SetActive(!blinkingCarat ||
                                 std::fmod(Time::Now() - blinkStart, 2 * blinkSeconds) < blinkSeconds);
}

void UIInputExtender::RefreshSelection() {
    const auto selection = Selection();
    if (std::exchange(oldSelection, selection) == selection) return;
    for (const Ref<Node>& piece : std::exchange(selectionBackgrounds, {})) UIUtils::Destroy(piece);
    if (!IsTextSelected() || !input->IsSelected()) return;

    // As the whole text wraps: the selection wrapped on its own would break where the text does not.
    const WrappedLines lines = Lines();
    const Vector2 scale = Label().Size();
    const float height = lines.LineHeight() * scale.y;
    for (int line = lines.LineOf(selection.first); line <= lines.LineOf(selection.second); ++line) {
        const float left = lines.WidthOf(line, selection.first - lines.StartOf(line)) * scale.x;
        const float right = lines.WidthOf(line, selection.second - lines.StartOf(line)) * scale.x;
        auto& piece = node().AddChild("SelectionBG").Add<SolidWidget>();
        piece.color = selectionColor;
        piece.pivot = Pivot::TopLeft;
        piece.depth = Label().depth - 1;
        piece.SetSize({right - left, height});
        piece.node().SetLocalPosition(Label().node().LocalPosition() +
                                      Vector3{left, -height * static_cast<float>(line), 0});
        selectionBackgrounds.emplace_back(piece.node());
    }
}

}  // namespace bramble
