/*
 * Builds test records by reflection, without naming their fields in code. Fill walks a record's
 * field list, writes made-up values as text or enum numbers, and descends into sub-records.
 * EncodeAny and DecodeAny then carry such a record to bytes and back, while Bytes and Hex let a
 * test state those bytes readably.
 */
#include "tests/proto/Samples.h"

#include <fmt/format.h>

#include <sstream>

namespace bramble::samples {
namespace {

std::string SampleText(FieldRef field, int element) {
    // The number differs by field and by element, so swapped values show. Field 3 gives seed 30
    // for element 0, hence "-1000033" as an Int32, and seed 31 for element 1, hence "1000034".
    const int seed = field.Info().number * 10 + element;
    const char* const sign = seed % 3 == 0 ? "-" : "";
    switch (field.Info().type) {
        case FieldType::Int32: return fmt::format("{}{}", sign, 1'000'003 + seed);
        case FieldType::Int64: return fmt::format("{}{}", sign, 1'700'000'000'000 + seed);
        case FieldType::Float: return fmt::format("{}{}.1", sign, seed);
        // Flipping the present text gives false to a field that defaults to true.
        case FieldType::Bool: return field.GetText() == "true" ? "false" : "true";
        default: return fmt::format("{} é{}", field.Info().name, element);
    }
}

void FillValue(FieldRef field, int element) {
    if (field.Info().type == FieldType::Enum) {
        field.SetEnum(field.Info().enumeration->members.back().value);
    } else {
        field.SetText(SampleText(field, element));
    }
}

}  // namespace

std::string Bytes(std::string_view hex) {
    std::istringstream in{std::string(hex)};
    std::string bytes;
    // Reading stops at the first token that is not hexadecimal, and the rest is dropped without an
    // error.
    for (int byte; in >> std::hex >> byte;) bytes += static_cast<char>(byte);
    return bytes;
}

std::string Hex(std::string_view bytes) {
    std::string hex;
    for (const unsigned char byte : bytes) hex += fmt::format("{}{:02x}", hex.empty() ? "" : " ", byte);
    return hex;
}

const RecordInfo& RecordNamed(std::string_view name) {
    for (const KnownType& type : KnownTypes()) {
        if (type.record && type.Name() == name) return *type.record;
    }
    throw std::invalid_argument("No record named " + std::string(name));
}

std::string EncodeAny(const AnyRecord& record) { return EncodeRecord(record.Get().Info(), record.Get().Address()); }

AnyRecord DecodeAny(const RecordInfo& info, std::string_view bytes) {
    AnyRecord record(info);
    DecodeRecord(info, record.Get().Address(), bytes);
    return record;
}

void Fill(RecordRef record, int levels) {
    for (const FieldInfo& info : record.Info().fields) {
        const FieldRef field = record.Field(info);
        for (int element = 0; element < (field.IsList() ? 2 : 1); ++element) {
            if (info.type != FieldType::Record) {
                // At zero levels sub-records stay absent, which also ends the recursion for a
                // record type that contains itself.
                FillValue(field.IsList() ? field.AddValue() : field, element);
            } else if (levels > 0) {
                Fill(field.AddRecord(), levels - 1);
            }
        }
    }
}

AnyRecord Filled(const RecordInfo& info, int levels) {
    AnyRecord record(info);
    Fill(record.Get(), levels);
    return record;
}

}  // namespace bramble::samples
