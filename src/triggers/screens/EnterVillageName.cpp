/*
 * Runs the panel in which the player types a village name. Typed text is cleaned and cut as it
 * changes, and the button follows its length. OnDone locks the input and sends the name; the reply
 * either stores it in the profile and closes the panel, or unlocks the input for another try.
 */
#include "triggers/screens/EnterVillageName.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/CharUtil.h"
#include "foundation/Logger.h"
#include "foundation/Utf16.h"
#include "platform/widgets/InputWidget.h"
#include "profile/UserProfile.h"
#include "triggers/OnboardingCommands.h"
#include "ui/Ui.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace bramble {
namespace {

// Both numbers go to StringMeetsLength; an ideograph's weight of 3 alone exceeds the minimum of 2.
constexpr int minimumLength = 2;
/// One kana or ideograph is name enough.
constexpr int ideographWeight = 3;

}  // namespace

BRAMBLE_COMPONENT(EnterVillageName);

// No "Close" handler: there is no way past without a name.
void EnterVillageName::Describe(ComponentType<EnterVillageName>& type) {
    type.Field("input", &EnterVillageName::input);
    type.Field("Button", &EnterVillageName::Button);
    type.Handler("OnDone", &EnterVillageName::OnDone);
    type.Handler("OnFullyShown", &EnterVillageName::TakeKeyboard);
}

EnterVillageName* EnterVillageName::Show(std::function<void()> callback) {
    auto* panel = RootUI::Open<EnterVillageName>("UI/EnterVillageName");
    // Opening can yield no panel, in which case the callback is dropped and the caller gets null.
    if (panel) panel->OnFinished = std::move(callback);
    return panel;
}

void EnterVillageName::Start() {
    maxLengthOfVillageName = GameManager::gameConfig()->globalSettings().maxLengthOfVillageName;
    input->maxChars = maxLengthOfVillageName;
    // Return gives the keyboard up, and can come in the same frame as the last letter.
    input->onChange.Add(this, [this] { CleanTypedName(); });
    EnableButton(IsLongEnough());
}

void EnterVillageName::TakeKeyboard() {
    if (input->IsEnabled()) input->SetSelected(true);
}

void EnterVillageName::FrameStep() {
    // Compares with the last cleaned text, so an unchanged name isn't processed again each frame.
    if (input->IsSelected() && input->Text() != prevChatInput) CleanTypedName();
}

void EnterVillageName::CleanTypedName() {
    prevChatInput = CharUtil::CleanUpForName(input->Text());
    // The limit counts UTF-16 units, not bytes of the stored string.
    const std::string name = Utf16::Prefix(prevChatInput, static_cast<std::size_t>(maxLengthOfVillageName));
    // Written back only when it differs, which leaves the field alone while the typed text is
    // acceptable.
    if (name != input->Text()) input->SetText(name);
    EnableButton(IsLongEnough());
}

bool EnterVillageName::IsLongEnough() const {
    return CharUtil::StringMeetsLength(input->Text(), minimumLength, ideographWeight);
}

void EnterVillageName::InputEnabled(bool enabled) {
    if (input) input->SetEnabled(enabled);
    EnableButton(enabled);
}

void EnterVillageName::EnableButton(bool enabled) {
    if (!Button) return;
    Button->SetEnabled(enabled);
    if (auto* look = Button->node().Get<UIImageButtonWithDisable>()) look->UpdateState();
}

void EnterVillageName::OnDone() {
    // Tested again here, because InputEnabled(true) enables the button whatever the length.
    if (!IsLongEnough()) return;
    InputEnabled(false);
    // Kept apart from the field, so that OnSuccess stores exactly the name that was sent.
    username = input->Text();
    std::make_shared<SaveFullnameCommand>(username)->Send(
        Guarded(this, [this](const BaseResp& response) { OnSuccess(response); }),
        Guarded(this, [this](const BaseResp& response) { OnFailure(response); }));
}

void EnterVillageName::OnSuccess(const BaseResp& response) {
    // A request that succeeds can still carry a refusal of the name. The field is then emptied and
    // the panel stays.
    if (response.respSaveFullName.OrDefault().hasInappropriateName) {
        input->SetText("");
        InputEnabled(true);
        BasicDialog::Show(Lang::GetString("Text_PlayerNameInappropriate"), Lang::GetString("PlayerNameInappropriateOK"),
                          {});
        return;
    }
    if (UserProfile* player = GameManager::profile()) player->setUsername(username);
    // Called before the node is destroyed, since the callback is a member of this panel.
    if (OnFinished) OnFinished();
    node().Destroy();
}

void EnterVillageName::OnFailure(const BaseResp& response) {
    BasicDialog::Show(Lang::GetString("Text_SavePlayerNameFailed"));
    Logger::Error(ErrorCodeDetails(static_cast<int>(response.status)),
                  "SavePlayerName Failed: " + response.errorMessage);
    // The typed name stays in the field, so the player can send it again.
    InputEnabled(true);
}

}  // namespace bramble
