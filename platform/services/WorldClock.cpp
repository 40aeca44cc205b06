/*
 * Asks a web address for the current time and turns the answer into a DateTime. Request starts a
 * background fetch and sets the state to Pending; the caller then repeats Poll, which moves the
 * state to Ready or Failed once the request is done. ReadAnswer does the parsing and is used
 * twice: as the request's acceptance test and again in Poll to obtain the value. WaitFor only
 * blocks, so Poll is still needed after it.
 */
#include "platform/services/WorldClock.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/services/DateTimeFormat.h"
#include "platform/services/JsonText.h"

namespace engine {
namespace {

// Returns a view into the caller's text, so that text must outlive the result; blank input gives
// an empty view.
std::string_view Trim(std::string_view s) {
    const char* spaces = " \t\r\n";
    const size_t start = s.find_first_not_of(spaces);
    if (start == std::string_view::npos) {
        return {};
    }
    const size_t end = s.find_last_not_of(spaces);
    return s.substr(start, end - start + 1);
}

}  // namespace

// Takes three shapes of answer: a JSON object with the time in the named field, a text in double
// quotes, or the bare text. Whatever the shape, the time must match format, and on failure error
// gives the reason.
std::optional<DateTime> WorldClock::ReadAnswer(std::string_view body, std::string_view format,
                                               std::string_view field, std::string& error) {
    if (body.size() > MaxAnswerBytes) {
        error = "answer of " + std::to_string(body.size()) + " bytes is too large";
        return std::nullopt;
    }
    std::string_view text = Trim(body);
    if (text.empty()) {
        error = "empty answer";
        return std::nullopt;
    }
    std::string value;
    if (text.front() == '{') {
        const nlohmann::json root = JsonText::Parse(text);
        if (root.is_discarded() || !root.is_object()) {
            error = "answer is not valid JSON";
            return std::nullopt;
        }
        const auto it = root.find(std::string(field));
        if (it == root.end() || !it->is_string()) {
            error = "answer has no text field '" + std::string(field) + "'";
            return std::nullopt;
        }
        value = it->get<std::string>();
    } else {
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        // Escapes inside the quotes are not decoded.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            text = text.substr(1, text.size() - 2);
        }
        value = std::string(text);
    }
    std::string why;
    std::optional<DateTime> t = DateTimeFormat::ParseExact(value, format, why);
    if (!t) {
        error = "time text does not match '" + std::string(format) + "': " + why;
    }
    return t;
}

void WorldClock::Request(const Settings& settings) {
    settings_ = settings;
    // maxRetries is the total number of attempts, the first included, and is held to 1 to 10
    // before it is passed on.
    if (settings_.maxRetries < 1) {
        Log::Warning("CLOCK", "maxRetries " + std::to_string(settings_.maxRetries) +
                                  " is below 1; asking once");
        settings_.maxRetries = 1;
    } else if (settings_.maxRetries > 10) {
        Log::Warning("CLOCK", "maxRetries " + std::to_string(settings_.maxRetries) +
                                  " is above 10; asking 10 times");
        settings_.maxRetries = 10;
    }
    // Replaces a request still under way, so the earlier answer is no longer read.
    request_ = std::make_unique<HttpRequest>();
    state_ = State::Pending;
    error_.clear();
    HttpRequest::Options options;
    options.url = settings_.url;
    options.timeoutSeconds = settings_.timeoutSeconds;
    options.maxBytes = MaxAnswerBytes;
    options.attempts = settings_.maxRetries;
    // Copies: the worker must not reach back into this object.
    options.accept = [format = settings_.format, field = settings_.field](const std::string& body,
                                                                          std::string& reason) {
        // Uses the same format and field as Poll, so a body accepted here parses there as well.
        return ReadAnswer(body, format, field, reason).has_value();
    };
    request_->Start(std::move(options));
}

WorldClock::State WorldClock::Poll() {
    // Pending implies that request_ is set, so testing the state first keeps a null request from
    // being dereferenced, both before the first Request and after the outcome has been taken.
    if (state_ != State::Pending || !request_->done()) {
        return state_;
    }
    const HttpRequest::Outcome& outcome = request_->outcome();
    // Each failed attempt goes to the log file; the terminal hears only the outcome.
    for (const std::string& line : outcome.failures) {
        Log::Info("CLOCK", settings_.url + ": " + line);
    }
    std::string why;
    std::optional<DateTime> t;
    if (outcome.ok) {
        t = ReadAnswer(outcome.body, settings_.format, settings_.field, why);
    }
    if (t) {
        // time_ is written only on success; after a failure it still holds its earlier value.
        time_ = *t;
        state_ = State::Ready;
        Log::Info("CLOCK", "world clock says " + time_.ToRoundTrip());
    } else {
        error_ = outcome.ok ? why : outcome.error;
        state_ = State::Failed;
        Log::Warning("CLOCK", "world clock unreachable: " + error_);
    }
    // The outcome refers into the request, so it is released only after its last use.
    request_.reset();
    return state_;
}

bool WorldClock::WaitFor(std::chrono::milliseconds limit) {
    // With no request under way there is nothing to wait for, and the answer is true at once.
    return request_ == nullptr || request_->WaitFor(limit);
}

}  // namespace engine
