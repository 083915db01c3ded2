#include "net/Externalizer.h"

#include <nlohmann/json.hpp>

#include "foundation/Logger.h"
#include "proto/codec/RecordJson.h"

namespace bramble {

std::string Externalizer::WriteJson(const RecordInfo& info, const void* message) {
    nlohmann::json document;
    RecordToJson(document, info, message);
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Externalizer::ReadJson(std::string_view text, RecordRef message) {
    try {
        RecordFromJson(nlohmann::json::parse(text), message);
    } catch (const std::exception&) {
        // The text stays out of the log: an answer can carry the player's ticket.
        Logger::ErrorCh(LogChannels::Json, ErrorCode::JSON_ERROR, "Error deserializing a message of ", text.size(),
                        " bytes");
        throw;
    }
}

}  // namespace bramble
