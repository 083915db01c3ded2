/*
 * Loads the game's content at start and stores newer content for the next one. Loading prefers the
 * cached file and turns to the content built into the game when that file is absent, does not
 * decode or cannot be made into a config. Saving replaces the cached file only; a config object
 * already in use is not touched.
 */
#include "config/GameConfigRepository.h"

#include "config/GameConfig.h"
#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "proto/codec/CodecError.h"
#include "services/device/DeviceBridge.h"

namespace bramble {

std::string LiveLocalFilePath::GetLocalConfigFilePath() const {
    return (Files::DataFolder() / STORED_CONFIG_FILE_PATH).string();
}

std::string LiveLocalFilePath::GetConfigFromResource() const {
    return Resources::LoadData(RES_CONFIG_FILE_PATH).value_or("");
}

GameConfigRepository::GameConfigRepository(std::shared_ptr<const LocalFilePath> localFilePath)
    : localFilePath(std::move(localFilePath)) {}

// Only the first attempt is guarded. An exception from CreateFromResources leaves this method,
// because handlers of the same try do not catch what another of them throws.
std::shared_ptr<GameConfig> GameConfigRepository::CreateFromLocalFile() const {
    try {
        return std::make_shared<GameConfig>(ParseBytes(LoadBytes(*localFilePath)));
    } catch (const CodecError& error) {
        Logger::WarnCh(LogChannels::Config,
                       std::string("The cached config is damaged, using the built-in one: ") + error.what());
        return CreateFromResources();
    } catch (const std::exception& error) {
        // It decoded, yet it cannot serve as content; the next sync replaces it.
        Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR,
                        std::string("The cached config cannot be used, using the built-in one: ") + error.what());
        return CreateFromResources();
    }
}

std::shared_ptr<GameConfig> GameConfigRepository::CreateFromResources() const {
    return std::make_shared<GameConfig>(ParseBytes(localFilePath->GetConfigFromResource()));
}

// A missing cache is no error here: the built-in bytes take its place and the caller cannot tell
// which it got.
std::string GameConfigRepository::LoadBytes(const LocalFilePath& localFilePath) {
    auto cached = Files::Read(localFilePath.GetLocalConfigFilePath());
    return cached ? std::move(*cached) : localFilePath.GetConfigFromResource();
}

GameConfigTo GameConfigRepository::ParseBytes(const std::string& bytes) { return Decode<GameConfigTo>(bytes); }

bool GameConfigRepository::SaveToLocalFile(const std::string& bytes) const {
    try {
        const std::string path = localFilePath->GetLocalConfigFilePath();
        Files::Write(path, bytes);
        // The file is marked after it is written, so that there is a file to mark. A failure in
        // either step is logged and returns false.
        NoBackupUtil::SetDoNotBackup(path);
        return true;
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::Config, ErrorCode::SAVE_CONFIG_LOCALLY,
                        std::string("Error saving config to local file: ") + error.what());
        return false;
    }
}

bool GameConfigRepository::SaveToLocalFile(const GameConfigTo& to, bool corrupt) const {
    if (corrupt) Console::Log("Corrupting game config");
    return SaveToLocalFile(corrupt ? "crash" : Encode(to));
}

}  // namespace bramble
