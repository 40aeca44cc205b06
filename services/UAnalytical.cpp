/*
 * The sink is looked up in the runtime on each call, so one registered after this component was
 * made still receives later events.
 */
#include "services/UAnalytical.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AnalyticsSink.h"

namespace game {

void UAnalytical::LogEvent(std::string_view name) {
    if (auto* sink = runtime().FindService<engine::AnalyticsSink>()) {
        sink->LogEvent(name);
    } else {
        engine::Log::Info("ANALYTICS", std::string("no sink for ") + std::string(name));
    }
}

}  // namespace game
