/*
 * Builds one row of the statistics grid: a name, a value with its change against the base, and a
 * clan bonus where one applies. Create adds the row and SetItem fills it, moving the value aside
 * for an icon before ShowPerk runs. That order matters, because ShowPerk measures the room for the
 * value from the label's final position.
 */
#include "hud/info/EntityInfoRow.h"

#include "app/GameManager.h"
#include "army/perks/UserPerks.h"
#include "clans/Clan.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "config/GameConfig.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr float gapAfterValueIcon = 5;
constexpr float gapBeforeBonus = 6;

// A village that is being visited shows its owner's perks.
const UserProfile* ProfileOnShow() {
    const WorldView* view = WorldView::current();
    const GameWorld* world = view ? view->world() : nullptr;
    // Without a view, a world or an owner's profile, the player's own profile is used.
    return world && world->ownersProfile ? world->ownersProfile.get() : GameManager::profile();
}

std::optional<float> ClanBonus(const EntityInfoItem& item, const UserProfile& profile) {
    if (!item.perk || !GameManager::gameConfig()->FeatureEnabled(FeatureFlags::ShowPerkInfo)) return std::nullopt;
    float factor = profile.Perks().GetPerkValue(*item.perk, 1);
    // A factor of 1 means no effect, and anything within 0.01 of it, such as 1.005, counts as no
    // bonus.
    if (std::abs(factor - 1) <= 0.01f) return std::nullopt;
    // Armour scales the damage taken, which is as good as that much more health.
    if (item.perk == ClanPerkType::AttackArmour || item.perk == ClanPerkType::DefenceArmour) factor = 1 / factor;
    // The bonus is in the unit of the row. A value of 1000 with factor 1.1 gives +100; an armour
    // factor of 0.8 has been turned into 1.25 and gives +250.
    return item.Value * factor - item.Value;
}

}  // namespace

BRAMBLE_COMPONENT(EntityInfoRow);

void EntityInfoRow::Describe(ComponentType<EntityInfoRow>& type) {
    type.Field("NameLabel", &EntityInfoRow::NameLabel);
    type.Field("ValueLabel", &EntityInfoRow::ValueLabel);
    type.Field("PerkInfo", &EntityInfoRow::PerkInfo);
    type.Field("Image", &EntityInfoRow::Image);
    type.Field("ClanFlag", &EntityInfoRow::ClanFlag);
}

EntityInfoRow* EntityInfoRow::Create(Node& parent, const EntityParameters* parameters, const EntityInfoItem& finalItem,
                                     const EntityInfoItem* baseItem) {
    auto* row = UIUtils::AddChild<EntityInfoRow>(parent, "UI/EntityInfoRow");
    if (row) row->SetItem(parameters, finalItem, baseItem);
    return row;
}

std::string EntityInfoRow::FormatPerkAmount(float extra) {
    // Negative amounts bring their own minus sign, so only the plus is added. An amount of 4.5
    // keeps one decimal, while 250 is written without.
    return (extra > 0 ? "+" : "") + StringUtils::AddCommasToNumber(extra, std::abs(extra) < 10 ? 1 : 0);
}

void EntityInfoRow::SetItem(const EntityParameters* parameters, const EntityInfoItem& finalItem,
                            const EntityInfoItem* baseItem) {
    UIUtils::SetImage(Image, finalItem.ValueIcon);
    if (Image && ValueLabel && !finalItem.ValueIcon.empty()) {
        Node& value = ValueLabel->node();
        // The shift starts from the label's current position: x 40 with an icon 20 wide gives 65.
        // A second SetItem on the same row would shift it again, so each row is filled once,
        // straight after Create adds it.
        value.SetLocalX(value.LocalPosition().x + static_cast<float>(Image->Width) + gapAfterValueIcon);
    }
    UIUtils::SetText(NameLabel, finalItem.GetLocalName(parameters) + ":");
    UIUtils::SetText(ValueLabel, finalItem.GetLocalisedValueDiffString(baseItem));
    if (ClanFlag || PerkInfo) ShowPerk(finalItem, baseItem != nullptr);
}

void EntityInfoRow::ShowPerk(const EntityInfoItem& item, bool hasBase) {
    const UserProfile* profile = ProfileOnShow();
    // A bonus needs a base row, so a statistic that the plain template lacks shows none.
    const std::optional<float> bonus = hasBase && profile ? ClanBonus(item, *profile) : std::nullopt;
    // Both widgets are switched before the early return, so a row without a bonus hides them.
    UIUtils::SetActiveIfExists(PerkInfo, bonus.has_value());
    UIUtils::SetActiveIfExists(ClanFlag, bonus.has_value());
    if (!bonus) return;
    UIUtils::SetText(PerkInfo, FormatPerkAmount(*bonus));
    if (ClanFlag) ClanFlag->SetClan(profile->clan);
    // The value gives up the room that the bonus takes at the end of the row.
    if (ValueLabel && PerkInfo) {
        // The amount's position is taken as its right edge, so its text must be set before it is
        // measured. At x 300 and 40 wide, the bonus starts at 254 with the gap; a value label at
        // 100 then has 154 left.
        const float bonusStart = PerkInfo->node().LocalPosition().x - PerkInfo->PrintedSize().x - gapBeforeBonus;
        const float room = std::max(bonusStart - ValueLabel->node().LocalPosition().x, 0.0f);
        // A line width of 0 is treated as no limit yet. An existing limit can only get tighter:
        // with 154 of room, 200 becomes 154 and 120 stays.
        ValueLabel->lineWidth = ValueLabel->lineWidth > 0 ? std::min(ValueLabel->lineWidth, room) : room;
        ValueLabel->shrinkToFit = true;
    }
}

}  // namespace bramble
