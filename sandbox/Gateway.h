#pragma once

#include <deque>
#include <mutex>

#include "net/Gateway.pb.h"
#include "sandbox/Answers.h"
#include "sandbox/FrameServer.h"
#include "sandbox/answers/Defences.h"

namespace bramble::sandbox {

/// A stand-in for the game's servers that speaks the real protocol. It applies no rules and trusts the client.
/// Everything here may be called while it serves.
class Gateway {
public:
    /// On the main thread, which alone may read the built-in resources.
    explicit Gateway(std::filesystem::path saveFile);

    int Port() const { return server.Port(); }
    /// Points the client's environment, whatever else it says, at this gateway. Before the hub is made.
    void ConfigureClient() const;
    ~Gateway();

    /// The one that the client in this process speaks to, if any.
    static Gateway* Serving();
    /// Fights, on the calling thread, what rivals did while the player was away, and answers nothing meanwhile.
    void RecordRaidsWhileAway(const RaidFighter& fight);

    // ---- For tests ----

    void On(ReqRepType type, Answers::Answer answer);
    void OnAudit(AuditChangeType type, Answers::AuditHandler handler);
    void OnSync(Answers::SyncStep step);
    void Refuse(ReqRepType type, ReqRepStatus status, int errorCode = 0);
    void RestoreAnswers();
    /// Changes the header of every answer from now on: maintenance, a new version, system messages.
    void OnHeader(std::function<void(ServerClientMessageHeader&)> edit);
    /// It reaches the client with the next heartbeat.
    void Push(NotificationTO notification);

    void Edit(const std::function<void(Realm&)>& edit);
    PlayerStateTO SavedPlayer() const;

    /// From now on it remembers every request, once however often it came.
    void KeepRequests();
    std::vector<BaseReq> Requests() const;
    std::vector<BaseReq> Requests(ReqRepType type) const;
    std::vector<BaseAuditChange> Audits(AuditChangeType type) const;

    /// Calls wait unanswered until they are released.
    void Hold() { server.SetPaused(true); }
    void Release() { server.SetPaused(false); }
    bool IsHolding() const { return server.IsPaused(); }
    void DropConnections() { server.DropConnections(); }
    /// It applies the next call and hangs up in place of the answer.
    void LoseNextAnswer();
    /// While away it hangs up on every frame.
    void SetAway(bool isAway);

private:
    struct Answered {
        std::string token;
        std::string request;
        std::string response;
    };

    std::optional<std::string> OnFrame(std::string_view body);
    const std::string& AnswerOnce(const std::string& token, std::string_view payload);
    BaseResp Respond(std::string_view payload);

    mutable std::mutex lock;
    Realm realm;
    Answers answers = Answers::Canned();
    std::function<void(ServerClientMessageHeader&)> editHeader;
    std::deque<Answered> recent;
    std::optional<std::vector<BaseReq>> requests;
    bool losesNextAnswer = false;
    bool away = false;
    // Last, so that its thread has ended before the rest goes.
    FrameServer server;
};

}  // namespace bramble::sandbox
