/*
 * Offers surveys from the game config when something happens in play, and sends a player who
 * accepts to the survey's web page. ConsiderShowingSurvey walks the configured surveys,
 * ShouldTrigger and the platform check filter them, and ShowSurveyPopup opens a dialog for each
 * one that is left. Two memories stop repeats: a set that lasts for the run, and a stored
 * preference per survey that is written only on acceptance.
 */
#include "telemetry/support/SurveyHandler.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/Containers.h"
#include "foundation/Presenter.h"
#include "foundation/StringUtils.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "services/Links.h"
#include "telemetry/Analytics.h"

namespace bramble {
namespace {

constexpr char PREF_PREFIX[] = "SURVEY_DONT_REMIND_";
constexpr char BUY_TRIGGER[] = "addGems";
constexpr char LEVEL_TRIGGER[] = "levelUp";

// Trigger text that is neither of the two known names becomes UndefinedTrigger, which
// ShouldTrigger turns down, so such a survey never shows.
SurveyHandler::SurveyTrigger GetTriggerType(const SurveyTemplate& survey) {
    if (survey.triggerEvent == BUY_TRIGGER) return SurveyHandler::BuyGemsTrigger;
    return survey.triggerEvent == LEVEL_TRIGGER ? SurveyHandler::LevelUpTrigger : SurveyHandler::UndefinedTrigger;
}

bool CanShowOnThisPlatform(const SurveyTemplate& survey) {
    return survey.platforms.empty() || Contains(StringUtils::SplitByComma(survey.platforms), Analytics::GetPlatform());
}

// The survey id is part of the preference key: "rate" is looked up as "SURVEY_DONT_REMIND_rate".
// Changing an id in the content makes the survey new to everyone.
bool HasAkedNeverBeReminded(const SurveyTemplate& survey) { return Preferences::GetInt(PREF_PREFIX + survey.id) == 1; }

void RecordDontShowAgain(const SurveyTemplate& survey) { Preferences::SetInt(PREF_PREFIX + survey.id, 1); }

// Declining stores nothing, so the survey can come back in a later run. Accepting counts at once,
// whatever the player then does on the page.
void OnFakeReviewDialogClose(const SurveyTemplate& survey, bool clickedOk) {
    if (!clickedOk) return;
    RecordDontShowAgain(survey);
    Links::OpenWebPage(survey.link);
}

}  // namespace

SurveyHandler& SurveyHandler::GetInstance() { return AppWide<SurveyHandler>::Get(); }

void SurveyHandler::ConsiderShowingSurvey(SurveyTrigger trigger, int param) {
    for (const SurveyTemplate& survey : GameManager::gameConfig()->gameConfigTo->surveys) {
        if (ShouldTrigger(survey, trigger, param) && CanShowOnThisPlatform(survey)) ShowSurveyPopup(survey);
    }
}

bool SurveyHandler::ShouldTrigger(const SurveyTemplate& survey, SurveyTrigger trigger, int param) const {
    const UserProfile* profile = GameManager::profile();
    if (!profile || profile->Level().Level < survey.minLevel) return false;
    if (HasAkedNeverBeReminded(survey) || templatesShownThisSession.contains(survey.id)) return false;
    if (trigger == UndefinedTrigger || trigger != GetTriggerType(survey)) return false;
    // The parameter matters for level-ups alone. With parameter 10 the survey shows on reaching
    // level 10 but not 9 or 11; with 0 it fits any level.
    return trigger != LevelUpTrigger || survey.parameter == 0 || survey.parameter == param;
}

// The dialog keeps its own copy of the survey, since one check can open several.
void SurveyHandler::ShowSurveyPopup(const SurveyTemplate& survey) {
    templatesShownThisSession.insert(survey.id);
    Presenter<AppPresenter>().ShowDialog(
        {.message = Lang::GetString(survey.textKey) + "\n\n" + Lang::GetString(survey.descTextKey),
         .okText = Lang::GetString(survey.nowButtonKey),
         .cancelText = survey.laterButtonKey.empty() ? "" : Lang::GetString(survey.laterButtonKey),
         .onClosed = [survey](bool clickedOk) { OnFakeReviewDialogClose(survey, clickedOk); }});
}

}  // namespace bramble
