/*
 * Decodes the protobuf wire format into records. ReadRoot starts a record's read routine, which
 * calls NextField for a header and then a Read overload for the value; the header's number and
 * wire type stay in the reader between the two. The end pointer and openGroup describe the
 * innermost entry, and from them NextField knows when to report its end. Nested entries replace
 * both and put them back afterwards.
 */
#include "proto/codec/WireReader.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace bramble {
namespace {

static_assert(std::endian::native == std::endian::little, "Fixed-width values are copied as they lie in memory");

constexpr std::uint64_t kWireTypeMask = (1 << kWireTypeBits) - 1;

// False when the varint is cut short or longer than any value needs.
bool ParseVarint(const char*& at, const char* end, std::uint64_t& value) {
    // The position moves even when parsing fails, so callers pass a copy where that matters.
    value = 0;
    for (std::size_t index = 0; index < kMaxVarintBytes && at != end; ++index) {
        const auto byte = static_cast<std::uint8_t>(*at++);
        // Seven bits a byte, lowest first: AC 02 gives 44 + (2 << 7) = 300. Bits beyond the 64th
        // are dropped.
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * index);
        if (byte < 0x80) return true;
    }
    return false;
}

}  // namespace

// Values below 128 take one byte and are handled here; an empty rest goes on to the long form,
// which reports it.
inline std::uint64_t WireReader::ReadVarint() {
    if (next != end && static_cast<std::uint8_t>(*next) < 0x80) return static_cast<std::uint8_t>(*next++);
    return ReadLongVarint();
}

std::uint64_t WireReader::ReadLongVarint() {
    // Parsing a copy keeps the reported position at the start of the faulty varint.
    const char* at = next;
    std::uint64_t value;
    if (!ParseVarint(at, end, value)) Fail("A varint is cut short or too long");
    next = at;
    return value;
}

template <class T>
T WireReader::ReadFixed() {
    // The bytes left are compared, since forming a pointer beyond the end would itself be invalid.
    if (static_cast<std::size_t>(end - next) < sizeof(T)) Fail("A fixed-width value is cut short");
    T value;
    std::memcpy(&value, next, sizeof(T));
    next += sizeof(T);
    return value;
}

// Integers are accepted in any of the three numeric wire types. A 32-bit value is sign-extended,
// so FF FF FF FF gives -1.
inline std::int64_t WireReader::ReadInteger() {
    if (wireType == WireType::Varint) return static_cast<std::int64_t>(ReadVarint());
    if (wireType == WireType::Fixed32) return ReadFixed<std::int32_t>();
    if (wireType == WireType::Fixed64) return ReadFixed<std::int64_t>();
    FailWireType();
}

std::size_t WireReader::ReadLength() {
    const std::uint64_t length = ReadVarint();
    // Compared at 64 bits before narrowing, so a huge length cannot shrink into a plausible one.
    if (length > static_cast<std::uint64_t>(end - next)) Fail("An entry is longer than the bytes that are left");
    return static_cast<std::size_t>(length);
}

// The result points into the input and holds only as long as those bytes do.
inline std::string_view WireReader::ReadDelimited() {
    if (wireType != WireType::Delimited) FailWireType();
    const std::size_t length = ReadLength();
    return {std::exchange(next, next + length), length};
}

template <class Body>
void WireReader::Descend(std::uint32_t group, Body body) {
    // The root counts as depth 1, so with a limit of 100 there may be 99 levels below it.
    if (++depth > kMaxDepth) Fail("Records are nested too deeply");
    // A length-delimited entry passes 0, which hides an enclosing group: an end marker inside the
    // entry cannot close a group outside it.
    const std::uint32_t outerGroup = std::exchange(openGroup, group);
    body();
    openGroup = outerGroup;
    --depth;
}

void WireReader::ReadRoot(const RecordInfo& info, void* record) {
    recordName = info.name;
    info.read(record, *this);
}

// The value is read as field 1 of a wrapping message. Other fields are skipped, and if field 1
// repeats, the last one counts.
std::int32_t WireReader::ReadRoot(const EnumInfo& info) {
    recordName = info.name;
    std::optional<std::int32_t> value;
    while (const std::uint32_t number = NextField()) {
        if (number == 1) {
            value = ReadEnum(info);
        } else {
            SkipValue();
        }
    }
    if (!value) Fail("The enumeration value is missing");
    return *value;
}

std::uint32_t WireReader::NextField() {
    if (next == end) {
        if (openGroup != 0) Fail("A group is never closed");
        return 0;
    }
    // Kept so that KeepUnknown can copy the header along with the value.
    fieldStart = next;
    const std::uint64_t header = ReadVarint();
    fieldNumber = static_cast<std::uint32_t>(header >> kWireTypeBits);
    wireType = static_cast<WireType>(header & kWireTypeMask);
    // The number has been cut to 32 bits by now, so the whole header is tested for excess bits.
    // Header byte 0x12, for example, is field 2 with wire type 2.
    if (fieldNumber == 0 || header > std::numeric_limits<std::uint32_t>::max() || wireType > WireType::Fixed32) {
        Fail("A field header is invalid");
    }
    if (wireType != WireType::EndGroup) return fieldNumber;
    if (fieldNumber != openGroup) Fail("An end-of-group marker closes no group");
    return 0;
}

