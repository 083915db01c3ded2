/*
 * Writes and reads the frames exchanged with the gateway: a body length, a header length, the
 * header and the payload, with both lengths in big-endian order. On receipt, `BodyLength` checks
 * the first field before the body is read, and `Split` then checks the second against the bytes
 * that came. `DecodeResponse` parses the header and leaves the payload as bytes for the command to
 * parse.
 */
#include "net/transport/Frame.h"

#include "foundation/Compression.h"
#include "net/Externalizer.h"
#include "net/transport/NetworkErrors.h"

namespace bramble {

std::string NetworkUtils::intToByteArray(std::int32_t value) {
    // Shifted as unsigned, so that negative values are well defined. The value 258 becomes the
    // bytes 0, 0, 1, 2.
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
            static_cast<char>(bits)};
}

std::int32_t NetworkUtils::byteArrayToInt(std::string_view bytes) {
    std::uint32_t bits = 0;
    // Without the cast, a byte of 0x80 or more could be sign-extended and overwrite the higher
    // bits.
    for (const char byte : bytes) bits = bits << 8 | static_cast<unsigned char>(byte);
    return static_cast<std::int32_t>(bits);
}

std::string Frame::Build(std::string_view header, std::string_view payload) {
    // Counts the header length field but not the body length field itself. A header of 10 bytes
    // and a payload of 20 give 4 + 10 + 20 = 34, in a frame of 38 bytes.
    const std::size_t bodyLength = FRAME_LENGTH_SIZE + header.size() + payload.size();
    std::string frame = NetworkUtils::intToByteArray(static_cast<std::int32_t>(bodyLength));
    frame.reserve(FRAME_LENGTH_SIZE + bodyLength);
    frame += NetworkUtils::intToByteArray(static_cast<std::int32_t>(header.size()));
    frame += header;
    frame += payload;
    return frame;
}

std::size_t Frame::BodyLength(std::string_view lengthField) {
    const std::int32_t length = NetworkUtils::byteArrayToInt(lengthField);
    // The lower bound rejects negative lengths as well as bodies too short for a header length.
    // The upper one limits how much the peer can make the client read.
    if (length < static_cast<std::int32_t>(FRAME_LENGTH_SIZE) || length > kMaxBodyLength) {
        throw ReceiveMsgException("Frame length out of range: " + std::to_string(length));
    }
    return static_cast<std::size_t>(length);
}

Frame::Parts Frame::Split(std::string_view body) {
    if (body.size() < FRAME_LENGTH_SIZE) throw ReceiveMsgException("Frame has no header length");
    const std::int32_t headerLength = NetworkUtils::byteArrayToInt(body.substr(0, FRAME_LENGTH_SIZE));
    body.remove_prefix(FRAME_LENGTH_SIZE);
    // The sign is tested first, because a negative length would turn into a huge one in the cast.
    // A length equal to the rest of the body is valid and leaves an empty payload.
    if (headerLength < 0 || static_cast<std::size_t>(headerLength) > body.size()) {
        throw ReceiveMsgException("Header length out of range: " + std::to_string(headerLength));
    }
    const auto headerEnd = static_cast<std::size_t>(headerLength);
    // Both parts are views into `body`, so its buffer must outlive them.
    return {body.substr(0, headerEnd), body.substr(headerEnd)};
}

NetworkResponse Frame::DecodeResponse(std::string_view body, const Externalizer& headerExternalizer) {
    const Parts parts = Split(body);
    NetworkResponse response{headerExternalizer.Parse<ServerClientMessageHeader>(parts.header), {}};
    // Needs the parsed header, whose flag tells whether the payload is compressed. Either way the
    // response gets its own copy and no longer depends on `body`.
    response.payload = response.header.compressed ? Compression::Decompress(parts.payload) : std::string(parts.payload);
    return response;
}

ClientServerMessageHeader Frame::PingHeader() {
    ClientServerMessageHeader header;
    header.service = "ping";
    header.tokenid = "ping";
    return header;
}

}  // namespace bramble
