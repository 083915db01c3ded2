/*
 * Holds the non-template functions behind Encode and Decode. Each call makes its own writer or
 * reader, so nothing carries over from one value to the next.
 */
#include "proto/codec/Record.h"

#include <stdexcept>

#include "proto/codec/WireReader.h"
#include "proto/codec/WireWriter.h"

namespace bramble {

// This is a plain runtime_error, so a handler that catches only CodecError lets it through.
void ThrowAbsentRecord() { throw std::runtime_error("An absent sub-record was used"); }

std::string CodecError::Describe() const {
    return std::string(what()) + " (in " + record + " at byte " + std::to_string(position) + ")";
}

std::string EncodeRecord(const RecordInfo& info, const void* record) {
    WireWriter out;
    out.WriteRoot(info, record);
    return out.TakeBytes();
}

void DecodeRecord(const RecordInfo& info, void* record, std::string_view bytes) {
    WireReader(bytes).ReadRoot(info, record);
}

std::string EncodeEnum(const EnumInfo& info, std::int32_t value) {
    WireWriter out;
    out.WriteRoot(info, value);
    return out.TakeBytes();
}

std::int32_t DecodeEnum(const EnumInfo& info, std::string_view bytes) { return WireReader(bytes).ReadRoot(info); }

}  // namespace bramble
