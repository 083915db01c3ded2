#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace bramble {

class ContestHelper;
class GameConfig;
class Texture;
class UserProfile;
class WorldSprite;
struct ContestResultTO;

/// Which contests get a marker. Of those at one spot it is the one that started last or, when none has, that starts
/// first.
struct MapContests {
    static std::vector<ContestHelper*> Shown(const GameConfig& content, UserProfile& profile);
    /// Whether `other` hides `contest`.
    static bool DoContestsOverlap(const ContestHelper& contest, const ContestHelper& other);
    static bool DoContestLocationsOverlap(const ContestHelper& contest, const ContestHelper& other);
    static bool DoContestDurationsOverlap(const ContestHelper& contest, const ContestHelper& other);
};

/// A contest on the map, under the winning clan's flag once it is decided.
class MapContestNodeView : public Component {
public:
    static void Describe(ComponentType<MapContestNodeView>& type);

    static MapContestNodeView* Create();
    void SetupForContest(ContestHelper& contest, Node& parent);
    /// Hides the sprite's node when its collection has no such name.
    static void SetSprite(const Ref<WorldSprite>& sprite, const std::string& name);

    Ref<WorldSprite> IconSprite, BgSprite, TimeSprite;
    Ref<Node> FlagHolder;
    Ref<WorldSprite> FlagPlaceholder;

protected:
    void WhenDestroyed() override;

private:
    const ContestResultTO* Result() const;
    void RaiseFlag(const ContestResultTO& result);
    void OnPointerTap();
    void OnFlagMouseDown();

    std::shared_ptr<Texture> GeneratedFlag;
    std::shared_ptr<ContestHelper> helper;
};

}  // namespace bramble
