#pragma once

#include <string>

namespace bramble {

class INetworkLoggable;

/// The settings of the default transport. Times are in milliseconds.
struct NetworkConfiguration {
    bool useSsl = true;
    bool useCompression = true;
    std::string host = "gateway.dev.bramble.example";
    int port = 443;
    INetworkLoggable* logger = nullptr;
    int connectionTimeout = 15000;
    int responseTimeout = 25000;
    /// Connection attempts after the first.
    int retryCount = 3;
    /// Silence before a ping; 0 or less for no pings.
    int keepAliveTimer = 10000;
    /// The pause before every reconnect but the first.
    int retryWaitTime = 2000;
    /// How far the clock may step back before the connection is restarted.
    int timeTravelTolerance = 500;
};

}  // namespace bramble
