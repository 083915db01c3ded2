#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace bramble {

struct PlayerStateTO;
enum class LoginBy : std::int32_t;

/// What the login needs from the screen, beyond the loading panel and the dialogs of AppPresenter.
class LoginPresenter {
public:
    struct VillageChoice {
        LoginBy loginBy;
        /// Valid during the call only.
        const PlayerStateTO* playerState;
    };

    virtual ~LoginPresenter() = default;

    // Loaded one a frame while the login request is under way.
    virtual void InitializeSound() {}
    virtual void PreloadWorldSprites() {}
    virtual void PreloadVillageSounds() {}

    /// The player's identities belong to several accounts. Closes its panel before it calls `onSelected`.
    virtual void ShowVillageChoice(const std::vector<VillageChoice>&, std::function<void(LoginBy)> /*onSelected*/) {}

    /// Calls `onDone` once a new player has consented, and at once for any other.
    virtual void OfferConsent(std::function<void()> onDone) { onDone(); }
};

}  // namespace bramble
