/*
 * Copies values between a record and a plain object by matching the names that VisitFields reports
 * against the record's field table. ForEachPair finds the pairs, Holds compares the C++ type with
 * the row, and only then does At treat the memory at the row's offset as that type. The two public
 * functions differ only in the direction of the assignment. Pairs are copied as they are found, so
 * a mismatch that throws leaves the earlier ones copied.
 */
#pragma once

#include <stdexcept>
#include <vector>

#include "proto/codec/RecordRef.h"

namespace bramble {

// Copies between a record and the members of the same name of a plain object, which lists them:
//
//     static void VisitFields(auto& self, auto visit) { visit("amount", self.amount); }
//
// Members without a namesake are left alone. One whose namesake has another type throws std::invalid_argument.
class ReflectionUtils {
public:
    template <class Domain, SchemaRecord Proto>
    static void CopyFromProtobuf(Domain& domainObj, const Proto& proto) {
        ForEachPair(domainObj, proto, [](auto& member, const auto& field) { member = field; });
    }

    template <class Domain, SchemaRecord Proto>
    static void CopyToProtobuf(const Domain& domainObj, Proto& proto) {
        ForEachPair(domainObj, proto, [](const auto& member, auto& field) { field = member; });
    }

private:
    // Visits the object's members once per field, from the last row to the first. With fields 1, 2
    // and 5, field 5 is copied first, and a mismatch in field 2 leaves field 1 untouched.
    template <class Domain, class Proto, class Copy>
    static void ForEachPair(Domain& domainObj, Proto& proto, Copy copy) {
        const auto fields = Proto::recordInfo.fields;
        for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
            Domain::VisitFields(domainObj, [&]<class Member>(std::string_view name, Member& member) {
                if (name != field->name) return;
                using Value = std::remove_const_t<Member>;
                // The type_identity argument picks the Holds overload without needing a value of
                // the member's type.
                if (!Holds(*field, std::type_identity<Value>())) {
                    throw std::invalid_argument("The member " + std::string(name) + " has another type than its field");
                }
                if constexpr (std::is_same_v<Value, std::string>) {
                    // A string member passes Holds for both ways of storing text, so presence must
                    // choose the type to read the memory as.
                    if (field->presence == FieldPresence::IfSet) return copy(member, At<OptionalString>(proto, *field));
                }
                copy(member, At<Value>(proto, *field));
            });
        }
    }

    // Passes the record's constness on to the result, so copying from a record cannot write to it.
    template <class T, class Proto>
    static auto& At(Proto& proto, const FieldInfo& field) {
        using Target = std::conditional_t<std::is_const_v<Proto>, const T, T>;
        using Byte = std::conditional_t<std::is_const_v<Proto>, const char, char>;
        // Offsets count bytes, hence the step through a character pointer.
        return *reinterpret_cast<Target*>(reinterpret_cast<Byte*>(&proto) + field.offset);
    }

    // A plain value; the absence of a container rules out lists and boxes.
    template <class T>
    static bool Holds(const FieldInfo& field, std::type_identity<T>) {
        return !field.container && IsElement<T>(field);
    }
    template <class T>
    static bool Holds(const FieldInfo& field, std::type_identity<Box<T>>) {
        return field.presence == FieldPresence::IfSet && field.type == FieldType::Record && IsElement<T>(field);
    }
    template <class T>
    static bool Holds(const FieldInfo& field, std::type_identity<std::vector<T>>) {
        return field.presence == FieldPresence::Repeated && IsElement<T>(field);
    }

    // Types must match exactly: a double does not suit a float field. Enumerations and records are
    // compared by type identity, so two enumerations with equal members still differ. Text and
    // bytes both go with std::string.
    template <class T>
    static bool IsElement(const FieldInfo& field) {
        switch (field.type) {
            case FieldType::Int32: return std::is_same_v<T, std::int32_t>;
            case FieldType::Int64: return std::is_same_v<T, std::int64_t>;
            case FieldType::Bool: return std::is_same_v<T, bool>;
            case FieldType::Float: return std::is_same_v<T, float>;
            case FieldType::Enum: return *field.enumeration->type == typeid(T);
            case FieldType::Record: return *field.record->type == typeid(T);
            case FieldType::String:
            case FieldType::Bytes: break;
        }
        return std::is_same_v<T, std::string>;
    }
};

}  // namespace bramble
