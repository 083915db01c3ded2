#pragma once

#include <functional>

namespace bramble {

class ContestHelper;

/// The panels that the way into and out of a battle opens. Plain dialogs and the cover are `AppPresenter`'s.
class BattlePresenter {
public:
    using Action = std::function<void()>;

    virtual ~BattlePresenter() = default;

    /// Tells how long the shield would still last. Any choice but going ahead only closes the panel.
    virtual void ConfirmLosingShield(Action /*onConfirmed*/) {}

    /// Offers to fill the army up. Either action may be empty.
    virtual void ShowTopUpTroops(Action /*onProceed*/, Action /*onCancelled*/) {}

    virtual void ShowContestIntro(ContestHelper&) {}
};

}  // namespace bramble
