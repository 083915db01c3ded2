/*
 * Copies the settings that the transport needs into its own configuration type.
 */
#include "net/SocketConfiguration.h"

#include "net/transport/NetworkConfiguration.h"

namespace bramble {

void SocketConfiguration::CopyTo(NetworkConfiguration& transport) const {
    transport.host = host;
    transport.useSsl = useSsl;
    // With the default settings this is 443; without SSL it would be 8000.
    transport.port = PortInUse();
    transport.useCompression = useCompression;
    transport.connectionTimeout = connectionTimeout;
    // The response limit comes from `rpcTimeout`, not from `commandTimeout`.
    transport.responseTimeout = rpcTimeout;
    transport.retryCount = retryCount;
    transport.keepAliveTimer = keepAliveTimer;
    transport.retryWaitTime = retryWaitTime;
}

}  // namespace bramble
