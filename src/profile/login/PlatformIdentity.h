#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/Presenter.h"

// The identity services of a phone. As they stand they know nobody, which is the truth on a desktop; a port or a test
// installs its own with InstallPresenter. Callbacks must come on the main thread.
namespace bramble {

struct PlatformUser {
    std::string id;
    std::string userName;
};

class GooglePlayPlatform {
public:
    static GooglePlayPlatform& Get() { return Presenter<GooglePlayPlatform>(); }
    virtual ~GooglePlayPlatform() = default;

    virtual bool IsAuthenticated() const { return LocalUser().has_value(); }
    virtual std::optional<PlatformUser> LocalUser() const { return std::nullopt; }
    /// May show the platform's own sign-in screens.
    virtual void Authenticate(std::function<void(bool signedIn, const std::string& error)> done) {
        done(false, "There is no sign-in on this device");
    }
    virtual void SignOut() {}
};

class GameCenterPlatform {
public:
    static GameCenterPlatform& Get() { return Presenter<GameCenterPlatform>(); }
    virtual ~GameCenterPlatform() = default;

    virtual std::optional<PlatformUser> LocalUser() const { return std::nullopt; }
    /// The callback may come late, twice or never.
    virtual void Authenticate(std::function<void(bool signedIn)> done) { done(false); }
};

/// A copy of the identity token that the platform keeps, so that it survives a reinstall.
class OrvelBackup {
public:
    virtual ~OrvelBackup() = default;
    virtual std::optional<std::string> getOrvel() { return std::nullopt; }
    virtual void setOrvel(const std::string& /*token*/) {}
};

}  // namespace bramble
