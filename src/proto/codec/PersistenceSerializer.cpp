/*
 * Encodes and decodes values whose type is known only by a key, the position in KnownTypes(). A
 * caller gets the key by type or by name and passes it to Serialize or Deserialize, which look the
 * type up again, check the value against it and leave the bytes to WireWriter or WireReader.
 */
#include "proto/codec/PersistenceSerializer.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

namespace bramble {
namespace {

// Null for kNoKey and for a key equal to the number of types, so a failed lookup can be passed on
// and is then ignored.
const KnownType* TypeOfKey(std::int32_t key) {
    return key >= 0 && key < std::ssize(KnownTypes()) ? &KnownTypes()[static_cast<std::size_t>(key)] : nullptr;
}

std::unordered_map<std::type_index, std::int32_t> IndexKnownTypes() {
    std::unordered_map<std::type_index, std::int32_t> keys(KnownTypes().size());
    std::int32_t key = 0;
    for (const KnownType& known : KnownTypes()) {
        // The key advances even if a type is already in the map, so later keys still match their
        // positions.
        keys.emplace(known.record ? *known.record->type : *known.enumeration->type, key++);
    }
    return keys;
}

// A record matches only if it points to the very same RecordInfo object. For an enumeration it is
// enough that a number is held; whether it is a member is not checked here.
void RequireValueOf(const KnownType& type, const TransferObject& value) {
    const auto* const record = std::get_if<AnyRecord>(&value);
    if (type.record ? record && &record->Get().Info() == type.record : std::holds_alternative<std::int32_t>(value)) {
        return;
    }
    throw CodecError(CodecError::Kind::InvalidCast, "The value is not a " + std::string(type.Name()), type.Name(), 0);
}

}  // namespace

bool AnyRecord::operator==(const AnyRecord& other) const {
    // The types are compared first, because equals gets untyped pointers and needs two records of
    // its own type.
    return info == other.info && info->equals(record.get(), other.record.get());
}

std::int32_t PersistenceSerializer::GetKeyImpl(const std::type_info& type) const {
    static const auto knownTypes = IndexKnownTypes();
    const auto found = knownTypes.find(type);
    return found == knownTypes.end() ? kNoKey : found->second;
}

std::int32_t PersistenceSerializer::GetKeyByName(std::string_view name) const {
    const auto types = KnownTypes();
    const auto found = std::ranges::find(types, name, &KnownType::Name);
    return found == types.end() ? kNoKey : static_cast<std::int32_t>(found - types.begin());
}

void PersistenceSerializer::Serialize(std::int32_t key, const TransferObject& value, WireWriter& out) const {
    const KnownType* const type = TypeOfKey(key);
    if (!type) return;
    RequireValueOf(*type, value);
    if (type->record) {
        out.WriteRoot(*type->record, std::get<AnyRecord>(value).Get().Address());
    } else {
        out.WriteRoot(*type->enumeration, std::get<std::int32_t>(value));
    }
}

TransferObject PersistenceSerializer::Deserialize(std::int32_t key, TransferObject value, WireReader& in) const {
    const KnownType* const type = TypeOfKey(key);
    if (!type) return {};
    // A given record is read into and handed back. A given enumeration number is only checked for
    // its kind, then replaced by the one read.
    const bool given = !std::holds_alternative<std::monostate>(value);
    if (given) RequireValueOf(*type, value);
    if (!type->record) return in.ReadRoot(*type->enumeration);
    if (!given) value.emplace<AnyRecord>(*type->record);
    in.ReadRoot(*type->record, std::get<AnyRecord>(value).Get().Address());
    return value;
}

}  // namespace bramble
