#pragma once

#include <set>
#include <string>

namespace bramble {

struct SurveyTemplate;

/// Asks for a review or a survey: each once a run, until the player accepts.
class SurveyHandler {
public:
    enum SurveyTrigger { BuyGemsTrigger, LevelUpTrigger, UndefinedTrigger };

    static SurveyHandler& GetInstance();

    /// `param` is the new level of a level-up.
    void ConsiderShowingSurvey(SurveyTrigger trigger, int param);

private:
    bool ShouldTrigger(const SurveyTemplate& survey, SurveyTrigger trigger, int param) const;
    void ShowSurveyPopup(const SurveyTemplate& survey);

    std::set<std::string> templatesShownThisSession;
};

}  // namespace bramble
