/*
 * Fetches one address with libcurl on a thread of its own, trying again after a failure up to a
 * set number of attempts. Start checks the options and launches Run, which calls Attempt until one
 * succeeds, the attempts run out or the request is cancelled. Run gathers everything in a local
 * result and publishes it to outcome_ before it sets done_, so a reader that sees done() sees the
 * whole outcome. Cancellation is a flag that the loop and curl's progress callback look at. A
 * request object serves one Start only.
 */
#include "platform/services/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

struct Transfer {
    std::string* body;
    size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
};

// curl may call this many times for one answer, so the limit is checked against what has been
// gathered so far: with a limit of 100 and 90 bytes held, a piece of 20 is refused whole. tooLarge
// lets Attempt tell this from other write errors.
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->body->size() + bytes > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->body->append(data, bytes);
    return bytes;
}

// curl calls this during a transfer; a result other than 0 makes it give up, which is how Cancel
// reaches a request that is waiting for the server.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

void GlobalInit() {
    // curl's global set-up is not thread-safe: it runs once, on the thread that starts the
    // first request.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The worker uses this object's members, so it must have ended before they go away; cancelling
// first keeps the join short.
HttpRequest::~HttpRequest() {
    Cancel();
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool HttpRequest::IsFetchable(const std::string& url, std::string& reason) {
    if (url.empty()) {
        reason = "no address";
        return false;
    }
    if (url.size() > 2048) {
        reason = "address too long";
        return false;
    }
    for (char c : url) {
        if (std::isgraph(static_cast<unsigned char>(c)) == 0) {
            reason = "address holds a space or a control character";
            return false;
        }
    }
    const bool https = url.starts_with("https://");
    if (!https && !url.starts_with("http://")) {
        reason = "only http and https addresses are fetched";
        return false;
    }
    // The length of the scheme is also the index where the host begins; a slash there, or the end
    // of the text, means there is no host.
    const size_t hostStart = https ? 8 : 7;
    if (url.size() <= hostStart || url[hostStart] == '/') {
        reason = "no host";
        return false;
    }
    return true;
}

bool HttpRequest::Start(Options options) {
    if (started_) {
        return false;
    }
    started_ = true;
    options_ = std::move(options);
    if (options_.attempts < 1) {
        options_.attempts = 1;
    }
    // Written as a negated test so that NaN, too, falls back to 5 seconds.
    if (!(options_.timeoutSeconds > 0.0) || options_.timeoutSeconds > 120.0) {
        options_.timeoutSeconds = 5.0;
    }
    std::string reason;
    if (!IsFetchable(options_.url, reason)) {
        outcome_.error = reason;
        outcome_.failures.push_back(reason);
        done_.store(true, std::memory_order_release);
        return false;
    }
    GlobalInit();
    worker_ = std::thread([this] { Run(); });
    return true;
}

void HttpRequest::Cancel() {
    cancel_.store(true);
}

bool HttpRequest::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, limit, [this] { return done(); });
}

void HttpRequest::Run() {
    Outcome result;
    for (int attempt = 1; attempt <= options_.attempts && !cancel_.load(); ++attempt) {
        result.attemptsMade = attempt;
        std::string body;
        long status = 0;
        std::string error;
        bool ok = Attempt(body, status, error);
        if (ok && options_.accept && !options_.accept(body, error)) {
            ok = false;
        }
        result.status = status;
        if (ok) {
            result.ok = true;
            result.body = std::move(body);
            result.error.clear();
            break;
        }
        result.error = error;
        result.failures.push_back("attempt " + std::to_string(attempt) + ": " + error);
    }
    // A cancel that comes after an attempt has succeeded does not undo the success.
    if (cancel_.load() && !result.ok) {
        result.error = "cancelled";
    }
    {
        // Held while done_ changes, so WaitFor cannot miss the notification between testing done()
        // and going to sleep.
        std::lock_guard lock(mutex_);
        outcome_ = std::move(result);
        done_.store(true, std::memory_order_release);
    }
    finished_.notify_all();
}

bool HttpRequest::Attempt(std::string& body, long& status, std::string& error) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        error = "cannot start a transfer";
        return false;
    }
    Transfer transfer{&body, options_.maxBytes, false, &cancel_};
    // curl reads a limit of 0 as "none": a limit below a millisecond is one millisecond, so
    // a silent server can never hold the request open for ever.
    const long timeoutMs =
        std::max(1L, static_cast<long>(std::ceil(options_.timeoutSeconds * 1000.0)));
    curl_easy_setopt(curl, CURLOPT_URL, options_.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "glacivar");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress function only when NOPROGRESS is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Tested before curl's own code, because the refused write also makes curl fail and its
    // message would not name the size limit.
    if (transfer.tooLarge) {
        error = "answer larger than " + std::to_string(options_.maxBytes) + " bytes";
        return false;
    }
    if (code != CURLE_OK) {
        error = curl_easy_strerror(code);
        return false;
    }
    if (status < 200 || status > 299) {
        error = "HTTP status " + std::to_string(status);
        return false;
    }
    return true;
}

}  // namespace engine
