/*
 * Serves canned HTTP replies to tests from a background thread. A test registers replies with
 * Route, hands the address from Url to the code under test and reads the count with Hits. Serve
 * waits for connections and passes them one by one to Answer, which shares the routes and counts
 * with the test's thread under a mutex.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: each path answers with its list of canned
// replies in turn (the last one repeats), and counts its requests. Unknown paths get 404.
class HttpTestServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };

    HttpTestServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one, so tests running side by side do not collide;
        // getsockname below reads back which it was.
        address.sin_port = 0;
        const int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listen_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Serve uses the listening socket at once.
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread is joined before the socket is closed, so Serve never polls a closed descriptor.
    ~HttpTestServer() {
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Replaces the replies of a path and sets its count back to 0, so the new list starts from its
    // first reply.
    void Route(const std::string& path, std::vector<Reply> replies) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(replies);
        hits_[path] = 0;
    }
    // A path without a route reads as 0 even if it was requested, since Answer counts routed paths
    // only.
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The wait ends after 20 ms without a connection, so the loop sees stop_ soon.
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept(listen_, nullptr, nullptr);
            if (client >= 0) {
                Answer(client);
                ::close(client);
            }
        }
    }

    void Answer(int client) {
        std::string request;
        char buffer[2048];
        // Reads up to the blank line that ends the headers, or to 64 KB; a request body is not
        // waited for.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<size_t>(n));
        }
        // The path stands between the first two spaces: in "GET /settings HTTP/1.1" it starts at
        // index 4.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Reply reply{404, "not found"};
        {
            // Held for the lookup only. The reply is copied, so a slow client does not keep Route
            // or Hits waiting.
            std::lock_guard lock(mutex_);
            auto it = routes_.find(path);
            if (it != routes_.end() && !it->second.empty()) {
                const size_t hit = static_cast<size_t>(hits_[path]++);
                // With two replies, requests 1, 2 and 3 get entries 0, 1 and 1.
                reply = it->second[std::min(hit, it->second.size() - 1)];
            }
        }
        const std::string response = "HTTP/1.1 " + std::to_string(reply.status) +
                                     " X\r\nContent-Type: application/json\r\nContent-Length: " +
                                     std::to_string(reply.body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + reply.body;
        size_t sent = 0;
        while (sent < response.size()) {
            // One call may send just part of the data, hence the loop. MSG_NOSIGNAL turns a
            // connection closed by the client into an error instead of a signal that would end the
            // test program.
            const ssize_t n =
                ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<size_t>(n);
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::vector<Reply>> routes_;
    std::map<std::string, int> hits_;
};

}  // namespace engine
