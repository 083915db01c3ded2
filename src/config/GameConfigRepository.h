#pragma once

#include <memory>
#include <string>

namespace bramble {

class GameConfig;
struct GameConfigTo;

/// Where the cached and the built-in content live.
class LocalFilePath {
public:
    virtual ~LocalFilePath() = default;
    virtual std::string GetLocalConfigFilePath() const = 0;
    virtual std::string GetConfigFromResource() const = 0;
};

class LiveLocalFilePath : public LocalFilePath {
public:
    static constexpr char STORED_CONFIG_FILE_PATH[] = "gameConfig";
    static constexpr char RES_CONFIG_FILE_PATH[] = "config/gameConfig";

    std::string GetLocalConfigFilePath() const override;
    /// No bytes when the build has no content.
    std::string GetConfigFromResource() const override;
};

/// Reads the content that the game starts with, and keeps the last document that the server sent.
class GameConfigRepository {
public:
    explicit GameConfigRepository(std::shared_ptr<const LocalFilePath> localFilePath);

    /// The cached content; the built-in one when the cache is missing or damaged.
    std::shared_ptr<GameConfig> CreateFromLocalFile() const;
    std::shared_ptr<GameConfig> CreateFromResources() const;

    static std::string LoadBytes(const LocalFilePath& localFilePath);
    /// Throws when the bytes are no content document.
    static GameConfigTo ParseBytes(const std::string& bytes);

    /// Replaces the cache. False, with an error logged, when it could not be written.
    bool SaveToLocalFile(const std::string& bytes) const;
    /// `corrupt` writes a damaged cache instead, to try the recovery from one.
    bool SaveToLocalFile(const GameConfigTo& to, bool corrupt) const;

private:
    std::shared_ptr<const LocalFilePath> localFilePath;
};

}  // namespace bramble
