#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/TickRecorder.h"

namespace engine::testing {
namespace {

// An unknown name is a mistake in the game's code: it stops the program at once, naming it.
TEST(ProgrammerError, UnknownNamesStopTheProgram) {
    EventLog log;
    Runtime runtime;
    runtime.RegisterScene("Menu", 1, [](Runtime&) {});
    auto* rec = runtime.CreateObject("A")->AddComponent<TickRecorder>(log, "A");
    EXPECT_DEATH(rec->Invoke("Pnig", 1.0f), "Invoke of unknown operation 'Pnig' on A");
    EXPECT_DEATH(rec->InvokeRepeating("Pnig", 1.0f, 1.0f), "unknown operation 'Pnig'");
    EXPECT_DEATH(rec->StartCoroutine("Pnig"), "unknown routine 'Pnig'");
    EXPECT_DEATH(rec->CallOperation("Pnig"), "unknown operation 'Pnig'");
    EXPECT_DEATH(runtime.LoadScene("Manu"), "LoadScene of unknown scene 'Manu'");
    EXPECT_DEATH(runtime.LoadScene(7), "unknown build index 7");
    EXPECT_DEATH(runtime.LoadSceneAsync("Manu"), "unknown scene 'Manu'");
}

}  // namespace
}  // namespace engine::testing
