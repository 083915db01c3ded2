#include "CppGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>

namespace bramble::schema {
namespace {

// Up to this many members that own memory, a record stays an aggregate with the compiler's own constructors. Beyond
// it they are compiled once in its source file instead of again in every file that copies one.
constexpr int kMaxOwningMembersInline = 10;

// By Type and by Presence: their spelling in the run-time tables.
constexpr const char* kTypeNames[] = {"Int32", "Int64", "Bool", "Float", "Enum", "String", "Bytes", "Record"};
constexpr const char* kPresenceNames[] = {"Always", "IfNotDefault", "IfSet", "Repeated"};

class Code {
public:
    explicit Code(std::string_view source) { Line("// Generated from {}. Do not edit.", source); }

    template <class... Args>
    void Line(fmt::format_string<Args...> format, Args&&... args) {
        fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
        text += '\n';
    }

    std::string text;
};

std::string MemberName(const Field& field) {
    static const std::set<std::string> keywords = {"class", "default", "delete", "namespace", "new", "template"};
    return keywords.contains(field.name) ? field.name + "_" : field.name;
}

std::string ElementType(const Field& field) {
    switch (field.type) {
        case Type::Int32: return "std::int32_t";
        case Type::Int64: return "std::int64_t";
        case Type::Bool: return "bool";
        case Type::Float: return "float";
        case Type::String:
        case Type::Bytes: return field.presence == Presence::IfSet ? "OptionalString" : "std::string";
        case Type::Enum:
        case Type::Record: break;
    }
    // A member that has the name of its own type would hide that type.
    return field.name == field.typeName ? "bramble::" + field.typeName : field.typeName;
}

std::string MemberType(const Field& field) {
    if (field.presence == Presence::Repeated) return "std::vector<" + ElementType(field) + ">";
    return field.type == Type::Record ? "Box<" + ElementType(field) + ">" : ElementType(field);
}

bool OwnsMemory(const Field& field) {
    return field.presence == Presence::Repeated || field.presence == Presence::IfSet || field.type == Type::String;
}

bool IsOptionalString(const Field& field) { return field.presence == Presence::IfSet && field.type != Type::Record; }

std::string Quoted(const std::string& text) {
    std::string literal = "\"";
    for (const unsigned char c : text) {
        const bool plain = c >= ' ' && c <= '~' && c != '"' && c != '\\';
        literal += plain ? std::string(1, static_cast<char>(c)) : fmt::format("\\{:03o}", c);
    }
    return literal + '"';
}

std::string DefaultLiteral(const Field& field) {
    const std::string& text = field.defaultText;
    switch (field.type) {
        case Type::String: return Quoted(text);
        case Type::Bool: return text.empty() ? "false" : text;
        case Type::Enum: return ElementType(field) + (text.empty() ? "{}" : "::" + text);
        case Type::Float:
            if (text.empty()) return "0.0f";
            return text + (text.find_first_of(".e") == std::string::npos ? ".0f" : "f");
        default: return text.empty() ? "0" : text;
    }
}

// A record of a file together with how it is declared.
struct Placed {
    const Record* record;
    bool aggregate;
};

// Puts each record after those it holds. One that closes a cycle holds a type that is still incomplete, so it cannot
// have inline constructors.
class DeclarationOrder {
public:
    explicit DeclarationOrder(const File& file) : file(file) {
        for (const Record& record : file.records) Place(record);
    }

    std::vector<Placed> records;

private:
    void Place(const Record& record) {
        if (!started.insert(&record).second) return;
        bool closesCycle = false;
        for (const Field& field : record.fields) {
            const auto held = std::ranges::find(file.records, field.typeName, &Record::name);
            if (held == file.records.end()) continue;
            Place(*held);
            closesCycle |= std::ranges::find(records, &*held, &Placed::record) == records.end();
        }
        const bool small = std::ranges::count_if(record.fields, OwnsMemory) <= kMaxOwningMembersInline;
        records.push_back({&record, small && !closesCycle});
    }

