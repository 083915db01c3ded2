#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bramble {

class Routine;
struct ReqAllInOneLogin;
enum class LookupKeyType : std::int32_t;

/// One source of identity that the login can present to the server. Always held by shared_ptr.
class LoginStrategy : public std::enable_shared_from_this<LoginStrategy> {
public:
    using Action = std::function<void()>;
    using List = std::vector<std::shared_ptr<LoginStrategy>>;

    /// The strategies that take part on this device, in the order they are asked.
    static List CreateEnabled();
    /// The platform service that a player who is not signed in can be invited to, or null.
    static LoginStrategy* FindInvitable();

    virtual ~LoginStrategy() = default;

    virtual bool isEnabled() const = 0;
    virtual bool hasInteractiveLogin() const = 0;
    virtual LookupKeyType getLookupKeyType() const = 0;
    virtual std::optional<std::string> getLoggedInName() const = 0;
    virtual std::optional<std::string> getLoggedInKey() const = 0;
    virtual bool isLoggedIn() const { return getLoggedInKey().has_value(); }
    virtual void OnAdded() {}
    // Each of these calls exactly one of its actions, now or later.
    virtual void StartSilentLogin(Action onSuccess, Action onFailure);
    virtual void StartPromptedLogin(Action onSuccess, Action onFailure);
    virtual void addToLoginRequest(ReqAllInOneLogin& request) const = 0;
    virtual void Logout(const Action& onDone) { onDone(); }

    std::string ClassName() const;
};

/// The game's own identity service, whose token the device stores.
class OrvelLoginStrategy : public LoginStrategy {
public:
    /// Without a token it presents the stored one.
    explicit OrvelLoginStrategy(std::string orvel = {}) : orvel(std::move(orvel)) {}

    bool isEnabled() const override { return true; }
    bool hasInteractiveLogin() const override { return false; }
    LookupKeyType getLookupKeyType() const override;
    std::optional<std::string> getLoggedInName() const override { return std::nullopt; }
    std::optional<std::string> getLoggedInKey() const override;
    void addToLoginRequest(ReqAllInOneLogin& request) const override;

private:
    std::string orvel;
};

class GooglePlayLoginStrategy : public LoginStrategy {
public:
    /// Also makes it the game manager's `googlePlayLogin`, enabled or not.
    static std::shared_ptr<GooglePlayLoginStrategy> Create();

    bool isEnabled() const override;
    bool hasInteractiveLogin() const override { return true; }
    LookupKeyType getLookupKeyType() const override;
    std::optional<std::string> getLoggedInName() const override;
    std::optional<std::string> getLoggedInKey() const override;
    bool isLoggedIn() const override;
    void StartPromptedLogin(Action onSuccess, Action onFailure) override;
    void addToLoginRequest(ReqAllInOneLogin& request) const override;
    void Logout(const Action& onDone) override;
};

/// Takes no part on the platforms that this client runs on.
class GameCenterLoginStrategy : public LoginStrategy {
public:
    bool isEnabled() const override { return false; }
    bool hasInteractiveLogin() const override { return false; }
    LookupKeyType getLookupKeyType() const override;
    std::optional<std::string> getLoggedInName() const override;
    std::optional<std::string> getLoggedInKey() const override;
    void OnAdded() override;
    void StartSilentLogin(Action onSuccess, Action onFailure) override;
    void StartPromptedLogin(Action onSuccess, Action onFailure) override;
    void addToLoginRequest(ReqAllInOneLogin& request) const override;

private:
    struct SignIn;
    static Routine LoginSequenceWithTimeout(std::shared_ptr<SignIn> signIn, int seconds);

    bool hasSucceeded = false;
};

}  // namespace bramble
