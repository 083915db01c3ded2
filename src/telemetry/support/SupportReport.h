#pragma once

#include <array>
#include <string>

namespace bramble {

/// A player's report to customer support: a record with the whole log for the collector, and a pre-filled mail.
struct SupportReport {
    enum Reason { COMMENT, PAYMENT, CONN, OTHER };
    /// The text key of each reason.
    static constexpr std::array reasons{"comment_feedback", "payment_feedback", "connection_feedback",
                                        "other_feedback"};

    static void SendReport(Reason selection);
    /// The collector's record alone.
    static void SendLogstashReport();

    static std::string GetFooter(const std::string& identifier);
    static std::string GetErrorCodes();
};

}  // namespace bramble
