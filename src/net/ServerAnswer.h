/*
 * Completes the type that ServerCommand merely declares, for the sources that fill or read an
 * answer.
 */
#pragma once

#include <vector>

#include "net/Gateway.pb.h"
#include "net/ServerCommand.h"
#include "proto/messages/BaseResp.pb.h"

namespace bramble {

struct ServerCommand::Answer {
    BaseResp envelope;
    GatewayStatus gatewayStatus = GatewayStatus::GW_OK;
    std::vector<SystemMessageTO> messages;
};

}  // namespace bramble
