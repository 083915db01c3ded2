/*
 * Fills the small label parts of a screen: plain texts, a value with an icon, a caption with a
 * value, a level badge and rows of stars. Callers push values in through the setters, which write
 * straight to the widgets; nothing here watches for changes, so a new level or count shows only
 * after another call. LabelWithIconSymbol draws on both helpers of its type, IconFor for the icon
 * and IconColorsMap for the outline.
 */
#include "ui/symbols/LabelSymbols.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

std::string IconFor(LabelWithIconType type) {
    switch (type) {
        case LabelWithIconType::Honor: return "Icon_Honor";
        case LabelWithIconType::Donations: return "IconTroopsDonated";
        // The only type that leaves the switch, because its icon depends on whether the player has
        // a clan. Without a profile or a clan it is the plain "Icon_WarPoint".
        case LabelWithIconType::WarPoints: break;
    }
    const UserProfile* player = GameManager::profile();
    return player && player->GetClan() ? ContestHelper::GetWarIconSprite() : "Icon_WarPoint";
}

void ShowFirst(const std::vector<Ref<Node>>& nodes, int count) {
    // The count falls by one for each node, so a count of 2 over five nodes shows the first two
    // and hides the other three. A count above the number of nodes shows them all.
    for (const Ref<Node>& node : nodes) UIUtils::SetActiveIfExists(node, count-- > 0);
}

}  // namespace

BRAMBLE_COMPONENT(SimpleLabelSymbol);
BRAMBLE_COMPONENT(LabelSymbol);
BRAMBLE_COMPONENT(IconColorsMap);
BRAMBLE_COMPONENT(LabelWithIconSymbol);
BRAMBLE_COMPONENT(IconCaptionValueSymbol);
BRAMBLE_COMPONENT(PlayerLevelSymbol);
BRAMBLE_COMPONENT(StarLevelsSymbol);

void SimpleLabelSymbol::Describe(ComponentType<SimpleLabelSymbol>& type) {
    type.Field("LabelText", &SimpleLabelSymbol::LabelText);
    type.Field("Localise", &SimpleLabelSymbol::Localise);
    type.Field("HideBackgroundWhenEmpty", &SimpleLabelSymbol::HideBackgroundWhenEmpty);
    // The described name differs from the member's, and so does the next one; this is where the
    // two are tied together.
    type.Field("_Label", &SimpleLabelSymbol::textLabel);
    type.Field("_Background", &SimpleLabelSymbol::backgroundNode);
}

void SimpleLabelSymbol::SetText(const std::string& str, bool localise) {
    // Keeps the text as it was given, not its translation, so that OnSymbolUpdated can look it up
    // again.
    LabelText = str;
    // An empty text is never looked up as a key.
    UIUtils::SetText(textLabel, localise && !str.empty() ? Lang::GetString(str) : str);
    UIUtils::SetActiveIfExists(backgroundNode, !str.empty() || !HideBackgroundWhenEmpty);
}

void LabelSymbol::Describe(ComponentType<LabelSymbol>& type) {
    type.Field("Text", &LabelSymbol::Text);
    type.Field("InternalLabel", &LabelSymbol::InternalLabel);
    type.Field("InternalBackground", &LabelSymbol::InternalBackground);
}

void LabelSymbol::SetText(const std::string& str) {
    Text = str;
    UIUtils::SetText(InternalLabel, str);
    UIUtils::SetActiveIfExists(InternalBackground, !str.empty());
}

void IconColorsMap::Describe(ComponentType<IconColorsMap>& type) {
    type.Field("HonorColor", &IconColorsMap::HonorColor);
    type.Field("DonationsColor", &IconColorsMap::DonationsColor);
    type.Field("WarPointColor", &IconColorsMap::WarPointColor);
}

