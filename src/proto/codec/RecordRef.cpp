/*
 * Reads and writes the fields of a record whose type is known only at run time: a row of the
 * type's table gives an offset, and the memory there is treated as the type that the row states. A
 * RecordRef hands out FieldRefs, and a FieldRef converts its value from and to text or goes on to
 * elements and sub-records through the row's container functions. Both are plain pointers into the
 * record, so appending to a list can leave references to its earlier elements dangling.
 */
#include "proto/codec/RecordRef.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace bramble {
namespace {

// Blank-only text gives an empty view, which ParseNumber and ParseBool then reject.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

// std::from_chars takes neither blanks nor a leading plus, so both are removed first. One plus
// goes at most, and "+-5" keeps its plus and is refused.
template <class T>
T ParseNumber(std::string_view text) {
    std::string_view digits = Trimmed(text);
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    T value{};
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error == std::errc::result_out_of_range) throw std::invalid_argument("The number is out of range");
    // Stopping short of the end counts as failure, so "12abc" is not read as 12.
    if (error != std::errc() || stop != end) throw std::invalid_argument("The text is not a number of this type");
    return value;
}

bool ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(Trimmed(text), "true")) return true;
    if (EqualsIgnoreCase(Trimmed(text), "false")) return false;
    throw std::invalid_argument("The text is neither true nor false");
}

// The shortest text that reads back as the same float: an undone diff must not change a battle by one bit.
std::string FloatText(float value) {
    // The shortest form of a float, such as -1.1754944e-38, stays far below 32 characters, so the
    // conversion cannot run out of room.
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// Names the element type even for a list; TypeName adds the prefix.
std::string ElementTypeName(const FieldInfo& field) {
    switch (field.type) {
        case FieldType::Int32: return "int32";
        case FieldType::Int64: return "int64";
        case FieldType::Bool: return "bool";
        case FieldType::Float: return "float";
        case FieldType::String: return "string";
        case FieldType::Bytes: return "bytes";
        case FieldType::Enum: return field.enumeration->FullName();
        case FieldType::Record: break;
    }
    return field.record->FullName();
}

}  // namespace

// The record pointer decides, not the type: a reference may know its type and still point at
// nothing.
const RecordInfo& RecordRef::Info() const {
    if (!record) ThrowAbsentRecord();
    return *info;
}

// An absent record gives an empty FieldRef instead of throwing, so Find and Record can be chained
// and only the last result tested.
FieldRef RecordRef::Find(std::string_view name) const {
    const FieldInfo* const field = record ? info->Find(name) : nullptr;
    return field ? Field(*field) : FieldRef();
}

// Only the offset is used, so the row must come from this record's own table.
FieldRef RecordRef::Field(const FieldInfo& field) const {
    if (!record) ThrowAbsentRecord();
    return {field, static_cast<char*>(record) + field.offset, false};
}

const FieldInfo& FieldRef::Info() const {
    if (!info) throw std::invalid_argument("The record has no such field");
    return *info;
}

// The operation completes the sentence of the message, as in "A field of type int32 cannot be
// emptied".
void FieldRef::Require(bool suitable, const char* operation) const {
    if (!suitable) throw std::invalid_argument("A field of type " + TypeName() + " cannot " + operation);
}

// IsList goes through Info, which throws for an empty reference, so the later uses of info need no
// test. Other methods here rely on the same order.
bool FieldRef::IsScalar() const {
    return !IsList() && info->type != FieldType::Record && info->type != FieldType::Enum;
}

std::string FieldRef::TypeName() const { return (IsList() ? "list of " : "") + ElementTypeName(Info()); }

