#pragma once

#include <string>

namespace bramble {

struct NetworkConfiguration;

// The "socket" object of the environment configuration. Times are in milliseconds.
struct SocketConfiguration {
    void CopyTo(NetworkConfiguration& transport) const;
    int PortInUse() const { return useSsl ? sslport : port; }

    bool useSsl = true;
    bool useCompression = true;
    std::string host = "gateway.bramble.example";
    int port = 8000;
    int sslport = 443;
    // 1 selects JSON, any other value Protocol Buffers.
    int externalizerType = 2;
    int connectionTimeout = 20000;
    int retryCount = 3;
    int keepAliveTimer = 10000;
    int retryWaitTime = 2000;
    int commandTimeout = 12000;
    int auditCommandTimeout = 45000;
    int autoRetryInterval = 400;
    int rpcTimeout = 10000;
    bool connStatsEnabled = false;
    int statsLogInterval = 5;
};

}  // namespace bramble
