#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bramble {

class GameWorld;
struct VillageTO;

struct PlacedEntity {
    int x = 0;
    int y = 0;
    /// Of the building template.
    std::string id{};
    /// The instance name, by which macros find it.
    std::string trigger{};
    /// The onboarding flag that its destruction raises.
    std::string flag{};
    /// One that contains "offense" also puts it on the attacking side.
    std::string macros{};
    std::string variationId{};

    bool operator==(const PlacedEntity&) const = default;
};

/// A hand-made layout, on which campaign battles are fought.
class Village {
public:
    Village() = default;
    explicit Village(const VillageTO& to);
    /// Takes the buildings of both sides.
    Village(std::string villageName, const GameWorld& world);

    /// Logs what is wrong with a text that gives none.
    static std::optional<Village> FromJson(std::string_view text);
    std::string ToJson() const;

    void PopulateWorld(GameWorld& world) const;

    std::string name;
    std::vector<PlacedEntity> entities;
};

/// Null when there is no such village. The village lasts only for the call.
using VillageCallback = std::function<void(const Village*)>;

}  // namespace bramble
