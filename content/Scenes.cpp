#include "content/Scenes.h"

#include "platform/runtime/Runtime.h"

namespace content {

void RegisterScenes(engine::Runtime& runtime) {
    runtime.RegisterScene("FirstScene", 0, [](engine::Runtime& rt) { rt.CreateObject("Boot"); });
    runtime.RegisterScene("MainMenu", 1, [](engine::Runtime& rt) { rt.CreateObject("Canvas"); });
    runtime.RegisterScene("GamePlay", 2, [](engine::Runtime& rt) { rt.CreateObject("World"); });
}

}  // namespace content
