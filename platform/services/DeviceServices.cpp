/*
 * Counts and logs vibrations, and passes a quit request on to the runtime, which must outlive this
 * object because it is held by reference.
 */
#include "platform/services/DeviceServices.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

DeviceServices::DeviceServices(Runtime& runtime, UrlOpener::Mode openerMode)
    : runtime_(runtime), opener_(openerMode) {}

void DeviceServices::Vibrate() {
    ++vibrations_;
    Log::Info("DEVICE", "vibrate");
}

void DeviceServices::Quit() {
    Log::Info("DEVICE", "quit requested");
    runtime_.Quit();
}

}  // namespace engine
