/*
 * Creates fake players over HTTP, two requests for each: the first obtains an identity and its
 * clide, the second posts the village under that clide. `CreateAll` is a routine that takes the
 * commands in order and checks once a frame whether the answer has come, so the game goes on
 * meanwhile. The first failure ends it, and the players made before that are left in place.
 * Deletion is a single request, awaited in the same way.
 */
#include "telemetry/screens/editor/FakeVillages.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "foundation/Console.h"
#include "foundation/JsonWrapper.h"
#include "foundation/Logger.h"
#include "foundation/Routine.h"
#include "foundation/StringUtils.h"
#include "net/Externalizer.h"
#include "platform/system/Web.h"
#include "services/Links.h"
#include "ui/dialogs/AlertToast.h"

namespace bramble {
namespace {

// Returns false so that `Succeeded` can report and answer in one statement.
bool Fail(const std::string& failure, const std::string& error) {
    Logger::Error(ErrorCode::WWW_ERROR, "WWW Error: " + error);
    AlertToast::AddToRootUI(failure + error);
    return false;
}

// Looks only at the request's error text. What the body says is for the caller to check, as
// `ClideOf` does.
bool Succeeded(const WebRequest& request, const std::string& failure) {
    if (!request.error.empty()) return Fail(failure, request.error);
    Console::Log("WWW Ok!: " + request.bytes);
    return true;
}

std::shared_ptr<WebRequest> RequestIdentity(const std::string& server, const std::string& name) {
    const std::string url = "http://" + server + ":8020/v1/useridentity/getorcreate/username";
    const Json body{
        {"clide", "-1"}, {"fullName", name}, {"fbUserID", nullptr}, {"gameCenterID", nullptr}, {"username", name}};
    Console::Log("Posting to: " + url);
    return Web::Get().Send({url, JsonWrapper::Serialize(body), {{"Content-Type", "application/json; charset=utf-8"}}});
}

std::optional<std::string> ClideOf(const WebRequest& identity) {
    constexpr char kFailure[] = "Failed to create user identity ";
    if (!Succeeded(identity, kFailure)) return std::nullopt;
    // With exceptions turned off, malformed JSON gives a discarded value. `contains` is false for
    // it, so it ends in the same failure as an answer without a clide.
    const Json answer = Json::parse(identity.bytes, nullptr, false);
    if (answer.contains("clide") && answer["clide"].is_string()) return answer["clide"].get<std::string>();
    Fail(kFailure, "The answer names no player.");
    return std::nullopt;
}

std::shared_ptr<WebRequest> RequestVillage(CreateFakeVillage& command, const std::string& clide) {
    WorldTO& world = command.worldTO;
    world.nextItemId = 0;
    // Renumbers the buildings from 0 in list order, whatever ids they had in the copied world.
    // Three buildings get 0, 1 and 2, which leaves `nextItemId` at 3, the first free id.
    for (BuildingTO& building : world.buildings) building.id = world.nextItemId++;
    Console::Log(fmt::format("Buildings {}", world.buildings.size()));
    const std::string url =
        fmt::format("http://{}:8024/v1/fakeplayer?clide={}&username={}&trophies={}&clanname={}", command.server,
                    Links::URLPart("", clide), Links::URLPart("", command.fakeUserName), command.trophies,
                    Links::URLPart("", command.clanname));
    // The world travels as the body, while the player's name, trophies and clan are in the query.
    return Web::Get().Send({url, Encode(world), {{"Content-Type", "application/x-protobuf"}}});
}

// The commands are taken by value so that they live in the routine's own frame. A reference would
// dangle after the first wait, when the caller has long returned.
Routine CreateAll(std::vector<CreateFakeVillage> commands) {
    for (CreateFakeVillage& command : commands) {
        // Lowered once, before both requests, so that the identity and the village carry the same
        // name: "Bot1" is sent as "bot1" each time.
        command.fakeUserName = StringUtils::ToLower(command.fakeUserName);
        auto request = RequestIdentity(command.server, command.fakeUserName);
        while (!request->isDone) co_await NextFrame();
        const auto clide = ClideOf(*request);
        if (!clide) co_return;
        Console::Log("Created clide: " + *clide);

        request = RequestVillage(command, *clide);
        while (!request->isDone) co_await NextFrame();
        if (!Succeeded(*request, "Failed to create player ")) co_return;
        AlertToast::AddToRootUI("created player " + command.fakeUserName);
    }
}

// Holding the pointer by value keeps the request alive across the waits.
Routine AwaitDeletion(std::shared_ptr<WebRequest> request) {
    while (!request->isDone) co_await NextFrame();
    if (Succeeded(*request, "Failed to delete fake players ")) AlertToast::AddToRootUI("Deleted fake players ");
}

}  // namespace

void CreateFakeVillage::ExecuteInTurn(std::vector<CreateFakeVillage> commands) {
    GameManager::GetRoutineHelper().StartRoutine(CreateAll(std::move(commands)));
}

void DeleteAllFakeVillages::execute() const {
    AlertToast::AddToRootUI("Deleting all fake players...");
    GameManager::GetRoutineHelper().StartRoutine(
        AwaitDeletion(Web::Get().Send({"http://" + server + ":8024/v1/fakeplayer/delete"})));
}

}  // namespace bramble
