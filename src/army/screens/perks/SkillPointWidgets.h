#pragma once

#include "ui/UiFwd.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

class UserSkillPoints;

/// The points that the player has left to spend.
class SkillPointsAvailableSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<SkillPointsAvailableSymbol>& type);

    void UpdateSkillPointsLabel();

protected:
    void WhenEnabled() override;

private:
    Ref<LabelWidget> SkillPointsLabel, CaptionLabel;
};

/// Over the skill-tree building of a visited village: all the points that its owner has earned.
class KamiTreeSkillPointsUI : public Component {
public:
    static void Describe(ComponentType<KamiTreeSkillPointsUI>& type);

    void SetSKillPoints(const UserSkillPoints& points);

private:
    Ref<LabelWidget> label;
};

}  // namespace bramble
