/*
 * Tests a store that keeps integers and strings by key in prefs.json inside a directory.
 * Persistence is checked by constructing a second store on the same directory, which answers from
 * what the first one left on disk. Tests that provoke errors keep a LogCapture alive around the
 * stores and count the Error messages. Damaged files are planted with WriteFile, and what a store
 * left beside its file is found by name prefix. The last two tests change process-wide state
 * (environment variables, the application data path, the open store) and put it back for whatever
 * runs next.
 */
#include "engine/Storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/Runtime/Application.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Testing/LogCapture.h"
#include "tests/Support/TempDirectory.h"
#include "tests/engine/Storage/StoreFiles.h"

namespace fs = std::filesystem;
using Engine::KeyValueStore;
using Engine::LogLevel;
using Engine::Testing::LogCapture;
using StorageTests::FilesStartingWith;
using StorageTests::TempDirectory;

namespace {

// Binary mode keeps the bytes unchanged, so the result can be compared with the text given to
// WriteFile. A file that cannot be opened yields an empty string, just as an empty file does.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream flushes and closes when it goes out of scope, so a store constructed after the call
// sees the whole text.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A batch is one durable write: until the last open batch ends, what a kill would leave (the file a
// new store reads) holds none of its changes; afterwards it holds all of them.
TEST(KeyValueStore, BatchReachesTheFileInOneWrite) {
    TempDirectory tmp;
    KeyValueStore store(tmp.Path());
    store.SetString("kept", "before");
    // Taken after "kept" was written, so the later comparisons count only what the batches add.
    const auto writes = store.FileWriteCount();
    {
        KeyValueStore::Batch outer(store);
        store.SetString("gv", "{}");
        store.SetInt("Quality", 2);
        {
            // The inner batch ends while the outer one is still open, so its end must not write:
            // the count checked after it is still the starting one.
            KeyValueStore::Batch inner(store);
            store.DeleteKey("kept");
        }
        EXPECT_EQ(store.FileWriteCount(), writes);
        KeyValueStore afterKill(tmp.Path());
        EXPECT_EQ(afterKill.GetString("kept"), "before");
        EXPECT_FALSE(afterKill.HasKey("gv"));
        EXPECT_EQ(store.GetInt("Quality"), 2);  // the store itself answers with the changes at once
    }
    EXPECT_EQ(store.FileWriteCount(), writes + 1);
    KeyValueStore next(tmp.Path());
    EXPECT_FALSE(next.HasKey("kept"));
    EXPECT_EQ(next.GetString("gv"), "{}");
    EXPECT_EQ(next.GetInt("Quality"), 2);

    { KeyValueStore::Batch unchanged(store); store.SetInt("Quality", 2); }
    EXPECT_EQ(store.FileWriteCount(), writes + 1);  // nothing changed, nothing written
}

TEST(KeyValueStore, ValuesSurviveIntoANewStoreAndTheDirectoryIsCreated) {
    TempDirectory tmp;
    const fs::path dir = tmp.Path() / "not" / "there" / "yet";
    {
        KeyValueStore store(dir);
        store.SetInt("Quality", 2);
        // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit in
        // an int before the minus sign is applied.
        store.SetInt("Negative", -2147483647 - 1);
        store.SetString("gv", "{\"snd\":1,\"ql\":2}");
        // Two-byte and three-byte UTF-8 sequences, given as escapes so that the bytes do not
        // depend on the encoding of the source.
        store.SetString("Unicode", "Gr\xC3\xBC\xC3\x9F \xE2\x9C\x93");
        store.SetString("Empty", "");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    KeyValueStore reopened(dir);
    EXPECT_EQ(reopened.GetInt("Quality"), 2);
    EXPECT_EQ(reopened.GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(reopened.GetString("gv"), "{\"snd\":1,\"ql\":2}");
    EXPECT_EQ(reopened.GetString("Unicode"), "Gr\xC3\xBC\xC3\x9F \xE2\x9C\x93");
    EXPECT_TRUE(reopened.HasKey("Empty"));
    // The non-empty default separates a stored empty string from a missing key, which would answer
    // "default".
    EXPECT_EQ(reopened.GetString("Empty", "default"), "");
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_EQ(reopened.GetInt("Missing", 42), 42);
    EXPECT_TRUE(FilesStartingWith(dir, "prefs.json.tmp").empty());

    reopened.DeleteAll();
    KeyValueStore afterDeleteAll(dir);
    EXPECT_FALSE(afterDeleteAll.HasKey("Quality"));
    EXPECT_FALSE(afterDeleteAll.HasKey("gv"));
}

TEST(KeyValueStore, AKeyHoldsOneTypeAndTheOtherGetterAnswersTheDefault) {
    TempDirectory tmp;
    {
        KeyValueStore store(tmp.Path());
        store.SetInt("AsInt", 7);
        store.SetString("AsString", "7");
        store.SetString("Switched", "text");
        store.SetInt("Switched", 3);  // the later type wins; the string is gone

        // The defaults differ from the stored values so that a conversion would show: turning the
        // string "7" into a number would give 7, not -1. The same checks follow on a reopened
        // store, because the type has to survive in the file too.
        EXPECT_EQ(store.GetString("AsInt", "none"), "none");
        EXPECT_EQ(store.GetInt("AsString", -1), -1);
        EXPECT_EQ(store.GetString("Switched", "none"), "none");
        EXPECT_EQ(store.GetInt("Switched"), 3);
    }
    KeyValueStore reopened(tmp.Path());
    EXPECT_EQ(reopened.GetInt("AsInt"), 7);
    EXPECT_EQ(reopened.GetString("AsInt", "none"), "none");
    EXPECT_EQ(reopened.GetString("AsString"), "7");
    EXPECT_EQ(reopened.GetInt("AsString", -1), -1);
    EXPECT_EQ(reopened.GetInt("Switched"), 3);
    EXPECT_EQ(reopened.GetString("Switched", "none"), "none");
}

TEST(KeyValueStore, UnreadableFileIsKeptAsideAndTheStoreStartsEmptyAndUsable) {
    // One bad member rejects the whole file, even where other parts could be read. The number
    // 4294967296 is 2^32, which would silently become 0 if it were cut to 32 bits.
    const std::vector<std::string> unreadable = {
        "",                                           // empty
        "{\"ints\": {\"a\": 1}",                       // cut off
        "[1, 2, 3]",                                  // not an object
        "{\"ints\": {\"a\": \"one\"}}",                // wrong value type
        "{\"ints\": {\"a\": 4294967296}}",             // beyond 32 bits
        "{\"ints\": {\"a\": 1.5}}",                    // not an integer
        "{\"ints\": {\"a\": 1}, \"strings\": {\"a\": \"b\"}}",  // one key, two types
        "{\"ints\": {}, \"floats\": {\"a\": 1.5}}",    // a member we would drop on the next write
        "{\"strings\": [\"a\"]}",                     // wrong shape
        "{\"strings\": {\"a\": \"\xff\"}}",            // not UTF-8
    };
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text);
        // A new directory for each text, so the single file expected aside cannot come from an
        // earlier case.
        TempDirectory tmp;
        const fs::path file = tmp.Path() / "prefs.json";
        WriteFile(file, text);

        // The capture has to exist before the store does, or an error logged while the store opens
        // would be missed.
        LogCapture log;
        KeyValueStore store(tmp.Path());
        EXPECT_FALSE(store.HasKey("a"));
        auto aside = FilesStartingWith(tmp.Path(), "prefs.json.corrupt-");
        // This stops the test on a wrong count, because aside[0] is read next.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), text);
        EXPECT_FALSE(fs::exists(file));
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        // There is one error in total, so both path checks concern the same message: it tells
        // where the file was and where it went.
        EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, aside[0].string()), 1);