    const File& file;
    std::set<const Record*> started;
};

void DeclareEnumeration(Code& code, const Enumeration& enumeration) {
    code.Line("\nenum class {} : std::int32_t {{", enumeration.name);
    for (const Member& member : enumeration.members) code.Line("    {} = {},", member.name, member.value);
    code.Line("}};");
    code.Line("extern const EnumInfo k{}Info;", enumeration.name);
    code.Line("inline const EnumInfo& EnumInfoOf({0}) {{ return k{0}Info; }}", enumeration.name);
    code.Line("std::span<const EnumEntry<{0}>> EnumTable({0});", enumeration.name);
}

void DeclareRecord(Code& code, const Placed& placed) {
    const Record& record = *placed.record;
    // The empty braces let designated initialisers skip a member without a warning.
    const char* const noValue = placed.aggregate ? "{}" : "";
    code.Line("\nstruct {} {{", record.name);
    for (const Field& field : record.fields) {
        const bool startsEmpty = OwnsMemory(field) && field.defaultText.empty();
        code.Line("    {} {}{};", MemberType(field), MemberName(field),
                  startsEmpty ? noValue : " = " + DefaultLiteral(field));
    }
    code.Line("    UnknownFields extensionObject{};\n", noValue);
    if (!placed.aggregate) {
        code.Line("    {0}();\n    {0}(const {0}&);\n    {0}({0}&&) noexcept;\n    ~{0}();", record.name);
        code.Line("    {0}& operator=(const {0}&);\n    {0}& operator=({0}&&) noexcept;", record.name);
    }
    code.Line("    bool operator==(const {}& other) const;", record.name);
    code.Line("    std::string* GetExtensionObject(bool createIfMissing);");
    code.Line("    static const RecordInfo recordInfo;");
    code.Line("}};");
}

std::string GenerateHeader(const File& file, const std::vector<Placed>& records) {
    Code code("src/" + file.stem + ".proto, which describes the fields");
    code.Line("#pragma once\n\n#include \"proto/codec/Record.h\"");
    for (const std::string& stem : file.importedStems) code.Line("#include \"{}.pb.h\"", stem);
    code.Line("\nnamespace bramble {{\n");
    for (const Placed& placed : records) code.Line("struct {};", placed.record->name);
    for (const Enumeration& enumeration : file.enumerations) DeclareEnumeration(code, enumeration);
    for (const Placed& placed : records) DeclareRecord(code, placed);
    code.Line("\n}}  // namespace bramble");
    return code.text;
}

void DefineEnumeration(Code& code, const Enumeration& enumeration) {
    code.Line("\nstatic constexpr EnumMember k{}Members[] = {{", enumeration.name);
    for (const Member& member : enumeration.members) code.Line("    {{\"{}\", {}}},", member.name, member.value);
    code.Line("}};");
    code.Line("constinit const EnumInfo k{0}Info{{kPackage, \"{0}\", &typeid({0}), k{0}Members}};", enumeration.name);
    code.Line("std::span<const EnumEntry<{0}>> EnumTable({0}) {{", enumeration.name);
    code.Line("    return tables::kEnumEntries<{0}, k{0}Members>;\n}}", enumeration.name);
}

void DefineSpecialMembers(Code& code, const std::string& name) {
    code.Line("\n{0}::{0}() = default;\n{0}::{0}(const {0}&) = default;", name);
    code.Line("{0}::{0}({0}&&) noexcept = default;\n{0}::~{0}() = default;", name);
    // Through a temporary, because the source may be a record nested inside the one that is overwritten.
    code.Line("{0}& {0}::operator=(const {0}& other) {{ return *this = {0}(other); }}", name);
    code.Line("{0}& {0}::operator=({0}&& other) noexcept {{", name);
    code.Line("    {} taken(std::move(other));", name);
    code.Line("    std::destroy_at(this);\n    return *std::construct_at(this, std::move(taken));\n}}");
}

void DefineMembers(Code& code, const Record& record) {
    code.Line("\nbool {0}::operator==(const {0}& other) const {{\n    return", record.name);
    for (const Field& field : record.fields) {
        if (IsOptionalString(field)) {
            code.Line("        {0}.SameAs(other.{0}) &&", MemberName(field));
        } else {
            code.Line("        {0} == other.{0} &&", MemberName(field));
        }
    }
    code.Line("        extensionObject == other.extensionObject;\n}}");
    code.Line("\nstd::string* {}::GetExtensionObject(bool createIfMissing) {{", record.name);
    code.Line("    return createIfMissing ? &extensionObject.Ensure() : extensionObject.Get();\n}}");
}

void DefineRead(Code& code, const Record& record) {
    code.Line("\nstatic void Read{0}({0}& record, WireReader& in) {{", record.name);
    code.Line("    while (const std::uint32_t number = in.NextField()) {{\n        switch (number) {{");
    for (const Field& field : record.fields) {
        code.Line("            case {}: in.{}(record.{}); break;", field.number,
                  field.type == Type::Bytes ? "AppendBytes" : "Read", MemberName(field));
    }
    code.Line("            default: in.KeepUnknown(record.extensionObject);\n        }}\n    }}\n}}");
}

std::string WriteGuard(const Field& field) {
    const std::string member = "record." + MemberName(field);
    if (field.presence == Presence::IfSet) return fmt::format("if ({}.IsSet()) ", member);
    if (field.presence != Presence::IfNotDefault) return "";
    if (field.type == Type::String && field.defaultText.empty()) return fmt::format("if (!{}.empty()) ", member);
    return fmt::format("if ({} != {}) ", member, DefaultLiteral(field));
}

void DefineWrite(Code& code, const Record& record) {
    code.Line("\nstatic void Write{0}(const {0}& record, WireWriter& out) {{", record.name);
    for (const Field& field : record.fields) {
        const bool boxed = field.type == Type::Record && field.presence == Presence::IfSet;
        code.Line("    {}out.Write({}, {}record.{});", WriteGuard(field), field.number, boxed ? "*" : "",
                  MemberName(field));
    }
    code.Line("    out.WriteUnknown(record.extensionObject);\n}}");
}

std::string ContainerOf(const Field& field) {
    if (field.presence == Presence::Repeated) return "&tables::kList<" + ElementType(field) + ">";
    return field.type == Type::Record ? "&tables::kBox<" + ElementType(field) + ">" : "nullptr";
}

void DefineTable(Code& code, const Record& record) {
    const std::string table = record.fields.empty() ? "{}" : "k" + record.name + "Fields";
    if (!record.fields.empty()) {
        code.Line("\nstatic constexpr FieldInfo {}[] = {{", table);
        for (const Field& field : record.fields) {
            code.Line("    {{\"{}\", {}, FieldType::{}, FieldPresence::{}, offsetof({}, {}), {}, {}, {}}},", field.name,
                      field.number, kTypeNames[static_cast<int>(field.type)],
                      kPresenceNames[static_cast<int>(field.presence)], record.name, MemberName(field),
                      field.type == Type::Record ? "&" + field.typeName + "::recordInfo" : "nullptr",
                      field.type == Type::Enum ? "&k" + field.typeName + "Info" : "nullptr", ContainerOf(field));
        }
        code.Line("}};");
    }
    code.Line("constinit const RecordInfo {}::recordInfo =", record.name);
    code.Line("    tables::DescribeRecord<{0}, Read{0}, Write{0}>(kPackage, \"{0}\", {1});", record.name, table);
}

std::string GenerateSource(const File& file, const std::vector<Placed>& records) {
    Code code("src/" + file.stem + ".proto");
    code.Line("#include \"{}.pb.h\"\n\n#include <memory>\n\n#include \"proto/codec/TableSupport.h\"\n", file.stem);
    code.Line("// Records have no bases or virtual functions, so their offsets are well defined on our compilers.");
    code.Line("#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\nnamespace bramble {{");
    code.Line("\nstatic constexpr std::string_view kPackage = \"{}\";", file.package);
    for (const Enumeration& enumeration : file.enumerations) DefineEnumeration(code, enumeration);
    for (const Placed& placed : records) {
        if (!placed.aggregate) DefineSpecialMembers(code, placed.record->name);
        DefineMembers(code, *placed.record);
        DefineRead(code, *placed.record);
        DefineWrite(code, *placed.record);
        DefineTable(code, *placed.record);
    }
    code.Line("\n}}  // namespace bramble");
    return code.text;
}

std::string GenerateForwardDeclarations(const std::vector<File>& files) {
    Code code("the .proto files");
    code.Line("#pragma once\n\n#include <cstdint>\n\nnamespace bramble {{");
    for (const File& file : files) {
        code.Line("\n// {}.pb.h", file.stem);
        for (const Enumeration& each : file.enumerations) code.Line("enum class {} : std::int32_t;", each.name);
        for (const Record& each : file.records) code.Line("struct {};", each.name);
    }
    code.Line("\n}}  // namespace bramble");
    return code.text;
}

std::string GenerateUmbrella(const std::vector<File>& files, std::string_view folder) {
    Code code("the .proto files");
    code.Line("#pragma once\n");
    for (const File& file : files) {
        if (file.stem.starts_with(folder)) code.Line("#include \"{}.pb.h\"", file.stem);
    }
    return code.text;
}

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string GenerateRegistry(const std::vector<File>& files) {
    std::multimap<std::string, std::string> rowsByName;
    for (const File& file : files) {
        for (const Record& each : file.records) {
            rowsByName.emplace(Lowered(each.name), "&" + each.name + "::recordInfo, nullptr");
        }
        for (const Enumeration& each : file.enumerations) {
            rowsByName.emplace(Lowered(each.name), "nullptr, &k" + each.name + "Info");
        }
    }
    Code code("the .proto files");
    for (const File& file : files) code.Line("#include \"{}.pb.h\"", file.stem);
    code.Line("\nnamespace bramble {{\n\nstatic constexpr KnownType kKnownTypes[] = {{");
    for (const auto& row : rowsByName) code.Line("    {{{}}},", row.second);
    code.Line("}};\n\nstd::span<const KnownType> KnownTypes() {{ return kKnownTypes; }}\n\n}}  // namespace bramble");
    return code.text;
}

}  // namespace

std::map<std::string, std::string> GenerateCpp(const std::vector<File>& files) {
    // Records elsewhere in the tree, such as the gateway's headers, are no part of the persistence model.
    std::vector<File> model;
    std::ranges::copy_if(files, std::back_inserter(model),
                         [](const File& file) { return file.stem.starts_with("proto/"); });
    std::map<std::string, std::string> output = {
        {"proto/RecordsFwd.h", GenerateForwardDeclarations(model)},
        {"proto/Content.h", GenerateUmbrella(files, "proto/content/")},
        {"proto/State.h", GenerateUmbrella(files, "proto/state/")},
        {"proto/Messages.h", GenerateUmbrella(files, "proto/messages/")},
        {"proto/KnownTypes.cpp", GenerateRegistry(model)},
    };
    for (const File& file : files) {
        const std::vector<Placed> records = DeclarationOrder(file).records;
        output[file.stem + ".pb.h"] = GenerateHeader(file, records);
        output[file.stem + ".pb.cpp"] = GenerateSource(file, records);
    }
    return output;
}

}  // namespace bramble::schema
