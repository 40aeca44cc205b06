#pragma once

#include <string_view>

#include "platform/runtime/Component.h"

namespace game {

// Forwards custom event texts to the analytics event sink (a log line when there is none).
class UAnalytical : public engine::Component {
public:
    void LogEvent(std::string_view name);
};

}  // namespace game
