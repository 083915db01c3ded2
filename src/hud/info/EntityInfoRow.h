#pragma once

#include "hud/info/EntityInfoItem.h"
#include "ui/UiFwd.h"

namespace bramble {

class ClanFlagSymbol;

/// One line of an info panel: a statistic, what a variation or perk adds to it, and the clan's bonus.
class EntityInfoRow : public Component {
public:
    static void Describe(ComponentType<EntityInfoRow>& type);
    static EntityInfoRow* Create(Node& parent, const EntityParameters* parameters, const EntityInfoItem& finalItem,
                                 const EntityInfoItem* baseItem);
    /// "+4.4", "+12", "-3".
    static std::string FormatPerkAmount(float extra);

    void SetItem(const EntityParameters* parameters, const EntityInfoItem& finalItem, const EntityInfoItem* baseItem);

    Ref<LabelWidget> NameLabel, ValueLabel, PerkInfo;
    Ref<UIImageWithPathSymbol> Image;
    Ref<ClanFlagSymbol> ClanFlag;

private:
    void ShowPerk(const EntityInfoItem& item, bool hasBase);
};

}  // namespace bramble
