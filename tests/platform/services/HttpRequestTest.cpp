#include "platform/services/HttpRequest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace engine {
namespace {

// A server that takes connections (the system's backlog does) and never says a word.
class SilentServer {
public:
    SilentServer() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 16);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// A time limit too small to be a whole millisecond is still a limit, never "no limit".
TEST(HttpRequestTest, ATinyTimeLimitStillEndsARequestToASilentServer) {
    SilentServer server;
    for (double seconds : {0.0004, 1e-9}) {
        SCOPED_TRACE(seconds);
        HttpRequest request;
        ASSERT_TRUE(request.Start({server.Url(), seconds, 1024, 2, nullptr}));
        ASSERT_TRUE(request.WaitFor(std::chrono::seconds(10)));
        EXPECT_FALSE(request.outcome().ok);
        EXPECT_EQ(request.outcome().attemptsMade, 2);
        EXPECT_NE(request.outcome().error.find("imeout"), std::string::npos)
            << request.outcome().error;
    }
}

}  // namespace
}  // namespace engine
