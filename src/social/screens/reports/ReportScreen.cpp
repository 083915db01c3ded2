/*
 * Collects a reason for reporting a player or clan and sends it once the player has confirmed.
 * Show stores the target before it calls Populate, because the target decides which reasons
 * Reasons returns. The checkboxes themselves hold the choice: SelectedReason reads them each time
 * the dialogs or the report need it.
 */
#include "social/screens/reports/ReportScreen.h"

#include "platform/widgets/CheckboxWidget.h"
#include "social/chat/ChatCommands.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// The order of these lists is the order of the rows. None may be empty, since OnConfirm falls back
// on the first entry.
constexpr const char* clanReasons[] = {ReportCommand::OFFENSIVE_CLAN_NAME, ReportCommand::OFFENSIVE_CLAN_DESC};
constexpr const char* playerReasons[] = {ReportCommand::OFFENSIVE_PLAYER_NAME, ReportCommand::OFFENSIVE_PLAYER_CHAT};
constexpr const char* playerNonChatReasons[] = {ReportCommand::OFFENSIVE_PLAYER_NAME};

}  // namespace

BRAMBLE_COMPONENT(ReportScreen);

void ReportScreen::Describe(ComponentType<ReportScreen>& type) {
    type.Field("infoText", &ReportScreen::infoText);
    type.Field("reasonList", &ReportScreen::reasonList);
    type.Handler("ReportClicked", &ReportScreen::ReportClicked);
}

ReportScreen* ReportScreen::Show(const std::string& clide, const std::string& username, bool isClan,
                                 std::int64_t chatTimestamp) {
    auto* screen = RootUI::Open<ReportScreen>("UI/ReportScreen");
    if (!screen) return nullptr;
    screen->clide = clide;
    screen->username = username;
    screen->clan = isClan;
    screen->chatTimestamp = chatTimestamp;
    screen->Populate();
    return screen;
}

std::span<const char* const> ReportScreen::Reasons() const {
    if (clan) return clanReasons;
    // Without a chat line to point to, offensive chat can't be given as a reason.
    if (chatTimestamp == -1) return playerNonChatReasons;
    return playerReasons;
}

void ReportScreen::Populate() {
    for (std::size_t row = 0; row < reasonList.size(); ++row) {
        // The first reason starts out ticked, and rows beyond the reasons are hidden. With three
        // rows and a player reported without a chat line, row 0 is shown and rows 1 and 2 are not.
        reasonList[row]->checkbox->SetChecked(row == 0);
        reasonList[row]->node().SetActive(row < Reasons().size());
        if (row < Reasons().size()) reasonList[row]->SetTextKey(Reasons()[row]);
    }
    // Follows the loop because Localise looks up the ticked reason.
    UIUtils::SetText(infoText, Localise(clan ? "ReportClanInfo" : "ReportPlayerInfo"));
}

const char* ReportScreen::SelectedReason() const {
    // Bounded by both lists, so a ticked row without a reason is ignored; the first ticked row
    // wins.
    for (std::size_t row = 0; row < std::min(reasonList.size(), Reasons().size()); ++row) {
        if (reasonList[row]->checkbox->IsChecked()) return Reasons()[row];
    }
    return nullptr;
}

std::string ReportScreen::Localise(const std::string& key) const {
    Replacements values = {{"name", username}};
    if (const char* reason = SelectedReason()) values.emplace_back("reason", Lang::GetString(reason));
    return Lang::GetString(key, values);
}

void ReportScreen::ReportClicked() {
    BasicDialog::Show(Localise("ReportConfirmText"), Localise("ReportConfirmOk"), Localise("ReportConfirmCancel"),
                      Guarded(this, [this](bool confirmed) { OnConfirm(confirmed); }));
}

void ReportScreen::OnConfirm(bool confirmed) {
    if (!confirmed) return;
    // With nothing ticked the report goes out under the first reason.
    const char* reason = SelectedReason() ? SelectedReason() : Reasons().front();
    ReportCommand(clide, username, clan, reason, chatTimestamp).execute();
    BasicDialog::ShowOnTop(Localise("ReportCompleteText"), Localise("ReportCompleteButton"));
    Close();
}

void ReportScreen::Close() {
    ClosablePanel::Close();
    // The callback is taken out before it runs, so a second Close doesn't run it again.
    if (const auto callback = std::exchange(onClose, nullptr)) callback();
}

}  // namespace bramble
