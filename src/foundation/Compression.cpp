#include "foundation/Compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <memory>

namespace bramble {
namespace {

constexpr int kGzipWindow = 16 + MAX_WBITS;
constexpr int kMemoryLevel = 8;

using StreamCloser = std::unique_ptr<z_stream, int (*)(z_stream*)>;

std::string Pump(z_stream& stream, int (*codec)(z_stream*, int), int flush, std::string_view input, std::size_t limit) {
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, 16384> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = codec(&stream, flush);
        if (status != Z_OK && status != Z_STREAM_END) {
            throw CompressionError(std::string("Bad gzip data: ") + (stream.msg ? stream.msg : "it ends early"));
        }
        output.append(chunk.data(), chunk.size() - stream.avail_out);
        if (output.size() > limit) throw CompressionError("Gzip data unpacks to more than is allowed");
    }
    return output;
}

}  // namespace

std::string Compression::Decompress(std::string_view gzip, std::size_t maxOutput) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) throw CompressionError("Cannot start gzip");
    const StreamCloser closer(&stream, inflateEnd);
    return Pump(stream, inflate, Z_NO_FLUSH, gzip, maxOutput);
}

std::string Compression::Compress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw CompressionError("Cannot start gzip");
    }
    const StreamCloser closer(&stream, deflateEnd);
    return Pump(stream, deflate, Z_FINISH, bytes, kMaxOutput);
}

}  // namespace bramble