std::optional<std::string> FieldRef::GetText() const {
    if (IsList()) return TypeName();
    switch (info->type) {
        case FieldType::Int32: return std::to_string(Value<std::int32_t>());
        case FieldType::Int64: return std::to_string(Value<std::int64_t>());
        case FieldType::Bool: return Value<bool>() ? "true" : "false";
        case FieldType::Float: return FloatText(Value<float>());
        case FieldType::Enum: {
            // A number without a member is given as digits, so a stored 7 that the table lacks
            // becomes "7".
            const EnumMember* const member = info->enumeration->Find(GetEnum());
            return member ? std::string(member->name) : std::to_string(GetEnum());
        }
        case FieldType::Record: return Record() ? std::optional(TypeName()) : std::nullopt;
        case FieldType::String:
        case FieldType::Bytes: break;
    }
    // Only a string or bytes field with IfSet presence is held as an OptionalString. List elements
    // have Repeated presence and so take the line below.
    if (info->presence == FieldPresence::IfSet) return Value<OptionalString>().ToOptional();
    return Value<std::string>();
}

void FieldRef::SetText(const std::optional<std::string>& text) const {
    Require(IsScalar(), "be set from text");
    const std::string_view given = text ? std::string_view(*text) : std::string_view();
    switch (info->type) {
        // Parsing comes before the store, so a throw leaves the old value. Absent text arrives
        // here as an empty view and is refused as no number.
        case FieldType::Int32: Value<std::int32_t>() = ParseNumber<std::int32_t>(given); break;
        case FieldType::Int64: Value<std::int64_t>() = ParseNumber<std::int64_t>(given); break;
        case FieldType::Bool: Value<bool>() = ParseBool(given); break;
        case FieldType::Float: Value<float>() = ParseNumber<float>(given); break;
        default:
            if (info->presence == FieldPresence::IfSet) {
                // The optional is assigned whole, which keeps absent apart from empty.
                Value<OptionalString>() = text;
            } else {
                Value<std::string>() = given;
            }
    }
}

// The member has its own enumeration type, so its bytes are copied rather than read through an
// integer pointer. This needs enumerations that are 32 bits wide.
std::int32_t FieldRef::GetEnum() const {
    Require(!IsList() && info->type == FieldType::Enum, "give an enumeration value");
    std::int32_t value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

void FieldRef::SetEnum(std::int32_t value) const {
    // The type is tested before the member lookup, because the enumeration pointer is meant for
    // enumeration fields only.
    Require(!IsList() && info->type == FieldType::Enum && info->enumeration->Find(value), "hold this value");
    std::memcpy(address, &value, sizeof value);
}

// Testing info first lets an empty reference give an empty result where IsRecord would throw.
RecordRef FieldRef::Record() const { return info && IsRecord() && Size() > 0 ? RecordAt(0) : RecordRef(); }

RecordRef FieldRef::AddRecord() const {
    Require(Info().type == FieldType::Record, "hold a record");
    return {*info->record, info->container->add(address)};
}

// Plain fields have no container, so the kind is tested before the pointer is followed.
std::size_t FieldRef::Size() const { return IsList() || IsRecord() ? info->container->size(address) : 0; }

// The list's own access function does not check the index, so it is checked here. A present
// sub-record takes index 0 only, and a plain field takes none.
void* FieldRef::ElementAt(std::size_t index) const {
    if (index >= Size()) throw std::out_of_range("The field has no such element");
    return info->container->at(address, index);
}

RecordRef FieldRef::RecordAt(std::size_t index) const {
    Require(Info().type == FieldType::Record, "give a record");
    return {*info->record, ElementAt(index)};
}

FieldRef FieldRef::ValueAt(std::size_t index) const {
    Require(Info().type != FieldType::Record, "give a plain value");
    // The element shares the list's row, whose presence is still Repeated; the true flag is what
    // stops IsList from taking it for the list itself.
    return {*info, ElementAt(index), true};
}

FieldRef FieldRef::AddValue() const {
    Require(IsList() && info->type != FieldType::Record, "take another value");
    return {*info, info->container->add(address), true};
}

void FieldRef::Clear() const {
    Require(IsList() || IsRecord(), "be emptied");
    info->container->clear(address);
}

}  // namespace bramble
