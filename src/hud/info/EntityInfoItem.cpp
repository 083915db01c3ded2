/*
 * Builds single statistic rows and turns their values into display text. GetNumberString writes a
 * number or a time, GetValueString prefers the row's fixed text over it, and GetLocalisedValue
 * wraps the result if a key is set. The member diff string combines these with a colour to show a
 * change against a base row.
 */
#include "hud/info/EntityInfoItem.h"

#include "config/EntityVariationTemplateWrapper.h"
#include "config/Lang.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/DateUtils.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "world/parameters/EntityParameters.h"

namespace bramble {

EntityInfoItem EntityInfoItem::Create(std::string name, float value) {
    EntityInfoItem item;
    item.Name = std::move(name);
    item.Value = value;
    return item;
}

EntityInfoItem EntityInfoItem::CreateString(std::string name, std::string value) {
    // The number stays 0 and the text is shown in its place. An empty text counts as none, so such
    // a row would show the number 0.
    EntityInfoItem item = Create(std::move(name), 0);
    item.ValueString = std::move(value);
    return item;
}

EntityInfoItem& EntityInfoItem::SetResourceIcon(ResourceTypes resource) {
    SetValueIcon("Bramble Overlays." + ResourceTypesUtil::GetIconName(resource));
    return SetIcon("Bramble Atlas V00.Icon_UpgradeCost");
}

void EntityInfoItem::CopyTo(EntityInfoItem& target) const {
    target.Name = Name;
    target.Icon = Icon;
    target.ValueIcon = ValueIcon;
    target.localized = localized;
    target.Value = Value;
    target.ValueString = ValueString;
    target.ValueLocalisation = ValueLocalisation;
    target.Priority = Priority;
    target.DiffMode = DiffMode;
}

std::string EntityInfoItem::GetLocalName(const EntityParameters* parameters) const {
    if (localized) return Name;
    if (parameters) {
        const std::string& type = parameters->variation ? parameters->variation->type() : parameters->Type();
        // A row "Speed" for type "Cart" first looks up "Speed_Cart"; the empty default lets a
        // missing text fall through to plain "Speed". With a variation, its type is used and the
        // entity's own type is not tried.
        if (std::string special = Lang::GetString(Name + "_" + type, std::string()); !special.empty()) return special;
    }
    return Lang::GetString(Name);
}

std::string EntityInfoItem::GetNumberString(float number) const {
    // Fractions of a second are dropped before formatting, and this form wins if both time flags
    // are set.
    if (isTimeValue) return DateUtils::CreateFriendlyTimeSpanString(TimeSpan::FromSeconds(TruncateToInt(number)));
    if (isTimeSecondsValue) return Lang::GetString("TimeSecs", {{"secs", NumberFormat::General(number)}});
    return GetFriendlyNumberString(number);
}

std::string EntityInfoItem::GetValueString() const {
    return GetLocalisedValue(ValueString.empty() ? GetNumberString(Value) : ValueString);
}

std::string EntityInfoItem::GetLocalisedValue(const std::string& text) const {
    return ValueLocalisation.empty() ? text : Lang::GetString(ValueLocalisation, {{"value", text}});
}

std::string EntityInfoItem::GetLocalisedValueDiffString(const EntityInfoItem* baseItem) const {
    const float base = baseItem ? baseItem->Value : 0;
    const float change = Value - base;
    // Fixed texts cannot be subtracted, so they are shown whole, as is a value that does not
    // differ.
    if (!ValueString.empty() || change == 0) return GetValueString();

    // The comparison flips the sense when lower is better: a change of -5 then gives false !=
    // true, an improvement. The flag comes from the base row, so without one a rise counts as
    // good.
    const bool improves = (change > 0) != (baseItem && baseItem->LowerIsBetter);
    const std::string color = improves ? PositiveColorString : NegativeColorString;
    const std::string amount = GetNumberString(std::abs(change));
    // From base 0 to 20 only a coloured 20 is written. From 100 to 120 the line below gives 100
    // and then a coloured +20.
    if (base == 0) return GetLocalisedValue(color + amount);
    return GetLocalisedValue(GetNumberString(base) + " " + color + (change > 0 ? "+" : "-") + amount);
}

std::string EntityInfoItem::GetLocalisedValueDiffString(float current, float next) {
    const float change = next - current;
    if (change == 0) return GetFriendlyNumberString(current);
    // The separator carries the sign, hence the absolute amount: 120 to 100 reads "120 - 20".
    return GetFriendlyNumberString(current) + (change > 0 ? " + " : " - ") + GetFriendlyNumberString(std::abs(change));
}

std::string EntityInfoItem::GetFriendlyNumberString(float number) { return StringUtils::AddCommasToNumber(number, 1); }

std::string EntityInfoPair::ToString() const {
    return (Lower ? Lower->ToString() : "") + " vs " + (Higher ? Higher->ToString() : "");
}

}  // namespace bramble
