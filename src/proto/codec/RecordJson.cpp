/*
 * Converts between records and JSON by walking the field tables, so no record type needs code of
 * its own. WriteRecord passes each field to WriteValue or WriteList, which call it again for
 * nested records; JsonReader goes the same way back. Plain values travel as the text of their
 * FieldRef, bytes as hexadecimal and enumerations by member name where there is one. JSON of the
 * wrong shape ends in std::invalid_argument.
 */
#include "proto/codec/RecordJson.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "foundation/Digest.h"
#include "proto/codec/WireReader.h"

namespace bramble {
namespace {

using nlohmann::json;

constexpr std::string_view kHexDigits = "0123456789abcdef";

// Takes lower-case digits only, two for each byte. A digit's position in kHexDigits is its value,
// so "41" becomes 4 << 4 | 1 = 65, the letter A. Empty text gives no bytes.
std::string FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0 || hex.find_first_not_of(kHexDigits) != std::string::npos) {
        throw std::invalid_argument("The text is not hexadecimal");
    }
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes += static_cast<char>(kHexDigits.find(hex[i]) << 4 | kHexDigits.find(hex[i + 1]));
    }
    return bytes;
}

// By way of its shortest text, so that 0.1f shows as 0.1. JSON has no number for infinity or NaN: they stay texts.
json FloatToJson(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::isfinite(value) ? json(value) : json(text);
}

json WriteRecord(RecordRef record);

json WriteValue(FieldRef field) {
    const std::optional<std::string> text = field.GetText();
    if (!text) return nullptr;
    switch (field.Info().type) {
        case FieldType::Int32:
        case FieldType::Int64: return std::stoll(*text);
        case FieldType::Bool: return *text == "true";
        case FieldType::Float: return FloatToJson(*text);
        // A number without a member name is written as the number, so that the value is not lost.
        case FieldType::Enum: return field.Info().enumeration->Find(*text) ? json(*text) : json(field.GetEnum());
        case FieldType::Bytes: return Digest::ToHex(*text);
        case FieldType::Record: return WriteRecord(field.Record());
        case FieldType::String: break;
    }
    return *text;
}

json WriteList(FieldRef field) {
    const bool ofRecords = field.Info().type == FieldType::Record;
    json list = json::array();
    for (std::size_t i = 0; i < field.Size(); ++i) {
        list.push_back(ofRecords ? WriteRecord(field.RecordAt(i)) : WriteValue(field.ValueAt(i)));
    }
    return list;
}

json WriteRecord(RecordRef record) {
    json object = json::object();
    // Fields without a value are written too, as null, so the object has a member for each field
    // in the table.
    for (const FieldInfo& info : record.Info().fields) {
        const FieldRef field = record.Field(info);
        object[std::string(info.name)] = field.IsList() ? WriteList(field) : WriteValue(field);
    }
    return object;
}

class JsonReader {
public:
    explicit JsonReader(UnknownMembers unknown) : unknown(unknown) {}

    void ReadRecord(const json& object, RecordRef record) {
        if (!object.is_object()) throw std::invalid_argument("An object is expected");
        // The outermost record counts as level 1. An exception leaves the depth raised, so a
        // reader is good for one reading only.
        if (++depth > WireReader::kMaxDepth) throw std::invalid_argument("Records are nested too deeply");
        for (const auto& [name, value] : object.items()) {
            const FieldRef field = record.Find(name);
            if (!field && unknown == UnknownMembers::Ignore) continue;
            try {
                ReadField(value, field);
            } catch (const std::invalid_argument& error) {
                // Each level puts its name in front, so an error in the field "count" of the
                // record "item" reads "item: count: A plain value is expected".
                throw std::invalid_argument(name + ": " + error.what());
            }
        }
        --depth;
    }

private:
    void ReadField(const json& value, FieldRef field) {
        if (field.IsList()) return ReadList(value, field);
        if (!field.IsRecord()) return ReadValue(value, field);
        if (value.is_null()) return field.Clear();
        ReadRecord(value, field.AddRecord());
    }

    void ReadList(const json& list, FieldRef field) {
        if (!list.is_array() && !list.is_null()) throw std::invalid_argument("A list is expected");
        // The JSON list replaces the old one, whereas decoding from bytes makes lists grow. Null
        // counts as an empty list. The check above comes first, so a value of the wrong shape
        // leaves the old list in place.
        field.Clear();
        for (const json& element : list) {
            if (field.Info().type == FieldType::Record) {
                ReadRecord(element, field.AddRecord());
            } else {
                ReadValue(element, field.AddValue());
            }
        }
    }

    static void ReadValue(const json& value, FieldRef field) {
        if (value.is_structured()) throw std::invalid_argument("A plain value is expected");
        // Comes before the test for null, so null is not taken as "absent" for an enumeration but
        // refused as no member.
        if (field.Info().type == FieldType::Enum) return ReadEnum(value, field);
        if (value.is_null()) return field.SetText(std::nullopt);
        // Numbers and booleans are turned into their JSON text, so 12 and "12" have the same
        // effect on a field.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        field.SetText(field.Info().type == FieldType::Bytes ? FromHex(text) : text);
    }

    static void ReadEnum(const json& value, FieldRef field) {
        // A field that was never set may hold 0 although 0 is no member, and it is written so.
        if (value == field.GetEnum()) return;
        for (const EnumMember& member : field.Info().enumeration->members) {
            // Texts are compared with the exact member name, anything else with the member's
            // number.
            if (value.is_string() ? value.get_ref<const std::string&>() == member.name : value == member.value) {
                return field.SetEnum(member.value);
            }
        }
        throw std::invalid_argument("The value is no member of " + field.TypeName());
    }

    UnknownMembers unknown;
    int depth = 0;
};

}  // namespace

void RecordToJson(json& result, const RecordInfo& info, const void* record) {
    // The references are only read through.
    result = WriteRecord({info, const_cast<void*>(record)});
}

// Changes the record in place: fields that the JSON does not mention keep their values, and after
// an exception those already read stay changed.
void RecordFromJson(const json& object, RecordRef record, UnknownMembers unknown) {
    JsonReader(unknown).ReadRecord(object, record);
}

}  // namespace bramble
