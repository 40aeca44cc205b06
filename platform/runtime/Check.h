#pragma once

#include <cstdlib>

#include "platform/runtime/Log.h"

// Programmer mistakes (an unknown operation name, a misuse of the runtime) stop the program at
// once with a log line, in every build type, so they are never silently ignored.
#define GLACIVAR_CHECK(condition, subsystem, message)     \
    do {                                                  \
        if (!(condition)) {                               \
            ::engine::Log::Error((subsystem), (message)); \
            std::abort();                                 \
        }                                                 \
    } while (false)
