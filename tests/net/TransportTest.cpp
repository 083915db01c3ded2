#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "foundation/Clock.h"
#include "foundation/Compression.h"
#include "net/Externalizer.h"
#include "net/transport/NetworkErrors.h"
#include "net/transport/OldNetworkConnection.h"
#include "net/transport/TvNetwork.h"
#include "platform/system/FrameScheduler.h"
#include "tests/net/LoopbackGateway.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TemporaryFolder.h"

namespace bramble {
namespace {

using namespace std::chrono_literals;
using Request = LoopbackGateway::Request;
using Reply = LoopbackGateway::Reply;
using Texts = std::vector<std::string>;

// Hears the answers and the log of a transport, on whichever thread they come.
class Ear : public INetworkResponseListener, public INetworkLoggable {
public:
    void OnNetworkResponse(const NetworkResponse& message) override {
        if (message.header.status == GatewayStatus::GW_WAIT_AND_RETRY) throw ReceiveMsgException("Again, please");
        Note(answers, message.payload);
    }
    void LogNetwork(const std::string& text) override { Note(lines, text); }
    void LogNetworkError(const std::string& text) override { Note(errors, text); }

    Texts Answers() const { return Copy(answers); }
    Texts Errors() const { return Copy(errors); }
    Texts Lines() const { return Copy(lines); }

private:
    void Note(Texts& list, const std::string& text) {
        const std::scoped_lock guard(lock);
        list.push_back(text);
    }
    Texts Copy(const Texts& list) const {
        const std::scoped_lock guard(lock);
        return list;
    }

    mutable std::mutex lock;
    Texts answers;
    Texts errors;
    Texts lines;
};

class Transport : public testing::Test {
protected:
    Transport() {
        settings->host = "127.0.0.1";
        settings->useSsl = false;
        settings->autoRetryInterval = 1;
    }

    ~Transport() override {
        if (network) network->Dispose();
    }

    void Connect(const LoopbackGateway& gateway, bool threaded = false) { Connect(gateway.Port(), threaded); }

    void Connect(int port, bool threaded = false) {
        settings->port = settings->sslport = port;
        if (threaded) {
            network = std::make_shared<OldNetworkConnection>(settings);
        } else {
            NetworkConfiguration configuration;
            settings->CopyTo(configuration);
            configuration.logger = ear.get();
            network = TvNetwork::Create(configuration);
        }
        network->OnFatalError = [this](NetworkErrorType type) {
            fatalError = type;
            failed = true;
        };
        network->Connect();
    }

    std::shared_ptr<INetworkCall> Send(const std::string& payload) {
        ClientServerMessageHeader header;
        header.service = "gameservice";
        return network->Send(header, payload, ear);
    }

    // The game's clock stands still meanwhile, so nothing times out however busy the machine is.
    static bool RunUntil(const std::function<bool()>& done) {
        for (const auto limit = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < limit;) {
            FrameScheduler::RunFrame(0);
            if (done()) return true;
            std::this_thread::sleep_for(200us);
        }
        return false;
    }

    void Settle() {
        ASSERT_TRUE(RunUntil([this] { return network->IsSettled(); }));
    }

    ManualClock clock;
    const std::shared_ptr<SocketConfiguration> settings = std::make_shared<SocketConfiguration>();
    const std::shared_ptr<Ear> ear = std::make_shared<Ear>();
    std::atomic<NetworkErrorType> fatalError{};
    std::atomic<bool> failed = false;
    std::shared_ptr<INetwork> network;
};

// A peer on a free loopback port that takes every connection and answers nothing. Its receive buffer is fixed, and it
// reads from the latest connection 128 KiB every 16 ms, or nothing at all, so that a large enough write fills both
// ends' buffers and goes at the peer's pace.
class SlowPeer {
public:
    explicit SlowPeer(bool reads) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int buffer = reads ? 256 << 10 : 4096;
        ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener, 8) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("No loopback port for the slow peer");
        port = ntohs(address.sin_port);
        acceptor = std::thread([this, reads] {
            for (int client; (client = ::accept(listener, nullptr, nullptr)) >= 0;) {
                clients.push_back(client);
                ++connections;
                for (std::string piece(128 << 10, '\0'); reads && !stopping;) {
                    const long count = ::recv(client, piece.data(), piece.size(), MSG_DONTWAIT);
                    if (count == 0) break;
                    if (count > 0) received += static_cast<std::size_t>(count);
                    std::this_thread::sleep_for(16ms);
                }
            }
        });
    }

