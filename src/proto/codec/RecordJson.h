#pragma once

// The JSON form of records, for tools, dumps and authored files: one member a field, under the field's name.

#include <nlohmann/json_fwd.hpp>

#include "proto/codec/RecordRef.h"

namespace bramble {

// Every field is written. Absent strings and records are null, enumeration values their names, bytes hexadecimal.
// Unknown fields are not carried.
void RecordToJson(nlohmann::json& json, const RecordInfo& info, const void* record);

enum class UnknownMembers { Ignore, Reject };

// Sets the fields that the object names and leaves the others; a list is replaced. Enumeration values may be names or
// numbers. Throws std::invalid_argument, naming the field, for a value that does not suit it.
void RecordFromJson(const nlohmann::json& json, RecordRef record, UnknownMembers unknown = UnknownMembers::Ignore);

// These let a record be assigned to a JSON value and taken from one with get<T>(), alone or in a container.
template <SchemaRecord T>
void to_json(nlohmann::json& json, const T& record) {
    RecordToJson(json, T::recordInfo, &record);
}

template <SchemaRecord T>
void from_json(const nlohmann::json& json, T& record) {
    RecordFromJson(json, record);
}

}  // namespace bramble