Color IconColorsMap::GetColorForType(LabelWithIconType type) const {
    // A value other than Donations or WarPoints gets HonorColor.
    if (type == LabelWithIconType::Donations) return DonationsColor;
    return type == LabelWithIconType::WarPoints ? WarPointColor : HonorColor;
}

void LabelWithIconSymbol::Describe(ComponentType<LabelWithIconSymbol>& type) {
    type.Field("Label", &LabelWithIconSymbol::Label);
    type.Field("Sprite", &LabelWithIconSymbol::Sprite);
    type.Field("ColorMap", &LabelWithIconSymbol::ColorMap);
    type.Field("IconType", &LabelWithIconSymbol::IconType);
}

// Hands over to the text overload, so that numbers and ready texts share the same icon and colour
// handling.
void LabelWithIconSymbol::Set(LabelWithIconType type, int value) { Set(type, StringUtils::AddCommasToNumber(value)); }

void LabelWithIconSymbol::Set(LabelWithIconType type, const std::string& value) {
    if (Sprite) {
        Sprite->SetPath(IconFor(type));
        // Done after the path changes, since the new icon may have other proportions than the
        // last.
        if (auto* fit = Sprite->node().Get<ScaleToFitUISprite>()) fit->ScaleToFit();
        // Looked for on the sprite's node when the field was not filled, and kept once found.
        // Without a map the outline keeps the colour it had.
        if (!ColorMap) ColorMap = Sprite->node().Get<IconColorsMap>();
    }
    // The icon is already updated by now, so a symbol without a label still shows the right one.
    if (!Label) return;
    Label->text = value;
    if (ColorMap) Label->effectColor = ColorMap->GetColorForType(type);
}

void IconCaptionValueSymbol::Describe(ComponentType<IconCaptionValueSymbol>& type) {
    type.Field("IconSprite", &IconCaptionValueSymbol::IconSprite);
    type.Field("CaptionLabel", &IconCaptionValueSymbol::CaptionLabel);
    type.Field("ValueLabel", &IconCaptionValueSymbol::ValueLabel);
    type.Field("IconFilename", &IconCaptionValueSymbol::IconFilename);
    type.Field("CaptionLocTag", &IconCaptionValueSymbol::CaptionLocTag);
}

void IconCaptionValueSymbol::WhenEnabled() {
    // Applied each time the node is enabled. The value label is not touched, so what SetValue
    // wrote stays.
    UIUtils::SetSprite(IconSprite, IconFilename);
    UIUtils::SetKey(CaptionLabel, CaptionLocTag);
}

void IconCaptionValueSymbol::SetValue(const std::string& value) { UIUtils::SetText(ValueLabel, value); }

void PlayerLevelSymbol::Describe(ComponentType<PlayerLevelSymbol>& type) {
    type.Field("levelLabel", &PlayerLevelSymbol::levelLabel);
    type.Field("Background", &PlayerLevelSymbol::Background);
}

void PlayerLevelSymbol::SetXpLevel(int level) {
    UIUtils::SetText(levelLabel, std::to_string(level));
    // Needs the game config to be loaded. A level with no badge gets FALLBACK_BG, while the number
    // is shown either way.
    const BadgeTemplate* badge = GameManager::gameConfig()->FindBadgeForXpLevel(level);
    UIUtils::SetImage(Background, badge ? std::string(badge->uiImage) : FALLBACK_BG);
}

void StarLevelsSymbol::Describe(ComponentType<StarLevelsSymbol>& type) {
    type.Field("Stars", &StarLevelsSymbol::Stars);
    type.Field("EmptyStars", &StarLevelsSymbol::EmptyStars);
}

void StarLevelsSymbol::Set(int stars, int max) {
    // The two rows are counted apart, each from its own start: 2 stars of 5 show the first two
    // Stars and the first five EmptyStars, not three. A negative number counts as zero and hides
    // its row.
    ShowFirst(Stars, std::max(stars, 0));
    ShowFirst(EmptyStars, std::max(max, 0));
}

}  // namespace bramble
