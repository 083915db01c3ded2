#pragma once

// The codec for callers that learn the type only at run time. Everything else uses Encode and Decode.

#include <memory>
#include <variant>

#include "proto/codec/RecordRef.h"
#include "proto/codec/WireReader.h"
#include "proto/codec/WireWriter.h"

namespace bramble {

// Owns a record of any type, which starts with its defaults.
class AnyRecord {
public:
    explicit AnyRecord(const RecordInfo& info) : info(&info), record(info.create(), info.destroy) {}

    RecordRef Get() const { return {*info, record.get()}; }
    bool operator==(const AnyRecord& other) const;

private:
    const RecordInfo* info;
    std::unique_ptr<void, void (*)(void*)> record;
};

// Nothing, a record, or the number of an enumeration value.
using TransferObject = std::variant<std::monostate, AnyRecord, std::int32_t>;

// Dispatches on type keys, the positions in KnownTypes(). Keys never leave the process. It holds no state.
class PersistenceSerializer {
public:
    static constexpr std::int32_t kNoKey = -1;

    std::int32_t GetKeyImpl(const std::type_info& type) const;
    std::int32_t GetKeyByName(std::string_view name) const;

    // Does nothing for a key of no type. Throws CodecError when the value is not of the key's type.
    void Serialize(std::int32_t key, const TransferObject& value, WireWriter& out) const;
    // Reads into the given record, or into a new one. Gives nothing, and reads nothing, for a key of no type.
    TransferObject Deserialize(std::int32_t key, TransferObject value, WireReader& in) const;
};

}  // namespace bramble
