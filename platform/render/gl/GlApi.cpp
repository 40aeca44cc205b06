/*
 * Fills each member of GlApi by asking the loader for its name with "gl" in front.
 */
#include "platform/render/gl/GlApi.h"

namespace engine {

bool GlApi::Load(GlProcLoader loader, const char** missing) {
    bool ok = true;
// Loading continues after a miss, but ok lets only the first missing name be reported.
#define GLACIVAR_GL_LOAD(type, name)                   \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (name == nullptr && ok) {                       \
        ok = false;                                    \
        if (missing != nullptr) {                      \
            *missing = "gl" #name;                     \
        }                                              \
    }
    GLACIVAR_GL_FUNCTIONS(GLACIVAR_GL_LOAD)
#undef GLACIVAR_GL_LOAD
    return ok;
}

}  // namespace engine
