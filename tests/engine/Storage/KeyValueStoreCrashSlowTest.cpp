// A writer killed at random moments over many rounds: the long run of the store's tests.
#include "engine/Storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Testing/LogCapture.h"
#include "tests/Support/TempDirectory.h"
#include "tests/engine/Storage/StoreFiles.h"

using Engine::KeyValueStore;
using Engine::LogLevel;
using Engine::Testing::LogCapture;
using StorageTests::FilesStartingWith;
using StorageTests::TempDirectory;

namespace {

// The value written in iteration i: its index, then a run of one letter whose length grows with i,
// so a torn or mixed file cannot pass as a valid value.
std::string CrashValue(int index, int iteration) {
    return std::to_string(index) + ":" +
           std::string(256 * 1024 + iteration * 64 * 1024, static_cast<char>('a' + index % 26));
}

// The index encoded in a value, or -1 when the value is not one that CrashValue wrote.
int DecodeCrashValue(const std::string& value, int base) {
    auto colon = value.find(':');
    if (colon == std::string::npos) return -1;
    int index = std::stoi(value.substr(0, colon));
    int iteration = index - base;
    if (iteration < 0) return -1;
    return value == CrashValue(index, iteration) ? index : -1;
}

// How long one write of a value of the size the writer reaches takes here, so that the kill can be
// placed anywhere inside one.
std::chrono::nanoseconds MeasureOneWrite() {
    TempDirectory tmp;
    KeyValueStore store(tmp.Path());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) store.SetString("k", CrashValue(i, 4));
    return (std::chrono::steady_clock::now() - start) / 4;
}

TEST(KeyValueStoreCrash, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewValue) {
    TempDirectory tmp;
    std::mt19937 random(1227);
    const auto writeTime = MeasureOneWrite();
    int roundsThatLeftATemporary = 0;
    constexpr int Rounds = 50;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int base = round * 100000;
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            Engine::Log::SetConsoleEnabled(false);
            KeyValueStore store(tmp.Path());
            for (int i = 0; i < 10000; ++i) {
                store.SetString("k", CrashValue(base + i, i));
                char done = 1;
                if (write(acks[1], &done, 1) != 1) _exit(2);
            }
            _exit(0);
        }
        close(acks[1]);
        // The acknowledgements say the writer is at work; a seeded share of one write's duration
        // after the chosen one, it dies: before, during or after any step of the next write.
        const int wanted = std::uniform_int_distribution<int>(1, 6)(random);
        const auto extra = std::chrono::duration_cast<std::chrono::nanoseconds>(
            writeTime * std::uniform_real_distribution<double>(0.0, 1.5)(random));
        int received = 0;
        char byte;
        while (received < wanted && read(acks[0], &byte, 1) == 1) ++received;
        const auto killAt = std::chrono::steady_clock::now() + extra;
        while (std::chrono::steady_clock::now() < killAt) {
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(acks[0]);
        ASSERT_EQ(received, wanted) << "writer ended before it was killed";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        if (!FilesStartingWith(tmp.Path(), "prefs.json.tmp.").empty()) ++roundsThatLeftATemporary;

        LogCapture log;
        KeyValueStore reader(tmp.Path());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        const int index = DecodeCrashValue(reader.GetString("k"), base);
        ASSERT_GE(index, 0) << "torn value of " << reader.GetString("k").size() << " bytes";
        // Every acknowledged write has returned, so it must be on disk.
        EXPECT_GE(index, base + wanted - 1);
        ASSERT_TRUE(FilesStartingWith(tmp.Path(), "prefs.json.corrupt-").empty());
        // The dead writer's temporary file is cleared by the next store.
        EXPECT_TRUE(FilesStartingWith(tmp.Path(), "prefs.json.tmp.").empty());
    }
    RecordProperty("roundsKilledMidWrite", roundsThatLeftATemporary);
}

}  // namespace
