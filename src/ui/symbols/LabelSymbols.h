/*
 * Holds the types behind short texts, icon values, level badges and stars on a screen. The two
 * plain label types store their text as a setting and reapply it through SetText, while the others
 * are handed a value by a setter and do not store it. LabelWithIconType links the icon of a
 * LabelWithIconSymbol with the outline colour that its IconColorsMap returns.
 */
#pragma once

#include <vector>
#include "foundation/Color.h"
#include "foundation/EnumNames.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// A text on a background that goes when there is nothing to say.
class SimpleLabelSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<SimpleLabelSymbol>& type);

    void OnSymbolUpdated() { SetText(LabelText, Localise); }
    void SetText(const std::string& str, bool localise = false);
    bool SupportsLiveEditorUpdate() const override { return true; }

    std::string LabelText;
    // Read by OnSymbolUpdated only; a direct call of SetText goes by its own argument and leaves
    // this unchanged.
    bool Localise = false;
    // When false, the background stays visible behind an empty text.
    bool HideBackgroundWhenEmpty = true;
    Ref<LabelWidget> textLabel;
    Ref<Node> backgroundNode;

protected:
    void WhenCreated() override { OnSymbolUpdated(); }
};

// Differs from SimpleLabelSymbol in that it never looks its text up, always hides an empty
// background and does not apply Text on creation, so OnSymbolUpdated has to be called for that.
class LabelSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<LabelSymbol>& type);

    virtual void OnSymbolUpdated() { SetText(Text); }
    // OnSymbolUpdated goes through this too, so an override also receives the stored text.
    virtual void SetText(const std::string& str);
    bool SupportsLiveEditorUpdate() const override { return true; }

    std::string Text;
    Ref<LabelWidget> InternalLabel;
    Ref<Node> InternalBackground;
};

BRAMBLE_NAMED_ENUM(LabelWithIconType, Honor, Donations, WarPoints);

/// Sits on the sprite of a LabelWithIconSymbol and colours the outline of its text.
class IconColorsMap : public Component {
public:
    static void Describe(ComponentType<IconColorsMap>& type);

    Color GetColorForType(LabelWithIconType type) const;

    Color HonorColor, DonationsColor, WarPointColor;
};

class LabelWithIconSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<LabelWithIconSymbol>& type);

    // No value is stored, so this replaces whatever Set has shown with zero.
    virtual void OnSymbolUpdated() { Set(IconType, 0); }
    void Set(LabelWithIconType type, int value);
    void Set(LabelWithIconType type, const std::string& value);

    Ref<LabelWidget> Label;
    Ref<SpriteWidget> Sprite;
    Ref<IconColorsMap> ColorMap;
    LabelWithIconType IconType = LabelWithIconType::Honor;
};

// Icon and caption are settings without a setter: a change to IconFilename or CaptionLocTag shows
// when the node is next enabled.
class IconCaptionValueSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<IconCaptionValueSymbol>& type);

    void SetValue(const std::string& value);

    Ref<SpriteWidget> IconSprite;
    Ref<LabelWidget> CaptionLabel, ValueLabel;
    std::string IconFilename;
    std::string CaptionLocTag;

protected:
    void WhenEnabled() override;
};

/// A player's level on the badge that goes with it.
class PlayerLevelSymbol : public SymbolDefinition {
public:
    /// Below the first badge's level. A path names its atlas.
    static constexpr char FALLBACK_BG[] = "Icons.Icon_XP";

    static void Describe(ComponentType<PlayerLevelSymbol>& type);

    void SetXpLevel(int level);

    Ref<LabelWidget> levelLabel;
    Ref<UIImageWithPathSymbol> Background;
};

// A plain Component, so IsSymbolDefFriendly is false for it.
class StarLevelsSymbol : public Component {
public:
    static void Describe(ComponentType<StarLevelsSymbol>& type);

    void Set(int stars, int max);

    // Both are shown from the front, so their order decides which stars appear first.
    std::vector<Ref<Node>> Stars, EmptyStars;
};

}  // namespace bramble
