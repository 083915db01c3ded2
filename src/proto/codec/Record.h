#pragma once

// What every generated header needs: the field types, and encoding and decoding of whole values.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EnumNames.h"
#include "proto/codec/Box.h"
#include "proto/codec/CodecError.h"
#include "proto/codec/OptionalString.h"
#include "proto/codec/TypeInfo.h"

namespace bramble {

template <class T>
concept SchemaRecord = requires {
    { &T::recordInfo } -> std::same_as<const RecordInfo*>;
};

template <class E>
concept SchemaEnum = requires(E value) {
    { EnumInfoOf(value) } -> std::same_as<const EnumInfo&>;
};

// Fields of a newer peer that this build does not know, kept as they came and written back after the known ones.
using UnknownFields = Box<std::string>;

std::string EncodeRecord(const RecordInfo& info, const void* record);
void DecodeRecord(const RecordInfo& info, void* record, std::string_view bytes);
std::string EncodeEnum(const EnumInfo& info, std::int32_t value);
std::int32_t DecodeEnum(const EnumInfo& info, std::string_view bytes);

// Throws CodecError when an enumeration field holds no member.
template <SchemaRecord T>
std::string Encode(const T& record) {
    return EncodeRecord(T::recordInfo, &record);
}

// Merges into the record: values are replaced, lists grow. After a CodecError it keeps what was read until then.
template <SchemaRecord T>
void DecodeInto(T& record, std::string_view bytes) {
    DecodeRecord(T::recordInfo, &record, bytes);
}

// Throws CodecError for bad input of any kind.
template <SchemaRecord T>
T Decode(std::string_view bytes) {
    T record;
    DecodeInto(record, bytes);
    return record;
}

// An enumeration value by itself travels as field 1 of an otherwise empty message.
template <SchemaEnum E>
std::string Encode(E value) {
    return EncodeEnum(EnumInfoOf(value), static_cast<std::int32_t>(value));
}

template <SchemaEnum E>
E Decode(std::string_view bytes) {
    return static_cast<E>(DecodeEnum(EnumInfoOf(E{}), bytes));
}

}  // namespace bramble
