#pragma once

#include <optional>
#include <vector>

#include "platform/scene/Component.h"

namespace bramble {

/// A row of earned and empty stars, in the UI or on the map.
class StarsEarnedViewComp : public Component {
public:
    static void Describe(ComponentType<StarsEarnedViewComp>& type);

    /// Given a place in the shown world, a new star flies in from there.
    void SetStars(int starsEarned, std::optional<Vector3> lastBuildingDestroyPos = std::nullopt);

    std::vector<Ref<Node>> starsGOs, emptyStarsGOs;

protected:
    void Start() override;

private:
    void FlyIn(Node& star, Vector3 from, Vector3 to);

    std::vector<Vector3> starEndPoints;
};

}  // namespace bramble
