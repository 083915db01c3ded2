#pragma once

#include <string>
#include <string_view>

#include "proto/codec/Record.h"
#include "proto/codec/RecordRef.h"

namespace bramble {

/// Turns a record into bytes and back, in one of the two forms that a gateway can speak. Safe on any thread.
class Externalizer {
public:
    /// Takes the `externalizerType` of the socket settings.
    static Externalizer OfType(int externalizerType) { return Externalizer(externalizerType == 1); }

    template <SchemaRecord T>
    std::string GetBytes(const T& message) const {
        return json ? WriteJson(T::recordInfo, &message) : Encode(message);
    }

    /// Throws when the bytes are no such record.
    template <SchemaRecord T>
    T Parse(std::string_view bytes) const {
        if (!json) return Decode<T>(bytes);
        T message;
        ReadJson(bytes, message);
        return message;
    }

protected:
    explicit Externalizer(bool asJson) : json(asJson) {}

private:
    static std::string WriteJson(const RecordInfo& info, const void* message);
    static void ReadJson(std::string_view text, RecordRef message);

    bool json;
};

struct ProtobufExternalizer : Externalizer {
    ProtobufExternalizer() : Externalizer(false) {}
};

struct JsonExternalizer : Externalizer {
    JsonExternalizer() : Externalizer(true) {}
};

}  // namespace bramble
