/*
 * Sets up the shared services before creating the LoadTest object, so its component finds them in
 * place.
 */
#include "content/ContentServices.h"
#include "content/Scenes.h"
#include "menu/LoadTest.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {

void BuildBootScene(engine::Runtime& runtime) {
    EnsureServices(runtime);
    runtime.CreateObject("LoadTest")->AddComponent<game::LoadTest>();
}

}  // namespace content
