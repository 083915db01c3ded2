/*
 * Declares an analytics service that keeps its reports as serialized lines in memory and writes
 * them to a local file when told to send.
 */
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>

#include "foundation/JsonWrapper.h"
#include "telemetry/analytics/AnalyticsSdk.h"

namespace bramble {

/// The desktop's analytics service: JSON lines in the data folder. Nothing leaves the machine.
class AnalyticsFile : public AnalyticsSdk {
public:
    static std::filesystem::path Path();

    void Initialise(const Account& account) override;
    void SwitchUser(const std::string& userId) override;
    void StartSession() override;
    void EndSession() override;
    void NamedEvent(const std::string& name, const Attributes& attributes) override;
    void Purchase(const std::string& item, const std::string& currency, int cost, int quantity) override;
    void Grant(const std::string& currency, double amount) override;
    void UpdateUser(const Attributes& properties) override;
    void Send() override;

private:
    // The fields must be a JSON object. They are merged over "type" and "time", so they should not
    // use those names.
    void Record(const char* type, const Json& fields);

    // Finished JSON lines without their line breaks, oldest first. They stay here until a write
    // succeeds.
    std::deque<std::string> unsent;
};

}  // namespace bramble
