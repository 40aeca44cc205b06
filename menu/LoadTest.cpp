/*
 * Loads the scene named FirstScene when the component starts.
 */
#include "menu/LoadTest.h"

#include "platform/runtime/Runtime.h"

namespace game {

void LoadTest::Start() {
    runtime().LoadScene("FirstScene");
}

}  // namespace game