    ~SlowPeer() {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        acceptor.join();
        ::close(listener);
        for (const int client : clients) ::close(client);
    }

    int Port() const { return port; }

    std::atomic<int> connections = 0;
    std::atomic<std::size_t> received = 0;

private:
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::vector<int> clients;  // the acceptor's own
    std::thread acceptor;
};

// A gateway that treats the first request as told and echoes the others.
LoopbackGateway::Handler FirstRequestGets(std::function<Reply(const Request&)> treatment) {
    return [treatment = std::move(treatment), first = true](const Request& request) mutable {
        return std::exchange(first, false) ? treatment(request) : LoopbackGateway::Echo(request);
    };
}

Reply Verdict(const Request& request, GatewayStatus status, int redirectPort = 0) {
    ServerClientMessageHeader header;
    header.status = status;
    header.redirectPort = redirectPort;
    return {LoopbackGateway::AnswerFrame(request, {}, header)};
}

TEST(Frame, HasBigEndianLengthsAndWritesOnlyWhatIsSet) {
    using namespace std::string_literals;
    const std::string header = ProtobufExternalizer().GetBytes(Frame::PingHeader());
    EXPECT_EQ(header, "\x12\x04ping\x1A\x04ping");
    EXPECT_EQ(Frame::Build(header, std::string(300, 'x')).substr(0, 8), "\0\0\x01\x3C\0\0\0\x0C"s);
}

TEST(Frame, TravelsAsJsonToo) {
    ServerClientMessageHeader header;
    header.tokenid = "token";
    header.status = GatewayStatus::GW_REDIRECT;
    const std::string frame = Frame::Build(JsonExternalizer().GetBytes(header), "payload");
    const NetworkResponse response = Frame::DecodeResponse(frame.substr(4), Externalizer::OfType(1));
    EXPECT_EQ(response.header, header);
    EXPECT_EQ(response.payload, "payload");
}

class EitherTransport : public Transport, public testing::WithParamInterface<bool> {
protected:
    void Connect(const LoopbackGateway& gateway) { Transport::Connect(gateway, GetParam()); }

    // Whether a call gets through TLS to a gateway at "localhost".
    bool IsAnsweredOverTls(const std::string& certifiedName, bool trusted) {
        const TemporaryFolder folder;
        const TestCertificate served(certifiedName, folder.path / "served");
        const TestCertificate other(certifiedName, folder.path / "other");
        setenv("SSL_CERT_FILE", (trusted ? served : other).certificateFile.c_str(), 1);
        settings->host = "localhost";
        settings->useSsl = true;
        settings->retryCount = 0;

        const LoopbackGateway gateway(&LoopbackGateway::Echo, &served);
        Connect(gateway);
        Send("secret");
        Settle();
        network->Dispose();
        unsetenv("SSL_CERT_FILE");
        EXPECT_EQ(gateway.Requests().size(), ear->Answers().size());
        return ear->Answers() == Texts{"secret"};
    }
};

INSTANTIATE_TEST_SUITE_P(, EitherTransport, testing::Bool(),
                         [](const auto& run) { return run.param ? "Threaded" : "Default"; });

