#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>

namespace engine::testing {

// How a child of RunCutAtWrite ended.
enum class CutEnd {
    Finished,  // act() ran to its end
    Cut,       // a write went past the limit and killed the child there
    Failed,    // anything else (a crash, an assertion)
};

// Crashes a process at an exact write, the way a power cut or a kill would: a child runs
// prepare(), then may write nothing at or past byte `bytes` of any file; the write that would
// kills it with SIGXFSZ before any of it lands. Sweeping `bytes` from 0 upwards stops an
// action at each of its writes in turn (a store's write-ahead log starts empty after a clean
// close, and commits only append to it).
template <class Prepare, class Act>
CutEnd RunCutAtWrite(size_t bytes, Prepare prepare, Act act) {
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        prepare();
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
        act();
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return CutEnd::Failed;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return CutEnd::Finished;
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ ? CutEnd::Cut : CutEnd::Failed;
}

}  // namespace engine::testing
