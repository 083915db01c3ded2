#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bramble::schema {

enum class Type { Int32, Int64, Bool, Float, Enum, String, Bytes, Record };
enum class Presence { Always, IfNotDefault, IfSet, Repeated };

struct Field {
    std::string name;
    int number = 0;
    Type type = Type::Int32;
    Presence presence = Presence::IfNotDefault;
    std::string typeName;     // of a record or an enumeration, without the package
    std::string defaultText;  // as the .proto file gives it; empty for zero, false and ""
};

struct Record {
    std::string name;
    std::vector<Field> fields;  // in ascending number
};

struct Member {
    std::string name;
    int value = 0;
};

struct Enumeration {
    std::string name;
    std::vector<Member> members;  // in ascending value
};

struct File {
    std::string stem;  // "proto/state/Army"
    std::string package;
    std::vector<std::string> importedStems;
    std::vector<Enumeration> enumerations;
    std::vector<Record> records;
};

// Reads what `protoc --descriptor_set_out` wrote. Throws for any construct that the game's codec does not speak.
std::vector<File> ReadDescriptorSet(std::string_view bytes);

}  // namespace bramble::schema
