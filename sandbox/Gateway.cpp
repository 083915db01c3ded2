/*
 * Turns the client's frames into calls on the realm and sends back encoded responses. A frame goes
 * from the server's thread through OnFrame, AnswerOnce and Respond to the answers, and the realm
 * is saved on the way back. One mutex guards the realm, the answers and the switches for tests,
 * since other threads may change them while frames arrive; it is not recursive, so no answer, edit
 * or fight may call a method here that takes it.
 */
#include "sandbox/Gateway.h"

#include <fmt/format.h>

#include <atomic>

#include <nlohmann/json.hpp>

#include "net/transport/Frame.h"
#include "platform/system/Resources.h"

namespace bramble::sandbox {
namespace {

// The client has one call in flight, so only the latest can come again; the others are for a second client.
constexpr std::size_t kRememberedCalls = 8;

std::atomic<Gateway*> serving = nullptr;

// A resource that is absent counts as an empty object, while text that does not parse becomes a
// discarded value and throws below.
nlohmann::json ReadEnvironment(const char* name) {
    const auto text = Resources::LoadData(name);
    const auto settings = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::object();
    // The parser's own message would quote the file, keys and all.
    if (!settings.is_object()) throw std::runtime_error("the environment is not a JSON object");
    return settings;
}

}  // namespace

Gateway::Gateway(std::filesystem::path saveFile)
    : realm(std::move(saveFile)), server([this](std::string_view body) { return OnFrame(body); }) {
    serving = this;
}

Gateway::~Gateway() {
    Gateway* self = this;
    // Clears the pointer only if it still names this gateway; a later one stays in place.
    serving.compare_exchange_strong(self, nullptr);
}

Gateway* Gateway::Serving() { return serving; }

// Records at most one raid a call. The lock is held through the fight, so the realm cannot change
// between choosing the raid and recording it; a fight without a result leaves nothing recorded.
void Gateway::RecordRaidsWhileAway(const RaidFighter& fight) {
    const std::scoped_lock guard(lock);
    const std::optional<DueRaid> raid = RaidDueOnPlayer(realm);
    if (!raid) return;
    std::optional<FoughtRaid> fought = fight(*raid);
    if (!fought) return;
    RecordRaidOnPlayer(realm, *raid, std::move(*fought));
    realm.Save();
}

void Gateway::ConfigureClient() const {
    nlohmann::json environment = ReadEnvironment("envconfig");
    // Later patches win: the local file over the general one, then our own address over both. Keys
    // they do not mention are kept.
    environment.merge_patch(ReadEnvironment("envconfig.local"));
    environment.merge_patch({{"socket", {{"host", "127.0.0.1"}, {"port", Port()}, {"useSsl", false}}}});
    Resources::Provide("envconfig.local", ".json", environment.dump());
}

std::optional<std::string> Gateway::OnFrame(std::string_view body) {
    const Frame::Parts frame = Frame::Split(body);
    const auto call = Decode<ClientServerMessageHeader>(frame.header);
    const std::scoped_lock guard(lock);
    if (away) return std::nullopt;

    ServerClientMessageHeader header;
    header.timestamp = realm.Now();
    header.tokenid = call.tokenid;
    // A ping leaves before the remembered calls and does not use up LoseNextAnswer.
    if (call.service == "ping") return Frame::Build(Encode(header), {});

    const std::string& response = AnswerOnce(call.tokenid, frame.payload);
    if (std::exchange(losesNextAnswer, false)) return std::nullopt;
    if (editHeader) editHeader(header);
    return Frame::Build(Encode(header), response);
}

// A repeat with the same token and payload gets the stored response, even a failure, and is not
// applied again. The ninth different call pushes out the first. The reference holds only while the
// caller has the lock.
const std::string& Gateway::AnswerOnce(const std::string& token, std::string_view payload) {
    for (const Answered& call : recent) {
        if (call.token == token && call.request == payload) return call.response;
    }
    if (recent.size() == kRememberedCalls) recent.pop_front();
    return recent.emplace_back(Answered{token, std::string(payload), Encode(Respond(payload))}).response;
}

// Saved before the answer leaves: what the client has heard confirmed survives anything.
BaseResp Gateway::Respond(std::string_view payload) {
    try {
        const auto request = Decode<BaseReq>(payload);
        // Kept before it is answered, so that a request whose answer throws is on record too.
        if (requests) requests->push_back(request);
        BaseResp response = answers.Respond(realm, request);
        realm.Save();
        return response;
    } catch (const std::exception& error) {
        fmt::print(stderr, "The sandbox could not answer: {}\n", error.what());
        BaseResp failure;
        failure.status = ReqRepStatus::ERROR;
        failure.errorMessage = error.what();
        return failure;
    }
}

// ---- For tests ----

void Gateway::On(ReqRepType type, Answers::Answer answer) {
    Edit([&](Realm&) { answers.On(type, std::move(answer)); });
}

void Gateway::OnAudit(AuditChangeType type, Answers::AuditHandler handler) {
    Edit([&](Realm&) { answers.OnAudit(type, std::move(handler)); });
}

void Gateway::OnSync(Answers::SyncStep step) {
    Edit([&](Realm&) { answers.OnSync(std::move(step)); });
}

// Any status but OK also keeps Answers::Respond from applying the request's audits.
void Gateway::Refuse(ReqRepType type, ReqRepStatus status, int errorCode) {
    On(type, [status, errorCode](Realm&, const BaseReq&, BaseResp& response) {
        response.status = status;
        response.errorCode = errorCode;
    });
}

// Also drops the audit handlers and sync steps added since, as the whole object is replaced.
void Gateway::RestoreAnswers() {
    Edit([&](Realm&) { answers = Answers::Canned(); });
}

void Gateway::OnHeader(std::function<void(ServerClientMessageHeader&)> edit) {
    Edit([&](Realm&) { editHeader = std::move(edit); });
}

void Gateway::Push(NotificationTO notification) {
    Edit([&](Realm& state) { state.Notify(std::move(notification)); });
}

void Gateway::KeepRequests() {
    Edit([&](Realm&) { requests.emplace(); });
}

void Gateway::LoseNextAnswer() {
    Edit([&](Realm&) { losesNextAnswer = true; });
}

void Gateway::SetAway(bool isAway) {
    Edit([&](Realm&) { away = isAway; });
}

void Gateway::Edit(const std::function<void(Realm&)>& edit) {
    const std::scoped_lock guard(lock);
    edit(realm);
}

PlayerStateTO Gateway::SavedPlayer() const {
    const std::scoped_lock guard(lock);
    return realm.player;
}

// Throws std::bad_optional_access unless KeepRequests was called before.
std::vector<BaseReq> Gateway::Requests() const {
    const std::scoped_lock guard(lock);
    return requests.value();
}

std::vector<BaseReq> Gateway::Requests(ReqRepType type) const {
    const std::scoped_lock guard(lock);
    std::vector<BaseReq> found;
    std::ranges::copy_if(requests.value(), std::back_inserter(found),
                         [type](const BaseReq& r) { return r.type == type; });
    return found;
}

// Gathers the records across all kept requests, in the order they came; it needs KeepRequests
// first as well.
std::vector<BaseAuditChange> Gateway::Audits(AuditChangeType type) const {
    const std::scoped_lock guard(lock);
    std::vector<BaseAuditChange> found;
    for (const BaseReq& request : requests.value()) {
        for (const BaseAuditChange& change : request.reqAuditChange.OrDefault().auditChanges) {
            if (change.type == type) found.push_back(change);
        }
    }
    return found;
}

}  // namespace bramble::sandbox