TEST_P(EitherTransport, AnswersInOrderWhetherCompressedOrSplit) {
    const std::string large(200'000, 'z');
    const LoopbackGateway gateway([](const Request& request) -> Reply {
        if (request.payload != "first") return {LoopbackGateway::AnswerFrame(request, request.payload), 9};
        ServerClientMessageHeader header;
        header.compressed = true;
        return {LoopbackGateway::AnswerFrame(request, Compression::Compress(request.payload), header)};
    });
    Connect(gateway);
    Send("first");
    Send(large);
    Settle();

    EXPECT_EQ(ear->Answers(), (Texts{"first", large}));
    EXPECT_EQ(gateway.connections, 1);
    EXPECT_TRUE(gateway.Requests().at(0).header.supportsCompression);
    EXPECT_TRUE(gateway.Requests().at(0).header.tokenid.starts_with("Ear-"));
}

TEST_P(EitherTransport, SendsTheCallAgainWithItsTokenAfterAnyMishap) {
    const auto lengths = [](int frame, int header) {
        return NetworkUtils::intToByteArray(frame) + NetworkUtils::intToByteArray(header);
    };
    const auto raw = [](std::string bytes, bool hangUp = false) {
        return [bytes, hangUp](const Request&) { return Reply{bytes, 0, hangUp}; };
    };
    const std::pair<const char*, std::function<Reply(const Request&)>> mishaps[] = {
        {"dropped", raw("", true)},
        {"truncated", raw(lengths(100, 10) + "abc", true)},
        {"oversized", raw(lengths(Frame::kMaxBodyLength + 1, 0))},
        {"negative length", raw(lengths(-8, 0))},
        {"empty frame", raw(lengths(0, 0))},
        {"header longer than the frame", raw(lengths(4, 1))},
        {"negative header length", raw(lengths(4, -1))},
        {"status outside its list", raw(Frame::Build("\x28\x07", ""))},
        {"not gzip", raw(Frame::Build("\x38\x01", "plain"))},
        {"wait and retry", [](const Request& request) { return Verdict(request, GatewayStatus::GW_WAIT_AND_RETRY); }},
    };
    Texts expected;
    for (const auto& [name, mishap] : mishaps) {
        SCOPED_TRACE(name);
        const LoopbackGateway gateway(FirstRequestGets(mishap));
        Connect(gateway);
        Send(expected.emplace_back(name));
        Settle();
        network->Dispose();

        EXPECT_EQ(ear->Answers(), expected);
        const auto requests = gateway.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].header.tokenid, requests[0].header.tokenid);
        EXPECT_EQ(requests[1].connection, 2);
    }
}

TEST_P(EitherTransport, SendsNothingWhilePaused) {
    const LoopbackGateway gateway;
    Connect(gateway);
    network->Pause();
    Send("later");
    int frames = 0;
    RunUntil([&] { return ++frames == 50; });
    EXPECT_TRUE(gateway.Requests().empty());

    network->Resume();
    Settle();
    EXPECT_EQ(ear->Answers(), Texts{"later"});
}

TEST_P(EitherTransport, CanBeDisposedWithACallInFlight) {
    const LoopbackGateway gateway([](const Request&) { return Reply{}; });
    Connect(gateway);
    const auto call = Send("unanswered");
    ASSERT_TRUE(RunUntil([&] { return !gateway.Requests().empty(); }));
    network->Dispose();
    network.reset();

    call->Cancel();
    EXPECT_TRUE(ear->Answers().empty());
}

TEST_P(EitherTransport, AcceptsATrustedCertificateForItsHost) {
    EXPECT_TRUE(IsAnsweredOverTls("localhost", true));
    if (GetParam()) return;
    // The default transport tells each step of the handshake, and that the stream is ready both when the handshake
    // lets it be and when it is made so.
    Texts handshake;
    for (const std::string& line : ear->Lines()) {
        if (line.starts_with("auth") || line == "stream ready" || line.starts_with("Tls")) handshake.push_back(line);
    }
    EXPECT_EQ(handshake, (Texts{"auth started", "auth completeaa", "auth completexx", "stream ready", "stream ready",
                                "auth complete2"}));
}

TEST_P(EitherTransport, RefusesACertificateForAnotherHost) {
    EXPECT_FALSE(IsAnsweredOverTls("elsewhere.example", true));
}

TEST_P(EitherTransport, RefusesAnUntrustedCertificate) { EXPECT_FALSE(IsAnsweredOverTls("localhost", false)); }

TEST_F(Transport, TriesFourConnectionsToASilentGatewayAndPausesBeforeTheLastTwo) {
    const LoopbackGateway gateway([](const Request&) { return Reply{}; });
    Connect(gateway);
    Send("hello");
    for (std::size_t attempt = 1; attempt <= 4; ++attempt) {
        ASSERT_TRUE(RunUntil([&] { return gateway.Requests().size() == attempt; }));
        clock.Advance(10001ms);
        if (attempt == 1) continue;
        Settle();
        clock.Advance(1999ms);
        Settle();
        EXPECT_EQ(gateway.Requests().size(), attempt);
        EXPECT_FALSE(failed);
        clock.Advance(1ms);
    }
    Settle();
    EXPECT_TRUE(failed);
    EXPECT_EQ(fatalError, NetworkErrorType::TIMEOUT);
    EXPECT_EQ(gateway.connections, 4);
}

