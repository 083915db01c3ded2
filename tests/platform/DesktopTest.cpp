/*
 * Tests web requests against local files and a tiny server on this machine, then the device's id
 * and its choice of addresses to open. The server answers a single connection on its own thread
 * while the test runs frames until the request is done. What it heard may be read only after that
 * thread has been joined.
 */
#include <arpa/inet.h>
#include <poll.h>

#include <thread>

#include "platform/desktop/CurlWeb.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/system/Files.h"
#include "tests/support/screens/StageFixture.h"

namespace bramble {
namespace {

using testing::HasSubstr;

/// Answers one request on the loopback interface, once it has heard `lastWords`.
class OneAnswerServer {
public:
    OneAnswerServer(std::string lastWords, std::string answer) {
        // Port 0 lets the system pick a free one, which getsockname then reports for the url.
        // Listening begins before the thread starts, so a client can connect as soon as the
        // constructor returns.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_TRUE(bind(listener, generic, size) == 0 && listen(listener, 1) == 0 &&
                    getsockname(listener, generic, &size) == 0);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        // The strings are captured by copy, since the parameters are gone before the thread has
        // finished with them.
        thread = std::jthread([=, this] { Serve(lastWords, answer); });
    }
    ~OneAnswerServer() { close(listener); }

    // Joining first makes it sound to read what the thread wrote. Call it once at most: a second
    // join would throw.
    std::string Heard() {
        thread.join();
        return heard;
    }

    std::string url;

private:
    void Serve(const std::string& lastWords, const std::string& answer) {
        pollfd waiting{listener, POLLIN, 0};
        // Gives up after 20 seconds, so a client that never connects cannot hang the join.
        if (poll(&waiting, 1, 20000) != 1) return;
        const int client = accept(listener, nullptr, nullptr);
        // Stops at the expected words rather than at the end of the stream, because the client
        // keeps its side open while it waits for the answer.
        for (char byte = 0; !heard.ends_with(lastWords) && read(client, &byte, 1) == 1;) heard += byte;
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(client);
    }

    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    std::string heard;
    // Declared last so that it is destroyed, and thereby joined, before the text it writes to.
    std::jthread thread;
};

class WebBackEnd : public StageFixture {
protected:
    // Keeps requests to the loopback address from going through a proxy set in the environment.
    WebBackEnd() { setenv("no_proxy", "127.0.0.1", 1); }

    WebRequest Fetch(const WebQuery& query) {
        const auto request = web.Send(query);
        while (!request->isDone) Frame();
        return *request;
    }

    CurlWeb web;
};

TEST_F(WebBackEnd, PostsItsBodyAndTakesABadStatusAsAnError) {
    OneAnswerServer server("payload", "HTTP/1.0 404 Not Found\r\nX-Why: a\r\nx-why: b\r\n\r\ngone");
    // A header value with a line break must not become a second header line.
    const WebRequest answer = Fetch({server.url, "payload", {{"X-Fine", "1"}, {"X-Sly", "1\r\nX-Smuggled: 1"}}});
    EXPECT_THAT(server.Heard(),
                testing::AllOf(HasSubstr("POST / "), HasSubstr("X-Fine: 1"), Not(HasSubstr("Smuggled"))));
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.bytes, "gone");
    // Names that differ only in case are merged under the lower-case one, with their values joined
    // in order.
    EXPECT_THAT(answer.responseHeaders, testing::ElementsAre(testing::Pair("x-why", "a, b")));
    EXPECT_THAT(answer.error, HasSubstr("404"));
}

TEST_F(WebBackEnd, ReadsLocalFilesButIsNotRedirectedToThem) {
    const Files::Path file = Files::DataFolder() / "page";
    Files::Write(file, "local");
    const std::string address = "file://" + file.string();
    EXPECT_EQ(Fetch({address}).bytes, "local");
    EXPECT_NE(Fetch({address + "-missing"}).error, "");

    OneAnswerServer server("\r\n\r\n", "HTTP/1.0 302 Found\r\nLocation: " + address + "\r\n\r\n");
    const WebRequest redirected = Fetch({server.url});
    EXPECT_EQ(redirected.bytes, "");
    EXPECT_NE(redirected.error, "");

    // Nobody keeps this request, and a single frame must still be enough to finish it.
    web.Send({address});
    Frame();
    EXPECT_TRUE(web.IsIdle());
}

TEST(DesktopDevice, KeepsItsIdAndOpensOnlyWebAndMailAddresses) {
    const std::string id = DesktopDevice().info.id;
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(DesktopDevice().info.id, id);
    // The scheme may be in either case and a space is accepted; bare paths, options, file
    // addresses and line breaks are not.
    for (const char* fine : {"https://example.org/?a=b c", "HTTP://example.org", "mailto:help@example.org"}) {
        EXPECT_TRUE(DesktopDevice::MayOpen(fine)) << fine;
    }
    for (const char* unsafe : {"file:///bin/sh", "--help", "/tmp/run.desktop", "https://a\nb", ""}) {
        EXPECT_FALSE(DesktopDevice::MayOpen(unsafe)) << unsafe;
    }
}

}  // namespace
}  // namespace bramble
