#pragma once

#include <filesystem>
#include <memory>

#include "campaign/villages/Village.h"
#include "net/RpcCommand.h"

namespace bramble {

/// Finds hand-made villages by name: among those it holds, then among the built-in ones, then on the server.
class VillageManager {
public:
    /// In editor mode it starts with every built-in village.
    static VillageManager& GetInstance();
    /// A manager of its own, with every built-in village.
    static VillageManager InitFromLocalFiles();
    /// Replaces the shared manager by one that holds the ".txt" villages of a source folder.
    static VillageManager& InitForTests(
        const std::filesystem::path& folder = "../../../Assets/Resources/config/villages");

    /// Calls back at once, or when the server has answered. A village from the server is not held.
    void GetVillage(const std::string& name, VillageCallback callback);
    std::shared_ptr<const Village> GetVillageInMemory(const std::string& name) const;
    static std::optional<Village> GetVillageInFile(const std::string& fileName);
    static std::vector<Village> GetAllVillagesInFiles();

    void LoadAllVillages();
    /// Replaces one of the same name.
    std::shared_ptr<const Village> AddVillage(Village village);
    std::vector<std::string> villageNames() const;

    /// The editor's save: holds the world's layout under that name and mails it to the developers.
    void SaveVillage(const std::string& name, const GameWorld& world);
    /// Only opens a mail; a phone has no file that a developer could fetch.
    static void SaveToLocalFile(const Village& village) { SaveToLocalFile(village.ToJson(), village.name); }
    static void SaveToLocalFile(const std::string& jsonText, const std::string& name);

    std::vector<std::shared_ptr<const Village>> allVillages;

private:
    static void GetVillageFromServer(const std::string& name, VillageCallback callback);
};

class GetVillageCommand : public RpcCommand {
public:
    GetVillageCommand(std::string villageId, VillageCallback completeCallback)
        : villageId(std::move(villageId)), completeCallback(std::move(completeCallback)) {}

    BaseReq buildReq() override;

protected:
    void onResponseSuccess(const BaseResp& envelope) override;
    void onResponseError(const BaseResp& envelope) override;

private:
    std::string villageId;
    VillageCallback completeCallback;
};

}  // namespace bramble
