#include "proto/codec/WireWriter.h"

#include <algorithm>
#include <cstring>

namespace bramble {
namespace {

constexpr std::size_t kFirstBufferSize = 256;
constexpr std::size_t kHeaderAndVarintBytes = 2 * kMaxVarintBytes;

// Passed from one writer to the next, because growing into fresh pages took a third of the time of a large encoding.
// Only its room is reused, never its contents.
thread_local std::vector<char> spareBuffer;
constexpr std::size_t kMaxSpareBufferSize = 4 << 20;

char* PutVarint(char* at, std::uint64_t value) {
    for (; value >= 0x80; value >>= 7) *at++ = static_cast<char>(value | 0x80);
    *at++ = static_cast<char>(value);
    return at;
}

char* PutHeader(char* at, std::uint32_t number, WireType type) {
    return PutVarint(at, number << kWireTypeBits | static_cast<std::uint32_t>(type));
}

char* PutBytes(char* at, const void* bytes, std::size_t count) {
    std::memcpy(at, bytes, count);
    return at + count;
}

}  // namespace

WireWriter::WireWriter() : buffer(std::move(spareBuffer)) {}

WireWriter::~WireWriter() {
    if (buffer.size() <= kMaxSpareBufferSize) spareBuffer = std::move(buffer);
}

inline char* WireWriter::Room(std::size_t count) {
    if (buffer.size() - used <= count) Grow(count);
    return buffer.data() + used;
}

void WireWriter::Grow(std::size_t count) { buffer.resize(std::max(kFirstBufferSize, 2 * (used + count))); }

void WireWriter::WriteRoot(const RecordInfo& info, const void* record) {
    recordName = info.name;
    info.write(record, *this);
}

void WireWriter::WriteRoot(const EnumInfo& info, std::int32_t value) {
    recordName = info.name;
    WriteEnum(1, info, value);
}

std::string WireWriter::TakeBytes() { return {buffer.data(), buffer.data() + std::exchange(used, 0)}; }

void WireWriter::Write(std::uint32_t number, std::int64_t value) {
    char* const at = PutHeader(Room(kHeaderAndVarintBytes), number, WireType::Varint);
    Commit(PutVarint(at, static_cast<std::uint64_t>(value)));
}

void WireWriter::Write(std::uint32_t number, float value) {
    char* const at = PutHeader(Room(kHeaderAndVarintBytes), number, WireType::Fixed32);
    Commit(PutBytes(at, &value, sizeof value));
}

void WireWriter::Write(std::uint32_t number, const std::string& value) {
    char* const at = PutHeader(Room(kHeaderAndVarintBytes + value.size()), number, WireType::Delimited);
    Commit(PutBytes(PutVarint(at, value.size()), value.data(), value.size()));
}

void WireWriter::WriteEnum(std::uint32_t number, const EnumInfo& info, std::int32_t value) {
    if (!info.Find(value)) {
        throw CodecError(CodecError::Kind::Enumeration,
                         "No wire-value is mapped to the " + info.FullName() + " enum value " + std::to_string(value),
                         recordName, used);
    }
    Write(number, value);
}

// The length comes first but is known last. One byte is left for it, which is enough for most records, and the few
// longer ones are moved up afterwards: cheaper than measuring everything in a pass of its own.
void WireWriter::WriteNested(std::uint32_t number, const RecordInfo& info, const void* record) {
    Commit(PutHeader(Room(kHeaderAndVarintBytes), number, WireType::Delimited) + 1);
    const std::size_t bodyStart = used;
    const std::string_view outerName = std::exchange(recordName, info.name);
    info.write(record, *this);
    recordName = outerName;
    PlaceLength(bodyStart);
}

void WireWriter::PlaceLength(std::size_t bodyStart) {
    const std::size_t length = used - bodyStart;
    std::size_t extraBytes = 0;
    for (std::size_t rest = length; rest >= 0x80; rest >>= 7) ++extraBytes;
    if (extraBytes > 0) {
        Room(extraBytes);
        std::memmove(buffer.data() + bodyStart + extraBytes, buffer.data() + bodyStart, length);
        used += extraBytes;
    }
    PutVarint(buffer.data() + bodyStart - 1, length);
}

void WireWriter::Append(std::string_view bytes) { Commit(PutBytes(Room(bytes.size()), bytes.data(), bytes.size())); }

}  // namespace bramble
