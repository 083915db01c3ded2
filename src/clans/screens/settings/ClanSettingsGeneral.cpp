/*
 * Edits a clan's texts and its type, for a new clan or an existing one. SetClan settles the
 * player's role first, because the role decides which inputs and type boxes are usable. A change
 * of type goes into workingSettings at once, while the texts stay in their inputs until SaveState
 * copies them over.
 */
#include "clans/screens/settings/ClanSettingsGeneral.h"

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "foundation/CharUtil.h"
#include "platform/widgets/CheckboxWidget.h"
#include "platform/widgets/InputWidget.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr char kHiddenText[] = "***";

using Cleaner = std::string (*)(std::string_view);

void SetUpInput(InputWidget& input, const std::string& text, int limit, bool editable, Cleaner clean) {
    input.SetText(text);
    input.maxChars = limit;
    // Added after the first SetText, so this listener cleans later changes and not the text set
    // above.
    input.onChange.Add(&input, [&input, clean] { input.SetText(clean(input.Text())); });
    SetUsable(input.node(), editable);
}

}  // namespace

BRAMBLE_COMPONENT(ClanSettingsGeneral);

void ClanSettingsGeneral::Describe(ComponentType<ClanSettingsGeneral>& type) {
    type.Field("ClanNameInput", &ClanSettingsGeneral::ClanNameInput);
    type.Field("ClanDescInput", &ClanSettingsGeneral::ClanDescInput);
    type.Field("ClanMotDInput", &ClanSettingsGeneral::ClanMotDInput);
    type.Field("ClanWebsiteInput", &ClanSettingsGeneral::ClanWebsiteInput);
    type.Field("ClanOpenCheckbox", &ClanSettingsGeneral::ClanOpenCheckbox);
    type.Field("ClanCloseCheckbox", &ClanSettingsGeneral::ClanCloseCheckbox);
    type.Field("ClanFullyClosedCheckbox", &ClanSettingsGeneral::ClanFullyClosedCheckbox);
    type.Handler("SaveState", &ClanSettingsGeneral::SaveState);
}

void ClanSettingsGeneral::SetClan(ClanPtr edited, std::shared_ptr<AllianceSettings> settings, bool creation) {
    clan = std::move(edited);
    workingSettings = std::move(settings);
    isClanCreation = creation;
    // A clan being created counts as the player's without a look at its id, and its maker is
    // treated as the leader.
    const bool isMyClan = creation || IsPlayersClan(clan->GetId());
    if (isMyClan) myRole = creation ? ClanRoleTO::Leader : GameManager::profile()->GetClanRole();
    SetUpInputs(isMyClan);
    SetUpTypeBoxes();
}

void ClanSettingsGeneral::SetUpInputs(bool isMyClan) {
    const GlobalSettings& limits = GameManager::gameConfig()->globalSettings();
    const bool isLeader = myRole == ClanRoleTO::Leader;
    // The name is open only during creation. In an existing clan, an elder can use ClanMotDInput
    // but not the description or website, while a leader can use all three.
    SetUpInput(*ClanNameInput, clan->GetName(), limits.maxLengthOfClanName, isClanCreation, CharUtil::CleanUpForName);
    SetUpInput(*ClanDescInput, workingSettings->clanDescription, limits.maxLengthOfClanDescription, isLeader,
               CharUtil::RemoveUtf16);
    // Outside the player's own clan, this text and the website are masked.
    SetUpInput(*ClanMotDInput, isMyClan ? workingSettings->clanMotD : kHiddenText, limits.maxLengthOfClanMOTD,
               isLeader || myRole == ClanRoleTO::Elder, CharUtil::RemoveUtf16);
    SetUpInput(*ClanWebsiteInput, isMyClan ? workingSettings->clanWebsite : kHiddenText, limits.maxLengthOfClanURL,
               isLeader, CharUtil::RemoveUtf16);
}

std::array<std::pair<CheckboxWidget*, ClanTypeTO>, 3> ClanSettingsGeneral::TypeBoxes() const {
    return {{{ClanOpenCheckbox.Get(), ClanTypeTO::OpenClan},
             {ClanCloseCheckbox.Get(), ClanTypeTO::ApprovalOnlyClan},
             {ClanFullyClosedCheckbox.Get(), ClanTypeTO::NoRequestClan}}};
}

void ClanSettingsGeneral::SetUpTypeBoxes() {
    RefreshTicks();
    for (const auto& [box, type] : TypeBoxes()) {
        // C++17 does not let a lambda capture a structured binding by name, so the type is copied
        // into chosen.
        box->onChange.Add(this, [this, chosen = type](bool ticked) { OnTypeBoxChanged(chosen, ticked); });
        SetUsable(box->node(), myRole == ClanRoleTO::Leader);
    }
}

// Makes the three boxes act as one choice. With OpenClan set, a leader who ticks ClanCloseCheckbox
// stores ApprovalOnlyClan, and the refresh unticks the first box. Unticking the current box stores
// nothing, and the refresh ticks it again.
void ClanSettingsGeneral::OnTypeBoxChanged(ClanTypeTO type, bool ticked) {
    if (refreshingTicks) return;
    if (ticked && myRole == ClanRoleTO::Leader) workingSettings->clanType = type;
    RefreshTicks();
}

void ClanSettingsGeneral::RefreshTicks() {
    // While this is set, OnTypeBoxChanged ignores changes that come from SetChecked below, which
    // could otherwise start another refresh from inside this one.
    refreshingTicks = true;
    for (const auto& [box, type] : TypeBoxes()) box->SetChecked(workingSettings->clanType == type);
    refreshingTicks = false;
}

std::optional<std::string> ClanSettingsGeneral::GetEditError() const {
    // Every role but None passes here; the finer limits lie in which inputs are usable.
    if (myRole != ClanRoleTO::None) return std::nullopt;
    return Lang::GetString("CSLeaderElderRequired");
}

void ClanSettingsGeneral::SaveState() {
    // The name is kept on the clan itself and not in the settings, and its input is usable only
    // during creation.
    if (isClanCreation) clan->clanName = ClanNameInput->Text();
    workingSettings->clanDescription = ClanDescInput->Text();
    workingSettings->clanMotD = ClanMotDInput->Text();
    workingSettings->clanWebsite = ClanWebsiteInput->Text();
}

}  // namespace bramble
