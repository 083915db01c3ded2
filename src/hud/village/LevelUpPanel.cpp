/*
 * Shows a change of badge by wiping the old image away while the new one fills in. ShowForLevel
 * queues the panel and SetBadges loads it and starts the wipe; FrameStep then runs radialFill
 * down.
 */
#include "hud/village/LevelUpPanel.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Time.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// What lies above 1 is the time for which the old badge is left alone.
constexpr float kStartingFill = 2.2f;
// From 2.2 the fill needs 0.6 s to reach 1 and another 0.5 s to reach 0, so the whole wipe takes
// 1.1 s.
constexpr float kFillPerSecond = 2;

}  // namespace

BRAMBLE_COMPONENT(LevelUpPanel);

void LevelUpPanel::Describe(ComponentType<LevelUpPanel>& type) {
    type.Field("messageLabel", &LevelUpPanel::messageLabel);
    type.Field("NewLevel", &LevelUpPanel::NewLevel);
    type.Field("OldLevel", &LevelUpPanel::OldLevel);
    type.Field("NewLevelRadial", &LevelUpPanel::NewLevelRadial);
    type.Field("OldLevelRadial", &LevelUpPanel::OldLevelRadial);
}

void LevelUpPanel::ShowForLevel(int level) {
    const BadgeTemplate* before = GameManager::gameConfig()->FindBadgeForXpLevel(level - 1);
    const BadgeTemplate* after = GameManager::gameConfig()->FindBadgeForXpLevel(level);
    // The pointers are compared, so two levels that share one badge template show nothing.
    if (!before || !after || before == after) return;
    if (auto* panel = RootUI::Queue<LevelUpPanel>("UI/LevelUpPanel")) panel->SetBadges(*before, *after);
}

void LevelUpPanel::SetBadges(const BadgeTemplate& prevBadge, const BadgeTemplate& newBadge) {
    badgesSet = true;
    const std::string& message = newBadge.descKey;
    UIUtils::SetText(messageLabel, message.empty() ? message : Lang::GetString(message));
    UIUtils::SetImage(NewLevel, newBadge.uiImage);
    UIUtils::SetImage(OldLevel, prevBadge.uiImage);
    radialFill = kStartingFill;
}

void LevelUpPanel::Start() {
    const auto& badges = GameManager::gameConfig()->badges();
    // Only a panel that was given no badges falls back on the first two.
    if (!badgesSet && badges.size() > 1) SetBadges(*badges[0], *badges[1]);
}

void LevelUpPanel::FrameStep() {
    if (radialFill > 0) radialFill -= kFillPerSecond * Time::Delta();
    // The last step may carry the fill below 0, hence the clamps. At 0.3 the old badge shows 0.3
    // and the new one 0.7.
    if (OldLevelRadial) OldLevelRadial->fillAmount = Clamp01(radialFill);
    if (NewLevelRadial) NewLevelRadial->fillAmount = Clamp01(1 - radialFill);
}

}  // namespace bramble
