#pragma once

#include "proto/codec/Record.h"
#include "proto/codec/WireType.h"

namespace bramble {

// Collects the bytes of one encoded value for the generated routines, which decide what is written.
class WireWriter {
public:
    WireWriter();
    WireWriter(const WireWriter&) = delete;
    WireWriter& operator=(const WireWriter&) = delete;
    ~WireWriter();

    void WriteRoot(const RecordInfo& info, const void* record);
    void WriteRoot(const EnumInfo& info, std::int32_t value);

    // Hands over what was written and leaves the writer empty.
    std::string TakeBytes();

    // A negative value is widened first, so it always takes ten bytes.
    void Write(std::uint32_t number, std::int32_t value) { Write(number, std::int64_t{value}); }
    void Write(std::uint32_t number, bool value) { Write(number, std::int64_t{value}); }
    void Write(std::uint32_t number, std::int64_t value);
    void Write(std::uint32_t number, float value);
    void Write(std::uint32_t number, const std::string& value);
    void WriteUnknown(const UnknownFields& store) {
        if (store) Append(*store);
    }

    template <SchemaEnum E>
    void Write(std::uint32_t number, E value) {
        WriteEnum(number, EnumInfoOf(value), static_cast<std::int32_t>(value));
    }

    template <SchemaRecord T>
    void Write(std::uint32_t number, const T& record) {
        WriteNested(number, T::recordInfo, &record);
    }

    // One entry an element: lists are never packed.
    template <class T>
    void Write(std::uint32_t number, const std::vector<T>& list) {
        for (const T& element : list) Write(number, element);
    }

private:
    void WriteEnum(std::uint32_t number, const EnumInfo& info, std::int32_t value);
    void WriteNested(std::uint32_t number, const RecordInfo& info, const void* record);
    void PlaceLength(std::size_t bodyStart);
    void Append(std::string_view bytes);

    // Makes room for `count` more bytes and gives where they go; Commit takes the end of what was put there.
    char* Room(std::size_t count);
    void Commit(const char* newEnd) { used = static_cast<std::size_t>(newEnd - buffer.data()); }
    void Grow(std::size_t count);

    std::vector<char> buffer;
    std::size_t used = 0;
    std::string_view recordName;
};

}  // namespace bramble
