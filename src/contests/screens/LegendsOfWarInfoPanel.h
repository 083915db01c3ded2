#pragma once

#include "platform/scene/ComponentType.h"
#include "ui/UiFwd.h"

namespace bramble {

/// The clan's place and points in the running war tournament, for the HUD.
class LegendsOfWarInfoPanel : public Component {
public:
    static void Describe(ComponentType<LegendsOfWarInfoPanel>& type);
    static bool IsLegendsOfWar();

protected:
    void FrameStep() override;

private:
    void Set(const std::string& position, const std::string& points = {});

    Ref<LabelWidget> PositionLabel, WarPointsLabel;
    Ref<Node> WarPointsEmblem;
};

}  // namespace bramble