        store.SetInt("a", 5);
        // The temporary store reads a newly written prefs.json. The error count stays at 1 after
        // it, so the replacement file was accepted.
        EXPECT_EQ(KeyValueStore(tmp.Path()).GetInt("a"), 5);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST(KeyValueStore, ASecondUnreadableFileNeverReplacesTheFirstKeptAside) {
    TempDirectory tmp;
    LogCapture log;
    WriteFile(tmp.Path() / "prefs.json", "first broken");
    KeyValueStore first(tmp.Path());
    WriteFile(tmp.Path() / "prefs.json", "second broken");
    KeyValueStore second(tmp.Path());

    auto aside = FilesStartingWith(tmp.Path(), "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
    // Directory iteration has no fixed order, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken", "second broken"}));
}

TEST(KeyValueStore, TextThatIsNotUtf8IsRefusedAndThePreviousValueKept) {
    TempDirectory tmp;
    LogCapture log;
    KeyValueStore store(tmp.Path());
    store.SetString("k", "good");
    // Invalid text is refused as a value and, in the next call, as a key, hence two errors. Had it
    // reached the file, the next store would have set the whole file aside and lost "good" with
    // it.
    store.SetString("k", "bad \xff\xfe");
    store.SetString("bad key \xc3", "value");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(store.GetString("k"), "good");
    EXPECT_EQ(KeyValueStore(tmp.Path()).GetString("k"), "good");
    EXPECT_TRUE(FilesStartingWith(tmp.Path(), "prefs.json.corrupt-").empty());
}

TEST(KeyValueStore, ConcurrentWritersFromManyThreadsLoseNothing) {
    TempDirectory tmp;
    KeyValueStore store(tmp.Path());
    constexpr int Threads = 4;
    constexpr int PerThread = 20;
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&store, t] {
            // No two threads write the same key, so the 80 expected entries do not depend on
            // scheduling. Odd numbers are stored as integers and even ones as strings. Each pass
            // also reads a key that thread 0 writes, so reads overlap with writes; the answer is
            // ignored because the key may not exist yet.
            for (int i = 0; i < PerThread; ++i) {
                const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                if (i % 2) {
                    store.SetInt(key, i);
                } else {
                    store.SetString(key, key);
                }
                (void)store.GetInt("t0_1");
            }
        });
    }
    // Every write has returned once the threads are joined, and only then may the file be
    // compared.
    for (auto& w : workers) w.join();

    KeyValueStore reopened(tmp.Path());
    for (int t = 0; t < Threads; ++t) {
        for (int i = 0; i < PerThread; ++i) {
            const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
            if (i % 2) {
                EXPECT_EQ(reopened.GetInt(key, -1), i) << key;
            } else {
                EXPECT_EQ(reopened.GetString(key), key) << key;
            }
        }
    }
}

