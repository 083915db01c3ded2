/*
 * Splits transport failures in two: those under NetworkIOException may be cured by sending again,
 * while DisconnectException derives straight from runtime_error, so a handler for
 * NetworkIOException does not catch it.
 */
#pragma once

#include <stdexcept>

namespace bramble {

/// A failure that sending the call again may cure.
struct NetworkIOException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct NotConnectedException : NetworkIOException {
    using NetworkIOException::NetworkIOException;
};

struct ReceiveMsgException : NetworkIOException {
    using NetworkIOException::NetworkIOException;
};

struct SendMsgException : NetworkIOException {
    using NetworkIOException::NetworkIOException;
};

struct DisconnectException : std::runtime_error {
    DisconnectException() : std::runtime_error("The stream ended in the middle of a frame") {}
};

}  // namespace bramble
