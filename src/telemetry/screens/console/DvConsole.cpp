/*
 * A full-screen log window over Dear ImGui, with a menu row, a row of sub-entries and a body that
 * is either the log list or a plugin's view. Draw handles the menus first, so a press changes the
 * filter or body within the same frame. The list has two modes: following the newest lines, or
 * standing still while the user scrolls. Both draw from cachedLogs, so whatever changes the filter
 * or the mode must reset that cache.
 */
#include "telemetry/screens/console/DvConsole.h"

#include <fmt/format.h>
#include <imgui.h>

#include "foundation/AppWide.h"
#include "foundation/StringUtils.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/OverlayGui.h"
#include "telemetry/screens/DeveloperGui.h"
#include "telemetry/screens/console/DvCPlugins.h"

namespace bramble {
namespace {

// The looks of the window.
namespace DvCStyle {
constexpr float REG_FONT_SIZE = 18;
constexpr float kMenuRowAt720 = 50;
constexpr float kBackgroundAlpha = 0.9f;
constexpr int kSubMenuColumns = 5;
const ImVec2 kScrollButton{150, 24};
const ImVec4 kMenu{0.8f, 0.6f, 0, 1};
const ImVec4 kButton{0.18f, 0.18f, 0.18f, 1};
const ImVec4 kTimeStamp{0.9f, 0.3f, 1, 1};
// Indexed by ConsoleLevel, so there must be one colour per level, in the order of the enum.
const ImVec4 kLevels[] = {{0.72f, 0.92f, 0.72f, 1},
                          {1, 0.97f, 0.97f, 1},
                          {1, 0.47f, 0.47f, 1},
                          {1, 0.133f, 0.133f, 1},
                          {1, 0.133f, 0.133f, 1}};
}  // namespace DvCStyle

constexpr int kMenuCount = 5;
constexpr int kLevelCount = 5;
// Pixels moved in a single frame. Anything up to this still counts as a tap.
constexpr float kTapTravel = 3;
constexpr float kNearTheEnd = 4;
// Share of the speed kept each frame after release. A list let go at 10 pixels a frame falls below
// 1, where it stops moving, after 45 frames.
constexpr float kCoasting = 0.95f;

struct OpenConsole {
    Ref<DvConsole> window;
};

std::string Marked(std::string_view name, bool chosen) {
    return fmt::format(fmt::runtime(chosen ? "[{}]" : "{}"), name);
}

// The index of the button that was pressed.
std::optional<int> ButtonGrid(const char* id, const std::vector<std::string>& names, int columns) {
    // The gaps are taken off before dividing: 1000 pixels with 5 columns and a spacing of 8 give
    // (1000 - 32) / 5 = 193.6 per button. The height grows with the screen, from 50 at 720 to 75
    // at 1080.
    const float gaps = ImGui::GetStyle().ItemSpacing.x * static_cast<float>(columns - 1);
    const ImVec2 size{(ImGui::GetContentRegionAvail().x - gaps) / static_cast<float>(columns),
                      DvCStyle::kMenuRowAt720 * ImGui::GetIO().DisplaySize.y / 720};
    std::optional<int> pressed;
    ImGui::PushStyleColor(ImGuiCol_Text, DvCStyle::kMenu);
    ImGui::PushStyleColor(ImGuiCol_Button, DvCStyle::kButton);
    for (int i = 0; i < std::ssize(names); ++i) {
        if (i % columns != 0) ImGui::SameLine();
        // ImGui takes the id from the part after "###", so a button keeps its identity when its
        // caption gains or loses the brackets.
        if (ImGui::Button(fmt::format("{}###{}{}", names[static_cast<std::size_t>(i)], id, i).c_str(), size))
            pressed = i;
    }
    ImGui::PopStyleColor(2);
    return pressed;
}

}  // namespace

BRAMBLE_COMPONENT(DvConsole);

DvConsole* DvConsole::instance() { return AppWide<OpenConsole>::Get().window.Get(); }

DvConsole& DvConsole::Open() { return Exists() ? *instance() : Node::Create("DvConsole").Add<DvConsole>(); }

void DvConsole::AddMenu(const std::string& name, DvCustomMenu::Callback callback) {
    if (Exists()) instance()->Menu.Add(name, std::move(callback));
}

void DvConsole::RemoveMenu(const std::string& name) {
    if (Exists()) instance()->Menu.Remove(name);
}

void DvConsole::WhenCreated() {
    // The first console stays the shared one. It is set before the menu and plugins, because
    // static calls such as AddMenu do nothing until a console exists.
    if (!Exists()) AppWide<OpenConsole>::Get().window = this;
    node().survivesSceneLoads = true;
    RegisterPlugin<DvCInspector>();
    Menu.Add("Clear", [this] { Clear(); });
    OverlayGui::OnGui().Add(this, [this] { Draw(); });
}

void DvConsole::SetVisible(bool visible) {
    _visible = visible;
    OnVisiblityChanged();
}

void DvConsole::Clear() {
    ResumeAutoScroll();
    DvLogger::instance().Clear();
}

void DvConsole::Defocus() {
    // Jumps to the newest lines only if a plugin's view was open. Otherwise the list keeps its
    // scroll position.
    if (std::exchange(DrawGUIBodyHandler, nullptr)) ResumeAutoScroll();
}

void DvConsole::ResumeAutoScroll() {
    autoScrolling = true;
    scrollVelocity = 0;
    // The cached lines were gathered for the other mode, so they must be gathered again.
    cachedLogs.reset();
}

void DvConsole::OnMenuSelection(ConsoleMenu item) {
    Defocus();
    if (item == ConsoleMenu::Hide) return SetVisible(!_visible);
    // Choosing the open entry again closes its row. A search term outlives the closed row and is
    // cleared when Search is next opened.
    openMenu = openMenu == item ? std::nullopt : std::optional(item);
    if (openMenu == ConsoleMenu::Search) filter.searchTerm.clear();
    if (openMenu == ConsoleMenu::Menu) Menu.PopToRoot();
    cachedLogs.reset();
}

void DvConsole::OnSubMenuSelection(int index) {
    Defocus();
    cachedLogs.reset();
    // The channels are read again here, so the index is checked against the current list before
    // use.
    const auto channels = DvLogger::instance().Channels();
    if (openMenu == ConsoleMenu::Channels && index < std::ssize(channels))
        filter.Toggle(channels[static_cast<std::size_t>(index)]);
    if (openMenu == ConsoleMenu::Levels) filter.viewingLevel = static_cast<ConsoleLevel>(index);
    if (openMenu == ConsoleMenu::Menu) Menu.OnCurrentLinkClicked(index);
}

std::vector<std::string> DvConsole::TopMenu() const {
    std::vector<std::string> names;
    for (int i = 0; i < kMenuCount; ++i) names.push_back(Marked(EnumName(ConsoleMenu(i)), openMenu == ConsoleMenu(i)));
    return names;
}

std::vector<std::string> DvConsole::SubMenu() {
    if (openMenu == ConsoleMenu::Menu) return Menu.GetCurrentMenuLink();
    std::vector<std::string> names;
    if (openMenu == ConsoleMenu::Channels) {
        for (const std::string& channel : DvLogger::instance().Channels())
            names.push_back(Marked(channel, filter.IsMarked(channel)));
    } else if (openMenu == ConsoleMenu::Levels) {
        for (int i = 0; i < kLevelCount; ++i)
            names.push_back(Marked(EnumName(ConsoleLevel(i)), filter.viewingLevel == ConsoleLevel(i)));
    }
    return names;
}

void DvConsole::Draw() {
    if (!_visible) return;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::SetNextWindowBgAlpha(DvCStyle::kBackgroundAlpha);
    ImGui::Begin("DvConsole", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    ImGui::SetWindowFontScale(DvCStyle::REG_FONT_SIZE / ImGui::GetFont()->FontSize);
    DrawMenus();
    // A copy, since its "Back" button removes it.
    if (const DvCDrawBodyHandler body = DrawGUIBodyHandler) {
        body();
    } else {
        DrawLogList();
    }
    ImGui::End();
}

void DvConsole::DrawMenus() {
    if (const auto item = ButtonGrid("top", TopMenu(), kMenuCount)) OnMenuSelection(ConsoleMenu(*item));
    // Read after the top row was handled, so a newly chosen menu shows its entries in this frame.
    const auto entries = SubMenu();
    if (openMenu == ConsoleMenu::Menu && entries.empty()) ImGui::TextUnformatted("No Custom Menus...");
    if (const auto index = ButtonGrid("sub", entries, DvCStyle::kSubMenuColumns)) OnSubMenuSelection(*index);
    if (openMenu != ConsoleMenu::Search) return;
    // Typing goes to the search field without a click, but focus is not taken while another item
    // is active or the mouse is down, which would disturb a button press.
    if (!ImGui::IsAnyItemActive() && !ImGui::IsMouseDown(0)) ImGui::SetKeyboardFocusHere();
    if (!DeveloperGui::TextField("##SearchTF", filter.searchTerm)) return;
    filter.searchTerm = StringUtils::ToLower(filter.searchTerm);
    Defocus();
    cachedLogs.reset();
}

// While the view follows the newest lines, only those that fit are kept. Otherwise the list stands still.
void DvConsole::RefreshLines() {
    const DvLogger& store = DvLogger::instance();
    // The hash is compared and stored only while following, so new lines do not disturb a list
    // that the user is reading.
    if (const unsigned latest = store.stateHash(); autoScrolling && std::exchange(stateHash, latest) != latest)
        cachedLogs.reset();
    if (cachedLogs) return;
    // Counts one text row per log: a height of 600 and rows of 18 give 33. Wrapped logs need more
    // room, and the surplus lies above the view, which is held at the end.
    const auto fitting = static_cast<std::size_t>(ImGui::GetWindowHeight() / ImGui::GetTextLineHeight());
    auto logs = store.Logs();
    auto& lines = cachedLogs.emplace();
    // Walks from the newest log back, so the limit drops the oldest ones. The reverse below
    // restores the order of time. Moving out of logs is fine because it is a local copy.
    for (auto log = logs.rbegin(); log != logs.rend() && (!autoScrolling || lines.size() < fitting); ++log) {
        if (filter.Shows(*log)) lines.push_back(std::move(*log));
    }
    std::ranges::reverse(lines);
}

void DvConsole::DrawLogList() {
    // A negative height leaves that much space below the child window, here for the "Scroll to
    // bottom" button.
    ImGui::BeginChild("lines", {0, -DvCStyle::kScrollButton.y - ImGui::GetStyle().ItemSpacing.y});
    // Read before ScrollByDragging can end the following. In that frame the cache grows from the
    // fitting lines to the whole list, and the view must be put at the end once more or it would
    // jump to older lines.
    const bool wasFollowing = autoScrolling;
    ScrollByDragging();
    RefreshLines();
    DrawRows();
    if (wasFollowing) ImGui::SetScrollHereY(1);
    if (!wasFollowing) FollowTheEnd();
    ImGui::EndChild();
    if (autoScrolling) return;
    ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x - DvCStyle::kScrollButton.x * 1.2f);
    if (ImGui::Button("Scroll to bottom")) ResumeAutoScroll();
}

void DvConsole::ScrollByDragging() {
    const ImGuiIO& io = ImGui::GetIO();
    const bool over = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    // Cleared on the press and not on the release, so DrawRows can still tell a drag from a tap
    // when the button comes up.
    if (ImGui::IsMouseClicked(0)) scrolled = false;
    // The frame of the press is left out, so a pointer that jumps to a new place does not scroll
    // the list.
    const bool dragging = over && ImGui::IsMouseDown(0) && !ImGui::IsMouseClicked(0);
    // The content follows the pointer: moving up 5 pixels gives a delta of -5 and a velocity of 5,
    // which scrolls down.
    scrollVelocity = dragging ? -io.MouseDelta.y : scrollVelocity * kCoasting;
    if (dragging && std::abs(scrollVelocity) > kTapTravel) scrolled = true;
    if (autoScrolling && over && ((dragging && scrolled) || io.MouseWheel > 0)) {
        autoScrolling = false;
        cachedLogs.reset();
    }
    if (!autoScrolling && std::abs(scrollVelocity) >= 1) ImGui::SetScrollY(ImGui::GetScrollY() + scrollVelocity);
}

// Scrolling down to the end follows the newest lines again.
void DvConsole::FollowTheEnd() {
    // A list that fits the window cannot be scrolled, so it counts as heading down and follows
    // again once the button is up.
    const bool headingDown = scrollVelocity > 0 || ImGui::GetIO().MouseWheel < 0 || ImGui::GetScrollMaxY() <= 0;
    if (headingDown && !ImGui::IsMouseDown(0) && ImGui::GetScrollMaxY() - ImGui::GetScrollY() <= kNearTheEnd)
        ResumeAutoScroll();
}

void DvConsole::DrawRows() {
    const ConsoleLog* tapped = nullptr;
    for (const ConsoleLog& log : *cachedLogs) {
        ImGui::BeginGroup();
        ImGui::TextColored(DvCStyle::kTimeStamp, "%02d:%02d:%02d", log.Time.Hour(), log.Time.Minute(),
                           log.Time.Second());
        ImGui::SameLine();
        if (log.repeats > 0) {
            // The count includes the first occurrence, so 2 repeats show as "x3".
            ImGui::TextColored(DvCStyle::kLevels[static_cast<int>(log.level)], "x%d", log.repeats + 1);
            ImGui::SameLine();
        }
        DrawMessage(log);
        ImGui::EndGroup();
        // The group makes the whole row one item, so a tap on the time or the message selects it.
        if (ImGui::IsItemHovered() && ImGui::IsMouseReleased(0) && !scrolled) tapped = &log;
    }
    // Called after the loop and with a copy, so a handler may drop cachedLogs without breaking the
    // iteration or losing the line.
    if (tapped) OnLogSelectedHandler(ConsoleLog(*tapped));
}

void DvConsole::DrawMessage(const ConsoleLog& log) {
    ImGui::PushStyleColor(ImGuiCol_Text, DvCStyle::kLevels[static_cast<int>(log.level)]);
    DeveloperGui::WrappedText(WithoutMarkup(log.message));
    ImGui::PopStyleColor();
}

}  // namespace bramble
