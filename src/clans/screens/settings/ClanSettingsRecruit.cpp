/*
 * Lets a player start a recruitment drive with a message and a minimum honor, and shows the time
 * left while one runs. FrameStep polls the clan's expiry time and compares it with
 * updatedExpiryTime, the one on show, so the controls are reset only when the state changes. The
 * honor field and the slider mirror each other, with the field's text as the value that counts.
 * RecruitClicked sends the command and writes a provisional drive to the clan, which the polling
 * then picks up.
 */
#include "clans/screens/settings/ClanSettingsRecruit.h"

#include "app/GameManager.h"
#include "clans/ClanCommands.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "foundation/CharUtil.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "platform/widgets/InputWidget.h"
#include "platform/widgets/SliderWidget.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr int kDefaultMaxHonor = 1000;
// Used when the configured duration and cool-down add up to zero or less.
constexpr int kDefaultDriveMinutes = 10;

const GlobalSettings& Globals() { return GameManager::gameConfig()->globalSettings(); }

}  // namespace

BRAMBLE_COMPONENT(ClanSettingsRecruit);

void ClanSettingsRecruit::Describe(ComponentType<ClanSettingsRecruit>& type) {
    type.Field("MessageInput", &ClanSettingsRecruit::MessageInput);
    type.Field("HonorInput", &ClanSettingsRecruit::HonorInput);
    type.Field("Slider", &ClanSettingsRecruit::Slider);
    type.Field("SliderDragOverlay", &ClanSettingsRecruit::SliderDragOverlay);
    type.Field("SliderDragLabel", &ClanSettingsRecruit::SliderDragLabel);
    type.Field("RecruitButton", &ClanSettingsRecruit::RecruitButton);
    type.Handler("RecruitClicked", &ClanSettingsRecruit::RecruitClicked);
}

void ClanSettingsRecruit::SetClan(ClanPtr recruiting) {
    clan = std::move(recruiting);
    // SetSliderValue divides by MaxHonor, so it must be at least 1; a configured 0 gives 1000.
    MaxHonor = Globals().recruitMaxHonour < 1 ? kDefaultMaxHonor : Globals().recruitMaxHonour;
}

void ClanSettingsRecruit::Start() {
    MessageInput->maxChars = Globals().recruitmentMessageCap;
    Slider->onChange.Add(this, [this] { OnSliderChange(); });
    Slider->onThumbPress.Add(this, [this](bool pressed) { SliderDragOverlay->SetActive(pressed); });
}

void ClanSettingsRecruit::FrameStep() {
    if (!clan) return;
    const std::int64_t expiry = clan->GetRecruitmentExpiryUnixTime();
    if (ServerTime::NowMs() < expiry) {
        ShowRunningDrive(expiry);
    } else if (updatedExpiryTime != 0) {
        OfferNewDrive();
    }
    FollowHonorInput();

    const Vector3 thumb = Slider->thumb->Position();
    // The overlay follows the thumb in x and y but keeps its own depth.
    SliderDragOverlay->SetPosition({thumb.x, thumb.y, SliderDragOverlay->Position().z});
    UIUtils::SetText(SliderDragLabel, HonorInput->Text());
}

void ClanSettingsRecruit::ShowRunningDrive(std::int64_t expiry) {
    // The exchange stores the new expiry and yields the old one, so the fields are filled once per
    // drive, and again if the server's expiry differs from the guess. The countdown below is
    // renewed each frame.
    if (std::exchange(updatedExpiryTime, expiry) != expiry) {
        SetInputsUsable(false);
        RecruitButton->SetEnabled(false);
        MessageInput->SetText(CharUtil::RemoveUtf16(clan->ClanRecruitment->message));
        HonorInput->SetText(std::to_string(clan->ClanRecruitment->minHonour));
    }
    // Whole seconds, rounded down: 90,500 ms left counts as 90.
    const std::int64_t seconds = (expiry - ServerTime::NowMs()) / 1000;
    const std::string timeLeft = DateUtils::CreateFriendlyTimeSpanString(static_cast<double>(seconds));
    RecruitButton->SetText(Lang::GetString("CSRecruitButtonInProgress", {{"timeLeft", timeLeft}}));
}

void ClanSettingsRecruit::OfferNewDrive() {
    updatedExpiryTime = 0;
    SetInputsUsable(true);
    // The reason why no drive may start becomes the button's caption. The inputs stay usable even
    // then.
    const std::optional<std::string> error = clan->GetStartRecruitmentError(*GameManager::profile());
    RecruitButton->SetText(error.value_or(Lang::GetString("CSRecruitButton")));
    RecruitButton->SetEnabled(!error);
}

void ClanSettingsRecruit::SetInputsUsable(bool usable) {
    for (Node* control : {&MessageInput->node(), &HonorInput->node(), &Slider->node()}) SetUsable(*control, usable);
}

void ClanSettingsRecruit::FollowHonorInput() {
    // An empty field is left alone, so the player can clear it and type a new number.
    if (HonorInput->Text().empty()) return;
    const int honor = GetHonorInputValue();
    // Writes the clamped number back: with a maximum of 1000, "1500" becomes "1000", and text that
    // is no number becomes "0".
    HonorInput->SetText(std::to_string(honor));
    if (GetSliderValue() != honor) SetSliderValue(honor);
}

void ClanSettingsRecruit::OnSliderChange() {
    if (!manualSliderValueChange) HonorInput->SetText(std::to_string(GetSliderValue()));
}

void ClanSettingsRecruit::SetSliderValue(int value) {
    // The flag keeps OnSliderChange from answering this move by overwriting the field, where the
    // truncated slider value could differ from what was typed.
    manualSliderValueChange = true;
    Slider->SetValue(static_cast<float>(value) / static_cast<float>(MaxHonor));
    manualSliderValueChange = false;
}

int ClanSettingsRecruit::GetSliderValue() const {
    // Truncates: a slider at 0.2507 with a maximum of 1000 gives 250.
    return static_cast<int>(Slider->Value() * static_cast<float>(MaxHonor));
}

int ClanSettingsRecruit::GetHonorInputValue() const {
    return std::clamp(NumberFormat::TryParseInt(HonorInput->Text()).value_or(0), 0, MaxHonor);
}

void ClanSettingsRecruit::RecruitClicked() {
    const std::string message = MessageInput->Text();
    if (message.empty()) return;
    StartRecruitmentCommand(message, GetHonorInputValue()).execute();
    // Forgets the expiry on show, so that the next frame sets up the controls afresh.
    updatedExpiryTime = -1;

    // A guess, until the server's own record of the drive arrives.
    const int minutes = Globals().recruitmentDurationMins + Globals().recruitmentCoolDownMins;
    ClanRecruitmentTO& drive = clan->ClanRecruitment.emplace();
    drive.message = message;
    drive.minHonour = GetHonorInputValue();
    // The countdown covers the drive and its cool-down: 60 and 30 minutes end it 90 minutes from
    // now.
    drive.expiryTime = ServerTime::NowMs() + DateUtils::MinutesToMillis(minutes > 0 ? minutes : kDefaultDriveMinutes);
}

}  // namespace bramble