TEST_F(Transport, ACallAfterALongSilenceIsSentOnce) {
    settings->rpcTimeout = 4000;
    std::atomic<bool> mayAnswer = false;
    const LoopbackGateway gateway([&](const Request& request) {
        mayAnswer.wait(false);
        return LoopbackGateway::Echo(request);
    });
    Connect(gateway);
    Settle();
    clock.Advance(7s);
    Send("late");
    for (int frame = 0; frame < 5; ++frame) {
        FrameScheduler::RunFrame();
        clock.Advance(16ms);
    }
    mayAnswer = true;
    mayAnswer.notify_all();
    Settle();
    EXPECT_EQ(gateway.Requests().size(), 1u);
    EXPECT_EQ(gateway.connections, 1);
}

TEST_F(Transport, PingsWhenIdleAndReconnectsWhenTheClockGoesBack) {
    const LoopbackGateway gateway;
    Connect(gateway);
    Settle();
    clock.Advance(10s);
    Settle();
    EXPECT_EQ(gateway.pings, 0);
    clock.Advance(1ms);
    Settle();
    EXPECT_EQ(gateway.pings, 1);

    clock.Set(clock.Now() - 501ms);
    EXPECT_TRUE(RunUntil([&] { return gateway.connections == 2; }));
    EXPECT_TRUE(ear->Answers().empty());
}

// The game's clock stands still, so only the connection's own time-out can end the wait.
TEST_F(Transport, AnAnswerThatStopsHalfWayFailsTheConnectionInTimeAndTheCallGoesAgain) {
    settings->connectionTimeout = 300;
    const LoopbackGateway gateway(FirstRequestGets([](const Request& request) {
        const std::string frame = LoopbackGateway::Echo(request).bytes;
        return Reply{frame.substr(0, frame.size() / 2)};
    }));
    Connect(gateway);
    Send("stalled");
    Settle();

    EXPECT_EQ(ear->Answers(), Texts{"stalled"});
    const auto requests = gateway.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].header.tokenid, requests[0].header.tokenid);
    EXPECT_EQ(requests[1].connection, 2);
    EXPECT_THAT(ear->Lines(), testing::Contains("Disconnected: Connection timed out"));
    EXPECT_FALSE(failed);
}

// Likewise a write that the peer never takes: the connection fails, and the call goes again on the next one. One that
// the peer takes slowly, for longer than the time-out in all, goes through. (The system wakes a waiting writer only
// once a good part of its buffer is free, so the pauses between pieces are longer than the peer's.)
TEST_F(Transport, ACallThatThePeerNeverTakesFailsTheConnectionInTimeAndOneTakenSlowlyGoes) {
    settings->connectionTimeout = 300;
    const std::string payload(24 << 20, 'x');
    {
        const SlowPeer deaf(false);
        Connect(deaf.Port());
        Send(payload);
        ASSERT_TRUE(RunUntil([&] { return deaf.connections == 2; }));
        EXPECT_THAT(ear->Lines(), testing::Contains("Disconnected: Connection timed out"));
        network->Dispose();
    }

    settings->connectionTimeout = 1000;
    const SlowPeer slow(true);
    Connect(slow.Port());
    Send(payload);
    ASSERT_TRUE(RunUntil([&] { return slow.received > payload.size(); }));
    EXPECT_EQ(slow.connections, 1);
    EXPECT_TRUE(ear->Answers().empty());
    EXPECT_FALSE(failed);
}

TEST_F(Transport, AQuietConnectionBetweenAnswersIsNoFault) {
    settings->connectionTimeout = 100;
    const LoopbackGateway gateway;
    Connect(gateway);
    Send("before");
    Settle();
    std::this_thread::sleep_for(400ms);
    Send("after");
    Settle();
    EXPECT_EQ(ear->Answers(), (Texts{"before", "after"}));
    EXPECT_EQ(gateway.connections, 1);
}

