#pragma once

#include <string>
#include <string_view>

#include "proto/codec/PersistenceSerializer.h"

namespace bramble::samples {

// "08 ff" as two bytes.
std::string Bytes(std::string_view hex);
std::string Hex(std::string_view bytes);

const RecordInfo& RecordNamed(std::string_view name);
std::string EncodeAny(const AnyRecord& record);
AnyRecord DecodeAny(const RecordInfo& info, std::string_view bytes);

// Gives every field a value that is not its default, every list two elements, and so on for `levels` of sub-records.
void Fill(RecordRef record, int levels);
AnyRecord Filled(const RecordInfo& info, int levels = 2);

}  // namespace bramble::samples