// Sets an environment variable for one scope and restores it afterwards; a null value removes the
// variable, which differs from setting it to "". Only the name's pointer is kept, so the name must
// outlive the object, as a literal does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, so it is removed again instead of
        // being left as an empty string.
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(KeyValueStore, DefaultDataDirectoryFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/korvanta"},
        {nullptr, "/home/p", "/home/p/.local/share/korvanta"},
        {"", "/home/p", "/home/p/.local/share/korvanta"},
        {"relative/data", "/home/p", "/home/p/.local/share/korvanta"},  // XDG paths must be absolute
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // Both guards end with each pass, so every case starts from the original environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(KeyValueStore::DefaultDataDirectory(), fs::path(c.expected));
    }
}

TEST(KeyValueStore, OpenReplacesTheProcessStoreWithoutInvalidatingTheOldOne) {
    TempDirectory a;
    TempDirectory b;
    KeyValueStore& first = KeyValueStore::Open(a.Path());
    EXPECT_EQ(&KeyValueStore::Instance(), &first);
    first.SetInt("k", 1);

    KeyValueStore& second = KeyValueStore::Open(b.Path());
    EXPECT_EQ(&KeyValueStore::Instance(), &second);
    EXPECT_EQ(KeyValueStore::Instance().Directory(), b.Path());
    EXPECT_FALSE(second.HasKey("k"));
    // A caller that fetched the old store just before the switch still has a working object.
    EXPECT_EQ(first.GetInt("k"), 1);

    // A fresh engine has no store opened: the next use opens the application's data directory.
    TempDirectory appData;
    const fs::path saved = Engine::Application::PersistentDataPath();
    // The path has to be in place before Instance() is called, since that call opens the store
    // there.
    Engine::Application::SetPersistentDataPath(appData.Path());
    Engine::ResetEngine();
    EXPECT_EQ(KeyValueStore::Instance().Directory(), appData.Path());
    // Instance() has just opened a store in this test's directory. Without the close, a later test
    // in the same process would go on using it.
    KeyValueStore::CloseInstance();
    Engine::Application::SetPersistentDataPath(saved);
}

}  // namespace
