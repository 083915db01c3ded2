/*
 * Finds villages by name and hands them to callbacks, looking first in memory, then among the
 * built-in resources, and last on the server. Built-in villages are kept in allVillages once
 * loaded, while those from the server exist only during the callback. A null village tells the
 * caller that none was found or that the request failed. It also stores layouts taken from a world
 * and passes their JSON on by mail.
 */
#include "campaign/villages/VillageManager.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "foundation/Console.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"
#include "services/Links.h"

namespace bramble {
namespace {

constexpr char villageFolder[] = "config/villages";

}  // namespace

VillageManager& VillageManager::GetInstance() {
    // Looking for an existing manager first limits the full load to the call that creates it, and
    // then to editor mode; otherwise villages are loaded one by one on demand.
    if (VillageManager* existing = AppWide<VillageManager>::Find()) return *existing;
    VillageManager& manager = AppWide<VillageManager>::Get();
    if (GameManager::instance().editorMode) manager.LoadAllVillages();
    return manager;
}

VillageManager VillageManager::InitFromLocalFiles() {
    // A manager of its own, apart from the app-wide one, which stays untouched.
    VillageManager manager;
    manager.LoadAllVillages();
    return manager;
}

VillageManager& VillageManager::InitForTests(const std::filesystem::path& folder) {
    VillageManager& manager = AppWide<VillageManager>::Get();
    // The app-wide manager is reused, so villages of an earlier test must go first.
    manager.allVillages.clear();
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".txt") continue;
        Logger::Debug("Loading village : " + file.path().string());
        if (auto village = Village::FromJson(Files::Read(file.path()).value_or(""))) manager.AddVillage(*village);
    }
    return manager;
}

// For a village in memory or in the resources the callback runs before this returns; a server
// request may answer later. In the first two cases a shared pointer is held during the callback,
// so the village survives even if the callback replaces it.
void VillageManager::GetVillage(const std::string& name, VillageCallback callback) {
    if (const auto held = GetVillageInMemory(name)) return callback(held.get());
    // Stored under the name inside the text. That name has to match the requested one for the next
    // call to find the village in memory.
    if (auto builtIn = GetVillageInFile(name)) return callback(AddVillage(std::move(*builtIn)).get());
    GetVillageFromServer(name, std::move(callback));
}

std::shared_ptr<const Village> VillageManager::GetVillageInMemory(const std::string& name) const {
    const auto* held = FindIf(allVillages, [&](const auto& village) { return village->name == name; });
    return held ? *held : nullptr;
}

std::optional<Village> VillageManager::GetVillageInFile(const std::string& fileName) {
    if (const auto text = Resources::LoadData(std::string(villageFolder) + "/" + fileName)) {
        return Village::FromJson(*text);
    }
    Logger::LogCh(LogChannels::World, "Error loading village filename " + fileName);
    return std::nullopt;
}

std::vector<Village> VillageManager::GetAllVillagesInFiles() {
    std::vector<Village> villages;
    for (const std::string& key : Resources::List(villageFolder, ".json")) {
        if (auto village = Village::FromJson(Resources::LoadData(key).value_or(""))) {
            villages.push_back(std::move(*village));
        } else {
            Logger::ErrorCh(LogChannels::World, ErrorCode::ASSET_ERROR,
                            "Error loading village " + key.substr(key.rfind('/') + 1));
        }
    }
    return villages;
}

void VillageManager::GetVillageFromServer(const std::string& name, VillageCallback callback) {
    // With mocked communication there is nobody to ask, so the answer is null at once and no
    // loading panel appears.
    if (GameManager::instance().mockedComms) return callback(nullptr);
    Presenter<AppPresenter>().ShowLoadingPanel({});
    const auto hidePanel = [](const BaseResp&) { Presenter<AppPresenter>().HideLoadingPanel(); };
    // The same hook serves success and failure, so the loading panel goes away in both cases.
    std::make_shared<GetVillageCommand>(name, std::move(callback))->Send(hidePanel, hidePanel);
}

void VillageManager::LoadAllVillages() {
    Console::Log("Loading all villages outright.");
    allVillages.clear();
    for (Village& village : GetAllVillagesInFiles())
        allVillages.push_back(std::make_shared<Village>(std::move(village)));
}

// Replaces a village of the same name and puts the new one last. The search runs backwards, and a
// reverse iterator's base lies one past its element: replacing B in A, B, C gives a base at C, so
// std::prev leads to B, and the list becomes A, C, B. Whoever still holds the old pointer keeps
// the old village.
std::shared_ptr<const Village> VillageManager::AddVillage(Village village) {
    const auto old = std::find_if(allVillages.rbegin(), allVillages.rend(),
                                  [&](const auto& held) { return held->name == village.name; });
    if (old != allVillages.rend()) allVillages.erase(std::prev(old.base()));
    return allVillages.emplace_back(std::make_shared<Village>(std::move(village)));
}

std::vector<std::string> VillageManager::villageNames() const {
    std::vector<std::string> names;
    for (const auto& village : allVillages) names.push_back(village->name);
    return names;
}

void VillageManager::SaveVillage(const std::string& name, const GameWorld& world) {
    SaveToLocalFile(*AddVillage(Village(name, world)));
}

void VillageManager::SaveToLocalFile(const std::string& jsonText, const std::string& name) {
    // Opens a mail with the JSON as its text; nothing is written to disk here.
    Links::OpenMail(GameManager::safeEnvConfig()->bugReportMailbox, "Village " + name, jsonText);
}

BaseReq GetVillageCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::GetNodeWorld;
    request.reqGetNodeWorld.Ensure().nodeName = villageId;
    return request;
}

void GetVillageCommand::onResponseSuccess(const BaseResp& envelope) {
    // The callback is called exactly once on either branch. An answer that lacks a village is
    // logged as an unknown id, while an envelope without this answer gives null without that
    // message.
    if (const auto& found = envelope.respGetNodeWorld.OrDefault().village) {
        // Built on the stack, so a callback that wants to keep the village must copy it.
        const Village village(*found);
        completeCallback(&village);
    } else {
        if (envelope.respGetNodeWorld) {
            Logger::ErrorCh(LogChannels::World, ErrorCode::ASSET_ERROR, "Village id " + villageId + " does not exist");
        }
        completeCallback(nullptr);
    }
    RpcCommand::onResponseSuccess(envelope);
}

void GetVillageCommand::onResponseError(const BaseResp& envelope) {
    Logger::ErrorCh(LogChannels::World, ErrorCode::ASSET_ERROR, "Error fetching village id " + villageId);
    // Failure also reaches the caller, as null, so nobody is left waiting for an answer.
    completeCallback(nullptr);
    RpcCommand::onResponseError(envelope);
}

}  // namespace bramble
