/*
 * Holds one service for each type in a registry shared by the whole application, and brings the
 * services up in two phases. InitializeServices runs Initialize on all of them before the first
 * PostInitialize, so the second phase can rely on the others. Register gives a latecomer both
 * phases at once, and Destroy empties the registry for the next round.
 */
#include "app/GameServiceManager.h"

#include <vector>

#include "foundation/AppWide.h"
#include "foundation/Containers.h"
#include "foundation/DebugUtils.h"
#include "foundation/Logger.h"
#include "foundation/TypeName.h"

namespace bramble {
namespace {

struct Entry {
    std::type_index type;
    std::shared_ptr<IGameService> service;
};

struct Registry {
    // The pointer leads into the vector, so it holds only until the next registration or Destroy.
    Entry* Find(std::type_index type) {
        return FindIf(services, [type](const Entry& entry) { return entry.type == type; });
    }

    std::vector<Entry> services;
    // Tells Register whether a new service must be initialised on the spot or can wait for the
    // common pass.
    bool initialized = false;
};

Registry& TheRegistry() { return AppWide<Registry>::Get(); }

}  // namespace

bool GameServiceManager::Register(std::type_index type, std::shared_ptr<IGameService> service) {
    // The newcomer is refused, not swapped in, so pointers handed out earlier by Find stay good.
    if (TheRegistry().Find(type)) {
        Logger::ErrorCh(LogChannels::GameServices, ErrorCode::GAME_SERVICE_GENERAL_ERROR,
                        fmt::format("There is already a game service registered for the type '{}'.", TypeName(type)));
        return false;
    }
    TheRegistry().services.push_back({type, service});
    if (TheRegistry().initialized) {
        InitializeService(*service);
        PostInitializeService(*service);
    }
    return true;
}

IGameService* GameServiceManager::Find(std::type_index type) {
    if (const Entry* entry = TheRegistry().Find(type)) return entry->service.get();
    Logger::ErrorCh(LogChannels::GameServices, ErrorCode::GAME_SERVICE_GENERAL_ERROR,
                    fmt::format("There was no registered game service for the type '{}'.", TypeName(type)));
    return nullptr;
}

bool GameServiceManager::IsRegistered(std::type_index type) { return TheRegistry().Find(type) != nullptr; }

void GameServiceManager::InitializeServices() {
    // Both passes walk a copy, so a service that registers another one cannot upset the loop.
    const std::vector<Entry> services = TheRegistry().services;
    for (const Entry& entry : services) InitializeService(*entry.service);
    // Set between the passes: a service registered during a PostInitialize gets both phases from
    // Register, and an exception in the first pass leaves the flag false.
    TheRegistry().initialized = true;
    for (const Entry& entry : services) PostInitializeService(*entry.service);
}

void GameServiceManager::InitializeService(IGameService& service) {
    DebugUtils::StopWatch("Init game service " + TypeName(typeid(service)), [&] { service.Initialize(); });
}

void GameServiceManager::PostInitializeService(IGameService& service) {
    DebugUtils::StopWatch("Post-init game service " + TypeName(typeid(service)), [&] { service.PostInitialize(); });
}

// Clears the flag along with the entries, so services registered next wait for InitializeServices
// again.
void GameServiceManager::Destroy() { TheRegistry() = {}; }

}  // namespace bramble
