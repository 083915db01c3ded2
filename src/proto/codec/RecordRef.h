#pragma once

// Access to a record's fields by name, for content diffs and the text forms of records.

#include <optional>

#include "proto/codec/Record.h"

namespace bramble {

class FieldRef;

// Points at a record of any type, or at nothing. Like a pointer, it is good for as long as the record stays put.
class RecordRef {
public:
    RecordRef() = default;
    RecordRef(const RecordInfo& info, void* record) : info(&info), record(record) {}
    template <SchemaRecord T>
    RecordRef(T& typed) : info(&T::recordInfo), record(&typed) {}

    explicit operator bool() const { return record != nullptr; }
    bool operator==(const RecordRef&) const = default;

    const RecordInfo& Info() const;
    void* Address() const { return record; }

    // Null when the record is of another type.
    template <SchemaRecord T>
    T* As() const {
        return info == &T::recordInfo ? static_cast<T*>(record) : nullptr;
    }

    // The field of exactly this name. Tests false when there is none, or no record.
    FieldRef Find(std::string_view name) const;
    FieldRef Field(const FieldInfo& field) const;

private:
    const RecordInfo* info = nullptr;
    void* record = nullptr;
};

// Points at one field of a record, or at one element of a list of numbers, texts or enumeration values.
class FieldRef {
public:
    FieldRef() = default;

    explicit operator bool() const { return info != nullptr; }

    const FieldInfo& Info() const;
    bool IsList() const { return Info().presence == FieldPresence::Repeated && !isElement; }
    bool IsRecord() const { return Info().type == FieldType::Record && !IsList(); }
    // A single number, boolean or text: what SetText can store.
    bool IsScalar() const;
    // "int32", "string", a record's or enumeration's full name, or "list of " and one of those.
    std::string TypeName() const;

    // The value in a form that SetText reads back exactly. An enumeration value gives its member's name; a list or a
    // record gives its type name; an absent string or record gives nothing.
    std::optional<std::string> GetText() const;
    // Throws std::invalid_argument, leaving the field as it was, when the text does not convert or the field is not
    // scalar. No text makes a string absent, or empty if it has a default.
    void SetText(const std::optional<std::string>& text) const;

    std::int32_t GetEnum() const;
    // Throws std::invalid_argument for a value that is no member.
    void SetEnum(std::int32_t value) const;

    // The sub-record. Tests false when it is absent or the field is of another kind.
    RecordRef Record() const;
    // Creates the absent sub-record, or appends to a list of records.
    RecordRef AddRecord() const;

    // The length of a list, or 1 for a present sub-record; otherwise 0.
    std::size_t Size() const;
    RecordRef RecordAt(std::size_t index) const;
    FieldRef ValueAt(std::size_t index) const;
    // Appends a default element to a list that does not hold records.
    FieldRef AddValue() const;
    // Empties a list or removes a sub-record.
    void Clear() const;

private:
    friend class RecordRef;
    FieldRef(const FieldInfo& info, void* address, bool isElement)
        : info(&info), address(address), isElement(isElement) {}

    template <class T>
    T& Value() const {
        return *static_cast<T*>(address);
    }
    void Require(bool suitable, const char* operation) const;
    void* ElementAt(std::size_t index) const;

    const FieldInfo* info = nullptr;
    void* address = nullptr;
    bool isElement = false;
};

}  // namespace bramble
