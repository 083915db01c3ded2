#pragma once

// The tables that the schema compiler emits for every record and enumeration.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace bramble {

class WireReader;
class WireWriter;
struct RecordInfo;

struct EnumMember {
    std::string_view name;
    std::int32_t value;
};

struct EnumInfo {
    std::string_view package;
    std::string_view name;
    const std::type_info* type;
    std::span<const EnumMember> members;  // in ascending value

    std::string FullName() const;
    // Null when there is no such member. Names match exactly.
    const EnumMember* Find(std::int32_t value) const;
    const EnumMember* Find(std::string_view memberName) const;
};

enum class FieldType : std::uint8_t { Int32, Int64, Bool, Float, Enum, String, Bytes, Record };

// When a field is written.
enum class FieldPresence : std::uint8_t { Always, IfNotDefault, IfSet, Repeated };

// Reaches into a list, or into a box taken as a list of at most one record, without knowing its element type.
struct ContainerAccess {
    std::size_t (*size)(const void* container);
    void* (*at)(void* container, std::size_t index);
    void* (*add)(void* container);
    void (*clear)(void* container);
};

struct FieldInfo {
    std::string_view name;  // as in the schema, which is not always the member's name
    std::int32_t number;
    FieldType type;
    FieldPresence presence;
    std::size_t offset;
    const RecordInfo* record;          // for record fields
    const EnumInfo* enumeration;       // for enumeration fields
    const ContainerAccess* container;  // for lists and boxes
};

struct RecordInfo {
    std::string_view package;
    std::string_view name;
    const std::type_info* type;
    std::span<const FieldInfo> fields;  // in ascending number
    void* (*create)();
    void (*destroy)(void* record);
    bool (*equals)(const void* a, const void* b);
    void (*read)(void* record, WireReader& in);
    void (*write)(const void* record, WireWriter& out);

    std::string FullName() const;
    // Null when the record has no such field. Names match exactly.
    const FieldInfo* Find(std::string_view fieldName) const;
};

// A row of the registry: one of the two pointers is set.
struct KnownType {
    const RecordInfo* record;
    const EnumInfo* enumeration;

    std::string_view Name() const { return record ? record->name : enumeration->name; }
};

// Every type under src/proto, indexed by its type key: sorted by name with letter case ignored.
std::span<const KnownType> KnownTypes();

}  // namespace bramble
