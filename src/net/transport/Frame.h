#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/Gateway.pb.h"

namespace bramble {

class Externalizer;

/// One received message, with its payload already decompressed.
struct NetworkResponse {
    ServerClientMessageHeader header;
    std::string payload;
};

/// Lengths travel as four bytes, the most significant first.
namespace NetworkUtils {
std::string intToByteArray(std::int32_t value);
std::int32_t byteArrayToInt(std::string_view bytes);
}  // namespace NetworkUtils

/// A frame is [length of the rest][length of the header][header][payload], in both directions. Its "body" is all that
/// follows the first length.
namespace Frame {

inline constexpr std::size_t FRAME_LENGTH_SIZE = 4;
/// Far above a sync answer that carries the whole content, and far below what would starve a phone.
inline constexpr std::int32_t kMaxBodyLength = 32 * 1024 * 1024;

struct Parts {
    std::string_view header;
    std::string_view payload;
};

std::string Build(std::string_view header, std::string_view payload);
/// Reads the first length. Throws when no frame can be that long or that short.
std::size_t BodyLength(std::string_view lengthField);
/// Throws when the header does not fit the body.
Parts Split(std::string_view body);
/// Throws when the header or the compression is damaged.
NetworkResponse DecodeResponse(std::string_view body, const Externalizer& headerExternalizer);
ClientServerMessageHeader PingHeader();

}  // namespace Frame
}  // namespace bramble
