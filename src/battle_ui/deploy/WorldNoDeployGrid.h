#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/Component.h"

namespace bramble {

class DeployabilityMap;
class TileMap;

/// Outlines in red the ground on which troops may not be dropped.
class WorldNoDeployGrid : public Component {
public:
    static constexpr std::string_view SpriteSide = "NoDeployLine";
    static constexpr std::string_view SpriteSideOpen = "NoDeployOutward";
    static constexpr std::string_view SpriteSideClosed = "NoDeployInward";

    struct Piece {
        std::string_view sprite;
        /// Degrees about the vertical axis.
        float rotation = 0;
        bool operator==(const Piece&) const = default;
    };

    /// Nothing for a tile that is open, or has no open tile around it.
    static std::optional<Piece> PieceAt(const DeployabilityMap& map, int x, int y);
    void HandleDeployMapGenerated(const TileMap& tilemap, const DeployabilityMap& map);

protected:
    void WhenCreated() override;
};

}  // namespace bramble
