#pragma once

#include <string>
#include <vector>
#include "foundation/EnumNames.h"
#include "ui/UiFwd.h"

namespace bramble {

class Atlas;

enum class UILayeringPad {
    Bottom = 2,
    Bottom2 = 3,
    Middle = 5,
    Middle2 = 7,
    Middle3 = 8,
    Top = 10,
    Top2 = 11,
    Text = 15
};
std::span<const EnumEntry<UILayeringPad>> EnumTable(UILayeringPad);

/// A node with a component of this kind keeps its own z.
class UILayeringImmune {
public:
    virtual ~UILayeringImmune() = default;
};
class UILayeringLawImmune : public Component, public UILayeringImmune {};
/// A mark that view assets may carry.
class UIZSortingFlag : public Component {};

/// Gives atlases and named layers ("pads") their z, and pads their widget depth. The shared law is the view asset
/// "UILayeringLaw"; without it the law lists nothing, so every z is 0 and depth alone decides.
class UILayeringLaw : public Component {
public:
    static constexpr float Z_Add = 2;
    static constexpr float Z_Multiplier = -1;
    static constexpr float Depth_Multiplier = 25;
    static constexpr char ResPath[] = "UILayeringLaw";

    static void Describe(ComponentType<UILayeringLaw>& type);
    static const UILayeringLaw& Shared();

    static float GetZOfIndex(int index);
    static int GetUIWidgetDepth(UILayeringPad layer);
    float GetZ(UILayeringPad layer) const;
    float GetZ(const Atlas& atlas) const;
    float GetZ(const Node& go) const;

    /// Back to front: atlas names, and "-" before the name of a pad.
    std::vector<std::string> AtlasNames;

private:
    std::optional<float> FindZ(const std::string& entry) const;
};

}  // namespace bramble
