#include "tests/net/LoopbackGateway.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

#include "proto/codec/Record.h"

namespace bramble {
namespace {

template <class T, class Free>
std::shared_ptr<T> Owned(T* object, Free release) {
    if (!object) throw std::runtime_error("OpenSSL could not make an object");
    return std::shared_ptr<T>(object, release);
}

// The server's end of one connection, with or without TLS.
struct Peer {
    std::optional<std::string> Read(std::size_t length) const {
        std::string bytes(length, '\0');
        for (std::size_t have = 0; have < length;) {
            const long count = tls ? SSL_read(tls.get(), &bytes[have], static_cast<int>(length - have))
                                   : ::read(socket, &bytes[have], length - have);
            if (count <= 0) return std::nullopt;
            have += static_cast<std::size_t>(count);
        }
        return bytes;
    }

    void Write(std::string_view bytes) const {
        if (bytes.empty()) return;
        if (tls) {
            SSL_write(tls.get(), bytes.data(), static_cast<int>(bytes.size()));
        } else {
            ::send(socket, bytes.data(), bytes.size(), 0);
        }
    }

    int socket;
    std::shared_ptr<SSL> tls;
};

// For this thread only: the client must cope with a closed socket by itself.
void IgnoreBrokenPipes() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

TestCertificate::TestCertificate(const std::string& hostName, const std::filesystem::path& folder)
    : certificateFile(folder / (hostName + ".pem")), keyFile(folder / (hostName + ".key")) {
    const auto key = Owned(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
    const auto certificate = Owned(X509_new(), &X509_free);
    X509_set_version(certificate.get(), X509_VERSION_3);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());

    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(hostName.c_str()), -1,
                               -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    const auto madeOutTo = Owned(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, ("DNS:" + hostName).c_str()), &X509_EXTENSION_free);
    X509_add_ext(certificate.get(), madeOutTo.get(), -1);
    X509_sign(certificate.get(), key.get(), nullptr);

    std::filesystem::create_directories(folder);
    PEM_write_bio_X509(Owned(BIO_new_file(certificateFile.c_str(), "w"), &BIO_free).get(), certificate.get());
    PEM_write_bio_PrivateKey(Owned(BIO_new_file(keyFile.c_str(), "w"), &BIO_free).get(), key.get(), nullptr, nullptr, 0,
                             nullptr, nullptr);
}

std::string LoopbackGateway::AnswerFrame(const Request& request, const std::string& payload,
                                         ServerClientMessageHeader header) {
    if (!header.tokenid.IsSet()) header.tokenid = request.header.tokenid;
    return Frame::Build(Encode(header), payload);
}

LoopbackGateway::LoopbackGateway(Handler handler, const TestCertificate* certificate) : handler(std::move(handler)) {
    if (certificate) {
        tls = Owned(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
        SSL_CTX_use_certificate_file(tls.get(), certificate->certificateFile.c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(tls.get(), certificate->keyFile.c_str(), SSL_FILETYPE_PEM);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::bind(listener, generic, size) != 0 || ::listen(listener, 16) != 0 ||
        ::getsockname(listener, generic, &size) != 0) {
        throw std::runtime_error("No loopback port to listen on");
    }
    port = ntohs(address.sin_port);
    acceptor = std::thread([this] { Accept(); });
}

LoopbackGateway::~LoopbackGateway() {
    ::shutdown(listener, SHUT_RDWR);
    acceptor.join();
    for (const int client : clients) ::shutdown(client, SHUT_RDWR);
    for (auto& server : servers) server.join();
    for (const int client : clients) ::close(client);
    ::close(listener);
}

std::vector<LoopbackGateway::Request> LoopbackGateway::Requests() const {
    const std::scoped_lock guard(lock);
    return requests;
}

void LoopbackGateway::Accept() {
    for (int client; (client = ::accept(listener, nullptr, nullptr)) >= 0;) {
        const int on = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        clients.push_back(client);
        servers.emplace_back([this, client, connection = ++connections] {
            IgnoreBrokenPipes();
            Serve(client, connection);
            ::shutdown(client, SHUT_RDWR);
        });
    }
}

void LoopbackGateway::Serve(int client, int connection) {
    Peer peer{client, nullptr};
    if (tls) {
        peer.tls = Owned(SSL_new(tls.get()), &SSL_free);
        SSL_set_fd(peer.tls.get(), client);
        if (SSL_accept(peer.tls.get()) != 1) return;
    }
    while (const auto length = peer.Read(Frame::FRAME_LENGTH_SIZE)) {
        const auto body = peer.Read(Frame::BodyLength(*length));
        if (!body) return;
        const Frame::Parts parts = Frame::Split(*body);
        const Reply reply =
            Respond({Decode<ClientServerMessageHeader>(parts.header), std::string(parts.payload), connection});

        const std::string_view bytes = reply.bytes;
        peer.Write(bytes.substr(0, reply.splitAt));
        if (reply.splitAt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
        peer.Write(bytes.substr(reply.splitAt));
        if (reply.hangUp) return;
    }
}

LoopbackGateway::Reply LoopbackGateway::Respond(const Request& request) {
    if (request.header.service == "ping") {
        ++pings;
        return {AnswerFrame(request, {})};
    }
    const std::scoped_lock guard(lock);
    requests.push_back(request);
    return handler(request);
}

}  // namespace bramble