// Looks ahead on a copy, so a different field stays unread for the caller's next NextField.
bool WireReader::SameFieldNext() {
    const char* at = next;
    std::uint64_t header;
    if (!ParseVarint(at, end, header) || header >> kWireTypeBits != fieldNumber) return false;
    // A group may have the same number as a field inside it; its end marker must be left for
    // NextField to close the record.
    if (static_cast<WireType>(header & kWireTypeMask) == WireType::EndGroup) return false;
    NextField();
    return true;
}

// How many whole entries of the current field follow one another from here. Faults are left for the real read to find.
std::size_t WireReader::CountRun() const {
    if (wireType != WireType::Delimited) return 0;
    // Comparing whole headers ends the run at another field and at another wire type.
    const std::uint64_t sameHeader =
        std::uint64_t{fieldNumber} << kWireTypeBits | static_cast<std::uint64_t>(WireType::Delimited);
    std::size_t count = 0;
    const char* at = next;
    std::uint64_t length, header;
    // The first entry's header is already consumed, so the loop begins at a length. The count only
    // sizes a reservation; an interrupted run gives a low count and no wrong result.
    do {
        if (!ParseVarint(at, end, length) || length > static_cast<std::uint64_t>(end - at)) break;
        at += length;
        ++count;
    } while (ParseVarint(at, end, header) && header == sameHeader);
    return count;
}

void WireReader::Read(std::int32_t& value) {
    // As a varint, 4294967295 gives -1; as a fixed 64-bit value it throws.
    const std::int64_t wide = ReadInteger();
    const auto narrow = static_cast<std::int32_t>(wide);
    // A varint just gives its low half; a fixed 64-bit value has to fit.
    if (wireType == WireType::Fixed64 && narrow != wide) Fail("A value does not fit in 32 bits");
    value = narrow;
}

void WireReader::Read(std::int64_t& value) { value = ReadInteger(); }

void WireReader::Read(bool& value) {
    const std::int64_t number = ReadInteger();
    if (number != 0 && number != 1) Fail("A boolean is neither 0 nor 1");
    value = number == 1;
}

void WireReader::Read(float& value) {
    if (wireType == WireType::Fixed32) {
        value = ReadFixed<float>();
        return;
    }
    if (wireType != WireType::Fixed64) FailWireType();
    const auto wide = ReadFixed<double>();
    const auto narrow = static_cast<float>(wide);
    // 1e39 would become infinity and is refused, while an infinity that was sent as such passes.
    // Mere loss of precision is accepted.
    if (std::isinf(narrow) && !std::isinf(wide)) Fail("A value is too large for a float");
    value = narrow;
}

void WireReader::Read(std::string& value) {
    const std::string_view text = ReadDelimited();
    // Appending is cheaper than assigning, which has to allow for overlap.
    value.clear();
    value.append(text);
}

void WireReader::Read(OptionalString& value) { Read(value.Ensure()); }

void WireReader::Read(std::vector<std::string>& list) { list.emplace_back(ReadDelimited()); }

void WireReader::AppendBytes(OptionalString& value) {
    // Read before the value is touched, so a faulty entry does not alter it. Repeated entries are
    // joined, whereas a string is replaced.
    const std::string_view bytes = ReadDelimited();
    value.Ensure().append(bytes);
}

// Throws before the caller assigns, so an unknown number never reaches the field. The separate
// error kind tells it from malformed input.
std::int32_t WireReader::ReadEnum(const EnumInfo& info) {
    std::int32_t value;
    Read(value);
    if (!info.Find(value)) {
        throw CodecError(CodecError::Kind::Enumeration,
                         "No " + info.FullName() + " enum is mapped to the wire-value " + std::to_string(value),
                         recordName, Position());
    }
    return value;
}

void WireReader::ReadNested(const RecordInfo& info, void* record) {
    const auto readFields = [&] {
        // The name is restored so that later errors name the outer record again.
        const std::string_view outerName = std::exchange(recordName, info.name);
        info.read(record, *this);
        recordName = outerName;
    };
    if (wireType == WireType::Delimited) {
        // Only the end needs restoring: with no group open, NextField reports the end of the
        // record only once the narrowed end is reached.
        const char* const outerEnd = Narrow(ReadLength());
        Descend(0, readFields);
        end = outerEnd;
    } else if (wireType == WireType::StartGroup) {
        Descend(fieldNumber, readFields);
    } else {
        FailWireType();
    }
}

void WireReader::KeepUnknown(UnknownFields& store) {
    // Saved first, because skipping a group reads further headers and moves fieldStart.
    const char* const from = fieldStart;
    SkipValue();
    store.Ensure().append(from, next);
}

void WireReader::SkipValue() {
    if (wireType == WireType::Delimited) {
        ReadDelimited();
    } else if (wireType == WireType::StartGroup) {
        // Going through Descend puts skipped groups under the same depth limit and checks that
        // their end markers match.
        Descend(fieldNumber, [this] {
            while (NextField() != 0) SkipValue();
        });
    } else {
        ReadInteger();
    }
}

// The position is where reading stood when the fault was found, which may lie after the header of
// the faulty field.
void WireReader::Fail(const char* problem) const {
    throw CodecError(CodecError::Kind::Format, problem, recordName, Position());
}

void WireReader::FailWireType() const {
    const std::string problem =
        "Field " + std::to_string(fieldNumber) + " cannot have wire type " + std::to_string(static_cast<int>(wireType));
    Fail(problem.c_str());
}

}  // namespace bramble
