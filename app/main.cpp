#include "content/Scenes.h"
#include "platform/runtime/Runtime.h"

int main() {
    engine::Runtime runtime;
    content::RegisterScenes(runtime);
    runtime.LoadScene(0);
    runtime.Frame(1.0f / 60.0f);
    return 0;
}
