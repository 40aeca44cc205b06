#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// One HTTP(S) GET on a worker thread, so the game's frame never waits for the network.
// Only http and https are used, redirects included; the answer is capped in size; every
// attempt has a time limit. The owner polls done() each frame and reads the outcome on the
// main thread. Destroying a request in flight cancels it.
class HttpRequest {
public:
    struct Options {
        std::string url;
        double timeoutSeconds = 5.0;
        size_t maxBytes = 64 * 1024;
        int attempts = 1;
        // Judges an answer on the worker (it must not touch the game): false with a reason
        // makes the attempt a failure and the next attempt runs.
        std::function<bool(const std::string& body, std::string& reason)> accept;
    };

    struct Outcome {
        bool ok = false;
        long status = 0;
        std::string body;
        std::string error;                  // why the last attempt failed
        std::vector<std::string> failures;  // one line per failed attempt, for the log
        int attemptsMade = 0;
    };

    HttpRequest() = default;
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Starts the request. False (and done at once, with the reason) for an address that is
    // not http(s) or a request already under way.
    bool Start(Options options);
    bool started() const { return started_; }
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Valid once done().
    const Outcome& outcome() const { return outcome_; }
    // Waits for the worker up to `limit` (tools and tests; the game polls done()).
    bool WaitFor(std::chrono::milliseconds limit);
    void Cancel();

    // Whether the address may be fetched (http or https, a host, no spaces or controls).
    static bool IsFetchable(const std::string& url, std::string& reason);

private:
    void Run();
    bool Attempt(std::string& body, long& status, std::string& error);

    Options options_;
    Outcome outcome_;
    std::thread worker_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    bool started_ = false;
};

}  // namespace engine
