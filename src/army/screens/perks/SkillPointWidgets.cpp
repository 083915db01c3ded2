/*
 * Writes skill point counts into labels. SkillPointsAvailableSymbol reads the unspent points from
 * the current profile when it is enabled and whenever its owner asks, while KamiTreeSkillPointsUI
 * shows the earned total of the points object it is given.
 */
#include "army/screens/perks/SkillPointWidgets.h"

#include "app/GameManager.h"
#include "army/perks/UserSkillPoints.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(SkillPointsAvailableSymbol);

void SkillPointsAvailableSymbol::Describe(ComponentType<SkillPointsAvailableSymbol>& type) {
    type.Field("SkillPointsLabel", &SkillPointsAvailableSymbol::SkillPointsLabel);
    type.Field("CaptionLabel", &SkillPointsAvailableSymbol::CaptionLabel);
}

void SkillPointsAvailableSymbol::WhenEnabled() {
    UIUtils::SetKey(CaptionLabel, "SkillPointsAvailable");
    UpdateSkillPointsLabel();
}

void SkillPointsAvailableSymbol::UpdateSkillPointsLabel() {
    // Without a profile the label keeps its previous text. The value is not watched, so this has
    // to be called again after points are spent.
    if (const UserProfile* profile = GameManager::profile()) {
        UIUtils::SetText(SkillPointsLabel, std::to_string(profile->SkillPoints().SkillPointsAvailable));
    }
}

BRAMBLE_COMPONENT(KamiTreeSkillPointsUI);

void KamiTreeSkillPointsUI::Describe(ComponentType<KamiTreeSkillPointsUI>& type) {
    type.Field("label", &KamiTreeSkillPointsUI::label);
}

void KamiTreeSkillPointsUI::SetSKillPoints(const UserSkillPoints& points) {
    UIUtils::SetText(label, std::to_string(points.GetTotalEarnedSkillPoints()));
}

}  // namespace bramble
