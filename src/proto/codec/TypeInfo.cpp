/*
 * Searches the type tables: names by a linear scan, enumeration numbers by bisection. Results
 * point into the tables themselves, and a miss gives null.
 */
#include "proto/codec/TypeInfo.h"

#include <algorithm>

namespace bramble {
namespace {

std::string Qualified(std::string_view package, std::string_view name) {
    return std::string(package).append(".").append(name);
}

// Rows are ordered by number, not by name, so names cannot be bisected.
template <class Row>
const Row* FindByName(std::span<const Row> rows, std::string_view name) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.name == name; });
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

std::string EnumInfo::FullName() const { return Qualified(package, name); }

const EnumMember* EnumInfo::Find(std::int32_t value) const {
    // Finds the first member not below the value, which still has to be compared. With members 0,
    // 2 and 5, looking for 3 lands on 5 and gives null.
    const auto found = std::lower_bound(members.begin(), members.end(), value,
                                        [](const EnumMember& member, std::int32_t v) { return member.value < v; });
    return found != members.end() && found->value == value ? &*found : nullptr;
}

const EnumMember* EnumInfo::Find(std::string_view memberName) const { return FindByName(members, memberName); }

std::string RecordInfo::FullName() const { return Qualified(package, name); }

const FieldInfo* RecordInfo::Find(std::string_view fieldName) const { return FindByName(fields, fieldName); }

}  // namespace bramble
