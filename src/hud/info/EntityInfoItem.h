#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "economy/ResourceTypes.h"

namespace bramble {

class EntityParameters;
enum class ClanPerkType : std::int32_t;

/// When a comparison reports a row: if the values differ, always (unless it is strict), or never.
enum class EntityInfoDiffMode { Auto, Forced, Disabled };

/// One statistic of a building or troop, and the ways of writing it. Rows are matched by `Name`.
class EntityInfoItem {
public:
    static constexpr char PositiveColorString[] = "[229922]";
    static constexpr char NegativeColorString[] = "[990000]";
    static constexpr char kDefaultIcon[] = "Bramble Atlas V00.Icon_UpgradeAvailable";

    static EntityInfoItem Create(std::string name, float value);
    static EntityInfoItem CreateString(std::string name, std::string value);

    EntityInfoItem& SetValueLocal(std::string key) { return Set(ValueLocalisation, std::move(key)); }
    EntityInfoItem& SetIcon(std::string path) { return Set(Icon, std::move(path)); }
    EntityInfoItem& SetValueIcon(std::string path) { return Set(ValueIcon, std::move(path)); }
    EntityInfoItem& SetResourceIcon(ResourceTypes resource);
    EntityInfoItem& PreLocalised() { return Set(localized, true); }
    EntityInfoItem& ForcedDiff() { return Set(DiffMode, EntityInfoDiffMode::Forced); }
    EntityInfoItem& DisableDiff() { return Set(DiffMode, EntityInfoDiffMode::Disabled); }
    EntityInfoItem& SetAsTimeValue() { return Set(isTimeValue, true); }
    EntityInfoItem& SetAsTimeSecondsValue() { return Set(isTimeSecondsValue, true); }
    EntityInfoItem& SetLowerIsBetter() { return Set(LowerIsBetter, true); }
    EntityInfoItem& SetPriority(int priority) { return Set(Priority, priority); }
    EntityInfoItem& SetClanPerk(ClanPerkType type) { return Set(perk, type); }
    EntityInfoItem& SetValidForHero(bool valid) { return Set(isValidForHero, valid); }
    /// Gives `target` this row's name, icons, value and texts, its priority and how it is compared. Whether the value
    /// is a time, which way is better, the clan perk and whether heroes show it stay as `target` had them. A plain copy
    /// of a row keeps everything: the lists, pairs and ranges hold rows by copy, and must read as the rows they hold.
    void CopyTo(EntityInfoItem& target) const;
    std::optional<ClanPerkType> GetPerk() const { return perk; }
    bool IsValidForHeroes() const { return isValidForHero; }

    /// A type or a variation can rename a row with the text `Name` + "_" + its type.
    std::string GetLocalName(const EntityParameters* parameters = nullptr) const;
    std::string GetNumberString(float number) const;
    std::string GetValueString() const;
    std::string GetLocalisedValue(const std::string& text) const;
    /// The base value and, in colour, what this row adds to it.
    std::string GetLocalisedValueDiffString(const EntityInfoItem* baseItem) const;
    /// "100 + 20".
    static std::string GetLocalisedValueDiffString(float current, float next);
    static std::string GetFriendlyNumberString(float number);

    bool Equals(const EntityInfoItem& other) const { return Value == other.Value && ValueString == other.ValueString; }
    std::string ToString() const { return "[" + Name + "=" + ValueString + "]"; }

    std::string Icon = kDefaultIcon;
    std::string ValueIcon;
    /// A text key, unless `localized`.
    std::string Name;
    bool localized = false;
    float Value = 0;
    /// Shown instead of the number.
    std::string ValueString;
    /// The key of a text that wraps the value as [value].
    std::string ValueLocalisation;
    bool LowerIsBetter = false;
    /// The highest wins where only one difference can be shown.
    int Priority = 0;
    EntityInfoDiffMode DiffMode = EntityInfoDiffMode::Auto;
    bool isTimeValue = false;
    bool isTimeSecondsValue = false;
    std::optional<ClanPerkType> perk;
    bool isValidForHero = true;

private:
    template <class Field, class Given>
    EntityInfoItem& Set(Field& field, Given value) {
        field = std::move(value);
        return *this;
    }
};

using EntityInfoList = std::vector<EntityInfoItem>;

struct EntityInfoPair {
    bool BothExists() const { return Lower && Higher; }
    std::string ToString() const;

    std::optional<EntityInfoItem> Lower, Higher;
};

struct EntityInfoDiffRange {
    std::optional<EntityInfoItem> Current, Next, Max;
};

}  // namespace bramble