TEST_F(Transport, FollowsARedirect) {
    const LoopbackGateway second;
    const LoopbackGateway first(
        [&](const Request& request) { return Verdict(request, GatewayStatus::GW_REDIRECT, second.Port()); });
    Connect(first);
    Send("moved");
    Settle();
    EXPECT_EQ(ear->Answers(), Texts{"moved"});
    EXPECT_EQ(second.Requests().size(), 1u);
}

TEST_F(Transport, DropsCancelledCallsAndAnswersThatNobodyAskedFor) {
    const LoopbackGateway gateway(FirstRequestGets([](const Request& request) {
        ServerClientMessageHeader stray;
        stray.tokenid = "stray";
        return Reply{LoopbackGateway::AnswerFrame(request, "?", stray) + LoopbackGateway::Echo(request).bytes, 2};
    }));
    Connect(gateway);
    Settle();
    const auto inFlight = Send("in flight");
    Send("queued")->Cancel();
    Send("wanted");
    FrameScheduler::RunFrame(0);
    inFlight->Cancel();
    Settle();

    EXPECT_EQ(gateway.Requests().size(), 2u);
    EXPECT_EQ(ear->Answers(), Texts{"wanted"});
    EXPECT_EQ(ear->Errors(),
              Texts{"Could not find message with token id: stray. No server push message handlers registered."});
}

TEST_F(Transport, TheThreadedOneGivesUpWhenItsBudgetIsSpent) {
    // The first failure is retried whatever the budget, since only earlier attempts count against it.
    for (const auto& [retryCount, attempts] : {std::pair{3, 2u}, std::pair{0, 1u}}) {
        settings->retryCount = retryCount;
        settings->commandTimeout = 0;
        failed = false;
        const LoopbackGateway gateway([](const Request&) { return Reply{.hangUp = true}; });
        Connect(gateway, true);
        Send("doomed");
        Settle();
        EXPECT_TRUE(failed);
        EXPECT_EQ(gateway.Requests().size(), attempts);
        network->Dispose();
        EXPECT_THROW(Send("too late"), NotConnectedException);
    }
}

// It goes down as a disconnect would, and a socket that never connected has no stream or client to close.
TEST_F(Transport, TheThreadedOneGoesDownInItsOwnOrderOfLines) {
    const auto log = LogRecorder::Install();
    // From the warning of the failure to the line that says the network has failed.
    const auto linesOfTheFailure = [&log] {
        const Texts lines = log->Texts();
        const auto first = std::ranges::find_if(
            lines, [](const std::string& line) { return line.ends_with("send receive loop - going down"); });
        const auto last = std::ranges::find_if(
            first, lines.end(), [](const std::string& line) { return line.ends_with("Network has failed"); });
        return last == lines.end() ? Texts() : Texts(first + 1, last);
    };
    settings->retryCount = 0;
    int closedPort = 0;
    {
        const LoopbackGateway gone([](const Request& request) { return LoopbackGateway::Echo(request); });
        closedPort = gone.Port();
    }
    for (const bool reachable : {true, false}) {
        log->Clear();
        failed = false;
        const LoopbackGateway gateway([](const Request&) { return Reply{.hangUp = true}; });
        Connect(reachable ? gateway.Port() : closedPort, true);
        Send("doomed");
        Send("queued");
        ASSERT_TRUE(RunUntil([this] { return failed.load(); }));
        Texts expected = reachable ? Texts{"Closing stream", "Closing client", "Disconnected"} : Texts{"Disconnected"};
        expected.insert(expected.end(), {"Stopping network...", "Disconnected"});
        EXPECT_EQ(linesOfTheFailure(), expected) << reachable;
        EXPECT_EQ(log->Has("Closing client"), reachable);
        EXPECT_EQ(gateway.Requests().size(), reachable ? 1u : 0u);
        network->Dispose();
    }
}

TEST_F(Transport, TheThreadedOneAbandonsAnAttemptThatIsNeverAnswered) {
    settings->rpcTimeout = 200;
    const LoopbackGateway gateway([silent = false](const Request& request) mutable {
        return request.payload == "slow" && !std::exchange(silent, true) ? Reply{} : LoopbackGateway::Echo(request);
    });
    Connect(gateway, true);
    Send("quick");
    Send("slow");
    Settle();
    EXPECT_EQ(ear->Answers(), (Texts{"quick", "slow"}));
    EXPECT_GE(gateway.connections, 2);
}

}  // namespace
}  // namespace bramble
