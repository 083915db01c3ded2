#pragma once

#include "proto/messages/BaseReq.pb.h"

namespace bramble {

/// An envelope of that type, for a command to put its record in.
inline BaseReq RequestOf(ReqRepType type) {
    BaseReq request;
    request.type = type;
    return request;
}

}  // namespace bramble
