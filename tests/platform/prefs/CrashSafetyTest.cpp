#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/prefs/PlayerPrefs.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

constexpr int kBatchKeys = 8;

// Writes batch `generation`: a generation key and a set of keys that all carry it.
void WriteBatch(PlayerPrefs& prefs, int generation) {
    prefs.SetInt("generation", generation);
    for (int k = 0; k < kBatchKeys; ++k) {
        prefs.SetInt("int" + std::to_string(k), generation);
    }
    prefs.SetFloat("float", static_cast<float>(generation) * 0.5f);
    prefs.SetString("text", std::string(static_cast<size_t>(generation % 300), 't'));
}

// The store holds one complete batch: every key agrees with the generation key.
void ExpectOneCompleteBatch(const PlayerPrefs& prefs, int generation) {
    EXPECT_EQ(prefs.Entries().size(), static_cast<size_t>(kBatchKeys + 3));
    for (int k = 0; k < kBatchKeys; ++k) {
        EXPECT_EQ(prefs.GetInt("int" + std::to_string(k), -1), generation) << k;
    }
    EXPECT_EQ(prefs.GetFloat("float", -1.0f), static_cast<float>(generation) * 0.5f);
    EXPECT_EQ(prefs.GetString("text", "?"),
              std::string(static_cast<size_t>(generation % 300), 't'));
}

// Runs `body` in a child process that reports through `signalFd`; returns its pid.
template <class Body>
pid_t Spawn(int& readFd, Body body) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    readFd = fds[0];
    return pid;
}

bool ReadSignals(int fd, int count) {
    char buffer[64];
    while (count > 0) {
        const ssize_t n =
            read(fd, buffer, std::min<size_t>(sizeof(buffer), static_cast<size_t>(count)));
        if (n <= 0) {
            return false;
        }
        count -= static_cast<int>(n);
    }
    return true;
}

void Kill(pid_t pid, int fd) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fd);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

struct CrashSafety : PrefsDirTest {};

TEST_F(CrashSafety, KilledDuringAnUnsavedBurstTheFirstSaveRemains) {
    int fd = -1;
    const pid_t pid = Spawn(fd, [&](int signalFd) {
        PlayerPrefs prefs(path_);
        WriteBatch(prefs, 1);
        prefs.Save();
        (void)!write(signalFd, "s", 1);
        for (int g = 2;; ++g) {  // changes that are never saved
            WriteBatch(prefs, g);
            prefs.SetInt("extra" + std::to_string(g % 1000), g);
        }
    });
    ASSERT_TRUE(ReadSignals(fd, 1));
    Kill(pid, fd);

    PlayerPrefs prefs(path_);
    EXPECT_EQ(prefs.GetInt("generation"), 1);
    ExpectOneCompleteBatch(prefs, 1);
    EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

// A player action's saves inside a Batch: killed after some of them, none remain.
TEST_F(CrashSafety, KilledInsideABatchNoneOfItsSavesRemain) {
    {
        PlayerPrefs prefs(path_);
        WriteBatch(prefs, 1);
        prefs.Save();
    }
    int fd = -1;
    const pid_t pid = Spawn(fd, [&](int signalFd) {
        PlayerPrefs prefs(path_);
        PlayerPrefs::Batch action(prefs);
        prefs.SetInt("generation", 2);
        prefs.Save();
        prefs.SetInt("int0", 2);
        prefs.Save();
        (void)!write(signalFd, "s", 1);
        for (;;) {  // the action never ends
            pause();
        }
    });
    ASSERT_TRUE(ReadSignals(fd, 1));
    Kill(pid, fd);

    PlayerPrefs prefs(path_);
    ExpectOneCompleteBatch(prefs, 1);
    EXPECT_EQ(prefs.GetInt("generation"), 1);
}

// A child saves batch after batch and is killed at a random point (after a random number of
// completed saves, while it is busy with the next ones). The store reopens holding one whole
// batch, at least as new as the last save the child reported.
TEST_F(CrashSafety, KilledAtARandomMomentTheStoreHoldsACompletedSave) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int reported = std::uniform_int_distribution<int>(1, 40)(random);
        const int before = PlayerPrefs(path_).GetInt("generation");  // the last round's
        int fd = -1;
        const pid_t pid = Spawn(fd, [&](int signalFd) {
            PlayerPrefs prefs(path_);
            const int start = prefs.GetInt("generation");
            for (int g = start + 1;; ++g) {
                WriteBatch(prefs, g);
                prefs.Save();
                (void)!write(signalFd, "s", 1);
            }
        });
        ASSERT_TRUE(ReadSignals(fd, reported));
        Kill(pid, fd);

        PlayerPrefs prefs(path_);
        const int generation = prefs.GetInt("generation", -1);
        EXPECT_GE(generation, before + reported);
        ExpectOneCompleteBatch(prefs, generation);
        ASSERT_TRUE(logLines_.empty()) << logLines_.front();
    }
}

}  // namespace
}  // namespace engine::testing
