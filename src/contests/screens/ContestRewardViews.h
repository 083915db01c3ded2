#pragma once

#include <functional>

#include "ui/UiFwd.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

class EntityUnlockedPopup;
struct ContestRewardTemplate;

/// The image stays as it was, with an error logged, when the reward has nothing to show.
void PopulateImageForReward(UIImageWithPathSymbol& image, const ContestRewardTemplate& reward);

/// Announces a reward as just won. Null, with an error logged, when there is no way to show it.
EntityUnlockedPopup* ShowRewardPopup(const ContestRewardTemplate& reward, std::function<void()> callback);

/// A prize on a tile, with what has become of it.
class ContestRewardDisplaySymbol : public SymbolDefinition {
public:
    enum class RewardState { Won, Lost, CanWin, AlreadyWon };

    static void Describe(ComponentType<ContestRewardDisplaySymbol>& type);
    virtual void SetReward(const ContestRewardTemplate* reward, RewardState state);

    Ref<Node> WonContainer, CanWinContainer, LostContainer, CompletedTick;
    Ref<LabelWidget> topLabel, bottomLabel;
    Ref<UIImageWithPathSymbol> Image;
    bool showTopLabel = true;
};

}  // namespace bramble
