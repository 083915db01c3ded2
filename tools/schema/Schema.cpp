/*
 * Turns the binary descriptor set that protoc writes into the plain File structures the C++
 * generator works from. Parsing follows the nesting of the messages: each Read function walks one
 * message with its own protozero reader, hands nested messages to the next function down and skips
 * tags it has no use for. Constructs the codec cannot express are the exception: they throw, so
 * that a schema is refused instead of being generated with parts missing.
 */
#include "Schema.h"

#include <algorithm>
#include <optional>
#include <protozero/pbf_reader.hpp>
#include <stdexcept>

namespace bramble::schema {
namespace {

using protozero::pbf_reader;

[[noreturn]] void Unsupported(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what + " is not supported");
}

// "proto/state/Army.proto" becomes "proto/state/Army". Without the suffix rfind gives npos, and
// the path is returned whole.
std::string StemOf(const std::string& path) { return path.substr(0, path.rfind(".proto")); }

// ".bramble.Army" becomes "Army". In a name without a dot npos + 1 wraps to 0, which keeps the
// whole name.
std::string WithoutPackage(const std::string& name) { return name.substr(name.rfind('.') + 1); }

Type TypeFromCode(int code, const std::string& fieldName) {
    enum { kFloat = 2, kInt64 = 3, kInt32 = 5, kBool = 8, kString = 9, kMessage = 11, kBytes = 12, kEnum = 14 };
    switch (code) {
        case kFloat: return Type::Float;
        case kInt64: return Type::Int64;
        case kInt32: return Type::Int32;
        case kBool: return Type::Bool;
        case kString: return Type::String;
        case kMessage: return Type::Record;
        case kBytes: return Type::Bytes;
        case kEnum: return Type::Enum;
        default: Unsupported(fieldName, "this field type");
    }
}

// An optional string without a default becomes IfSet, one with a default IfNotDefault, and so does
// an optional number either way.
Presence PresenceOf(const Field& field, int label, bool hasDefault) {
    enum { kRequired = 2, kRepeated = 3 };
    const bool canBeAbsent = field.type == Type::String || field.type == Type::Bytes || field.type == Type::Record;
    if (label == kRepeated) {
        if (field.type == Type::Bool || field.type == Type::Bytes) Unsupported(field.name, "a list of this type");
        return Presence::Repeated;
    }
    if (label == kRequired) {
        if (canBeAbsent || hasDefault) Unsupported(field.name, "a required text, record or default");
        return Presence::Always;
    }
    // In proto2 the implied default is the first member declared, which need not be zero, whereas
    // the generator would spell a missing default as the zero value.
    if (field.type == Type::Enum && !hasDefault) Unsupported(field.name, "an optional enumeration without a default");
    if (field.type == Type::Bytes && hasDefault) Unsupported(field.name, "a default for bytes");
    return canBeAbsent && !hasDefault ? Presence::IfSet : Presence::IfNotDefault;
}

Field ReadField(pbf_reader in) {
    enum { kName = 1, kNumber = 3, kLabel = 4, kType = 5, kTypeName = 6, kDefault = 7, kOptions = 8, kOneof = 9 };
    Field field;
    int label = 0;
    // Kept apart from an empty string, because an explicit default of "" makes a string
    // IfNotDefault while no default makes it IfSet.
    std::optional<std::string> defaultText;
    while (in.next()) {
        switch (in.tag()) {
            case kName: field.name = in.get_string(); break;
            case kNumber: field.number = in.get_int32(); break;
            case kLabel: label = in.get_enum(); break;
            case kType: field.type = TypeFromCode(in.get_enum(), field.name); break;
            case kTypeName: field.typeName = WithoutPackage(in.get_string()); break;
            case kDefault: defaultText = in.get_string(); break;
            case kOptions:
            case kOneof: Unsupported(field.name, "a field option or oneof");
            default: in.skip();
        }
    }
    // Presence depends on type, label and default together, so it can be settled only once the
    // whole message is read.
    field.presence = PresenceOf(field, label, defaultText.has_value());
    field.defaultText = defaultText.value_or("");
    return field;
}

Record ReadRecord(pbf_reader in) {
    enum { kName = 1, kField = 2, kNestedRecord = 3, kNestedEnumeration = 4 };
    Record record;
    while (in.next()) {
        switch (in.tag()) {
            case kName: record.name = in.get_string(); break;
            case kField: record.fields.push_back(ReadField(in.get_message())); break;
            // A map field arrives as a nested entry type, so this refuses maps as well.
            case kNestedRecord:
            case kNestedEnumeration: Unsupported(record.name, "a nested type or map");
            default: in.skip();
        }
    }
    // The descriptor keeps the order of declaration. The generator emits struct members and write
    // calls in the order of this list, so sorting makes records encode by ascending field number.
    std::ranges::sort(record.fields, {}, &Field::number);
    return record;
}

Member ReadMember(pbf_reader in) {
    enum { kName = 1, kValue = 2 };
    Member member;
    while (in.next()) {
        switch (in.tag()) {
            case kName: member.name = in.get_string(); break;
            case kValue: member.value = in.get_int32(); break;
            default: in.skip();
        }
    }
    return member;
}

Enumeration ReadEnumeration(pbf_reader in) {
    enum { kName = 1, kMember = 2 };
    Enumeration enumeration;
    while (in.next()) {
        switch (in.tag()) {
            case kName: enumeration.name = in.get_string(); break;
            case kMember: enumeration.members.push_back(ReadMember(in.get_message())); break;
            default: in.skip();
        }
    }
    // Stable, so that aliases sharing one value stay in the order they were declared.
    std::ranges::stable_sort(enumeration.members, {}, &Member::value);
    return enumeration;
}

File ReadFile(pbf_reader in) {
    enum { kName = 1, kPackage = 2, kImport = 3, kRecord = 4, kEnumeration = 5 };
    File file;
    while (in.next()) {
        switch (in.tag()) {
            case kName: file.stem = StemOf(in.get_string()); break;
            case kPackage: file.package = in.get_string(); break;
            case kImport: file.importedStems.push_back(StemOf(in.get_string())); break;
            case kRecord: file.records.push_back(ReadRecord(in.get_message())); break;
            case kEnumeration: file.enumerations.push_back(ReadEnumeration(in.get_message())); break;
            default: in.skip();
        }
    }
    return file;
}

}  // namespace

std::vector<File> ReadDescriptorSet(std::string_view bytes) {
    enum { kFile = 1 };
    std::vector<File> files;
    for (pbf_reader in(bytes.data(), bytes.size()); in.next(kFile);) files.push_back(ReadFile(in.get_message()));
    // Makes the generated output independent of the order in which protoc listed the files.
    std::ranges::sort(files, {}, &File::stem);
    return files;
}

}  // namespace bramble::schema
