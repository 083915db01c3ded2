/*
 * Builds the table entries through which code that knows no concrete type handles lists, boxes,
 * enumerations and records. The lambdas capture nothing, so they become plain function pointers,
 * and they cast the untyped address back to the type they were instantiated for. A row must
 * therefore name the instantiation for its field's real type.
 */
#pragma once

// For generated sources only: what their tables point to.

#include <array>

#include "proto/codec/WireReader.h"
#include "proto/codec/WireWriter.h"

namespace bramble::tables {

// The order must follow ContainerAccess: size, at, add, clear. The index is not checked here, and
// adding may move the elements already present.
template <class T>
inline constexpr ContainerAccess kList{
    [](const void* list) { return static_cast<const std::vector<T>*>(list)->size(); },
    [](void* list, std::size_t index) -> void* { return &(*static_cast<std::vector<T>*>(list))[index]; },
    [](void* list) -> void* { return &static_cast<std::vector<T>*>(list)->emplace_back(); },
    [](void* list) { static_cast<std::vector<T>*>(list)->clear(); },
};

// A box holds one record at most, so the index is ignored and the caller must first see a size of
// 1.
template <class T>
inline constexpr ContainerAccess kBox{
    [](const void* box) -> std::size_t { return static_cast<const Box<T>*>(box)->IsSet() ? 1 : 0; },
    [](void* box, std::size_t) -> void* { return static_cast<Box<T>*>(box)->Get(); },
    [](void* box) -> void* { return &static_cast<Box<T>*>(box)->Ensure(); },
    [](void* box) { static_cast<Box<T>*>(box)->Reset(); },
};

// The members again, in the typed form that EnumName and ParseEnum take.
template <class E, const auto& Members>
inline constexpr auto kEnumEntries = [] {
    // Runs at compile time and keeps the order of the table.
    std::array<EnumEntry<E>, std::size(Members)> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = {static_cast<E>(Members[i].value), Members[i].name};
    return entries;
}();

// Read and Write are template arguments so that the lambdas can call them without capturing
// anything. The values are positional and must keep the member order of RecordInfo.
template <class T, void (*Read)(T&, WireReader&), void (*Write)(const T&, WireWriter&)>
constexpr RecordInfo DescribeRecord(std::string_view package, std::string_view name,
                                    std::span<const FieldInfo> fields) {
    return {
        package,
        name,
        &typeid(T),
        fields,
        []() -> void* { return new T(); },
        [](void* record) { delete static_cast<T*>(record); },
        [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); },
        [](void* record, WireReader& in) { Read(*static_cast<T*>(record), in); },
        [](const void* record, WireWriter& out) { Write(*static_cast<const T*>(record), out); },
    };
}

}  // namespace bramble::tables
