#pragma once

#include "proto/codec/Record.h"
#include "proto/codec/WireType.h"

namespace bramble {

// Reads one encoded value for the generated routines. Nothing in the input is trusted: every length is checked against
// the enclosing entry, and any fault throws CodecError, after which the reader is spent.
class WireReader {
public:
    // Open records and groups. Far above any real message, and far below what would exhaust the stack.
    static constexpr int kMaxDepth = 100;

    explicit WireReader(std::string_view bytes)
        : start(bytes.data()), next(start), end(start + bytes.size()), fieldStart(start) {}

    void ReadRoot(const RecordInfo& info, void* record);
    std::int32_t ReadRoot(const EnumInfo& info);

    std::size_t Position() const { return static_cast<std::size_t>(next - start); }

    // Reads a field header and gives its number, or 0 at the end of the current record.
    std::uint32_t NextField();

    // Each of these reads the value of the header just read.
    void Read(std::int32_t& value);
    void Read(std::int64_t& value);
    void Read(bool& value);
    void Read(float& value);
    void Read(std::string& value);
    void Read(OptionalString& value);
    void AppendBytes(OptionalString& value);
    void KeepUnknown(UnknownFields& store);

    template <SchemaEnum E>
    void Read(E& value) {
        value = static_cast<E>(ReadEnum(EnumInfoOf(value)));
    }

    template <SchemaRecord T>
    void Read(Box<T>& box) {
        ReadNested(T::recordInfo, &box.Ensure());
    }

    template <SchemaRecord T>
    void Read(std::vector<T>& list) {
        // Templates are large, so growing the list step by step would spend most of the time moving them.
        if (list.empty()) list.reserve(CountRun());
        ReadNested(T::recordInfo, &list.emplace_back());
    }

    void Read(std::vector<std::string>& list);

    // Numbers and enumeration values: one packed run, or single elements for as long as the field repeats.
    template <class T>
    void Read(std::vector<T>& list) {
        const auto readElement = [&] {
            T element{};
            Read(element);
            list.push_back(element);
        };
        if (wireType == WireType::Delimited) {
            const char* const outerEnd = Narrow(ReadLength());
            wireType = std::same_as<T, float> ? WireType::Fixed32 : WireType::Varint;
            while (next != end) readElement();
            end = outerEnd;
        } else {
            do {
                readElement();
            } while (SameFieldNext());
        }
    }

private:
    void ReadNested(const RecordInfo& info, void* record);
    std::int32_t ReadEnum(const EnumInfo& info);
    bool SameFieldNext();
    std::size_t CountRun() const;
    void SkipValue();

    template <class Body>
    void Descend(std::uint32_t group, Body body);
    std::uint64_t ReadVarint();
    std::uint64_t ReadLongVarint();
    template <class T>
    T ReadFixed();
    std::int64_t ReadInteger();
    std::size_t ReadLength();
    std::string_view ReadDelimited();
    // Limits reading to the next `length` bytes and gives the limit to go back to.
    const char* Narrow(std::size_t length) { return std::exchange(end, next + length); }

    [[noreturn]] void Fail(const char* problem) const;
    [[noreturn]] void FailWireType() const;

    const char* start;
    const char* next;
    const char* end;  // of the innermost length-delimited entry
    const char* fieldStart;
    std::uint32_t fieldNumber = 0;
    WireType wireType = WireType::Varint;
    std::uint32_t openGroup = 0;  // the number whose end marker closes the current record; 0 when its length does
    int depth = 1;
    std::string_view recordName;
};

}  // namespace bramble
