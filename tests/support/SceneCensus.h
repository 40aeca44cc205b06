#pragma once

#include <cstddef>
#include <ostream>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/TweenService.h"

namespace engine::testing {

// What the runtime holds at one moment: every object of the loaded scenes (active or not),
// the live components, routines, delayed calls and tweens. Two censuses taken at the same
// point of the same run tell whether scene loads leave anything behind.
struct SceneCensus {
    size_t objects = 0;
    size_t components = 0;
    size_t routines = 0;
    size_t delayedCalls = 0;
    size_t tweens = 0;

    static SceneCensus Of(Runtime& runtime) {
        SceneCensus c;
        for (const auto& scene : runtime.loadedScenes()) {
            for (GameObject* root : scene->roots) {
                c.objects += CountSubtree(*root->transform());
            }
        }
        for (const Component* component : runtime.allComponents()) {
            c.components += component != nullptr ? 1 : 0;
        }
        c.routines = runtime.scheduler().liveRoutineCount();
        c.delayedCalls = runtime.scheduler().pendingCallCount();
        if (const auto* tweens = runtime.FindService<TweenService>()) {
            c.tweens = tweens->activeCount();
        }
        return c;
    }

    bool operator==(const SceneCensus&) const = default;

private:
    static size_t CountSubtree(const Transform& t) {
        size_t n = 1;
        for (const Transform* child : t.children()) {
            n += CountSubtree(*child);
        }
        return n;
    }
};

inline std::ostream& operator<<(std::ostream& out, const SceneCensus& c) {
    return out << c.objects << " objects, " << c.components << " components, " << c.routines
               << " routines, " << c.delayedCalls << " delayed calls, " << c.tweens << " tweens";
}

}  // namespace engine::testing
