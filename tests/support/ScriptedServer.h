#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "net/RequestManager.h"
#include "net/transport/Frame.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"

namespace bramble {

/// A server without sockets. It keeps every request, and answers in order when told to: with "OK" and nothing else,
/// unless the kind of request has a script.
class ScriptedServer {
public:
    /// Gets an "OK" envelope to fill in or spoil.
    using Script = std::function<void(const BaseReq&, BaseResp&)>;

    /// Serves every request manager made from now on, and must outlive them.
    void Install() {
        RequestManager::TransportFactory() = [this] { return std::make_shared<Transport>(*this); };
    }

    void On(ReqRepType type, Script script) { scripts[type] = std::move(script); }

    void Refuse(ReqRepType type, ReqRepStatus status = ReqRepStatus::ERROR, int errorCode = 0) {
        On(type, [status, errorCode](const BaseReq&, BaseResp& response) {
            response.status = status;
            response.errorCode = errorCode;
        });
    }

    /// Also answers the requests that the handlers make meanwhile.
    void AnswerAll() {
        while (!waiting.empty()) AnswerNext();
    }

    void AnswerNext() {
        const auto call = waiting.front();
        waiting.pop_front();
        BaseResp response;
        response.type = call->request.type;
        response.status = ReqRepStatus::OK;
        if (const auto script = scripts[call->request.type]) script(call->request, response);
        if (!call->cancelled) call->listener->OnNetworkResponse({answerHeader, Encode(response)});
    }

    std::vector<BaseReq> RequestsOf(ReqRepType type) const {
        std::vector<BaseReq> found = requests;
        std::erase_if(found, [type](const BaseReq& request) { return request.type != type; });
        return found;
    }

    std::vector<BaseReq> requests;
    std::vector<ClientServerMessageHeader> requestHeaders;
    /// The gateway header of every answer.
    ServerClientMessageHeader answerHeader;

private:
    struct Call : INetworkCall {
        void Cancel() override { cancelled = true; }

        BaseReq request;
        std::shared_ptr<INetworkResponseListener> listener;
        bool cancelled = false;
    };

    struct Transport : INetwork {
        explicit Transport(ScriptedServer& server) : server(server) {}

        std::shared_ptr<INetworkCall> Send(ClientServerMessageHeader header, std::string payload,
                                           std::shared_ptr<INetworkResponseListener> listener) override {
            const auto call = server.waiting.emplace_back(std::make_shared<Call>());
            call->request = server.requests.emplace_back(Decode<BaseReq>(payload));
            call->listener = std::move(listener);
            server.requestHeaders.push_back(std::move(header));
            return call;
        }
        bool FlushCallsBlocking(float, bool) override {
            server.AnswerAll();
            return true;
        }
        void Connect() override {}
        void Pause() override {}
        void Resume() override {}
        void Dispose() override { Disconnect(); }
        void Disconnect() override { server.waiting.clear(); }
        int NumberOfRequestsInQueue() const override { return static_cast<int>(server.waiting.size()); }
        bool IsSettled() const override { return server.waiting.empty(); }
        bool RunsOnMainThread() const override { return true; }

        ScriptedServer& server;
    };

    std::map<ReqRepType, Script> scripts;
    std::deque<std::shared_ptr<Call>> waiting;
};

}  // namespace bramble
