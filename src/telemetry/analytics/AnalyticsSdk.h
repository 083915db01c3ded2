#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bramble {

/// What the game needs of an analytics service.
class AnalyticsSdk {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    struct Account {
        int applicationId = 0;
        /// A secret: never logged or stored.
        std::string applicationKey;
        std::string applicationVersion;
        std::string userId;
    };

    virtual ~AnalyticsSdk() = default;
    virtual void Initialise(const Account& account) = 0;
    virtual void SwitchUser(const std::string& userId) = 0;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual void NamedEvent(const std::string& name, const Attributes& attributes) = 0;
    virtual void Purchase(const std::string& item, const std::string& currency, int cost, int quantity) = 0;
    virtual void Grant(const std::string& currency, double amount) = 0;
    virtual void UpdateUser(const Attributes& properties) = 0;
    /// Hands over everything reported so far, and stores what could not be.
    virtual void Send() = 0;
};

}  // namespace bramble
