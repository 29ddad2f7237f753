/*
 * Keeps integer and string values in memory and mirrors them to one JSON file. Construction loads
 * the file with Read() and clears leftover temporaries; after that the getters answer from _values
 * alone, and a change goes through Changed(), which calls Write() at once or leaves it to
 * EndBatch(). Write() saves the whole map by replacing the file with a rename. An unreadable file
 * goes to MoveAside(), which blocks later saves if it fails. InstanceMutex() guards which store is
 * current, while each store's own _mutex guards its values and stays held during disk writes.
 */
#include "engine/Storage/KeyValueStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/EngineReset.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace Engine {

namespace {

// RemoveStaleTemporaries() recognises temporaries by this text, so names built with CorruptInfix
// are left alone by the cleanup.
constexpr const char* TemporaryInfix = ".tmp.";
constexpr const char* CorruptInfix = ".corrupt-";

std::string ErrnoText(int error) { return std::strerror(error); }

// A function-local static is built on first use, so it is ready whatever order the program's
// globals are initialised in.
std::mutex& InstanceMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<KeyValueStore>& CurrentInstance() {
    static std::unique_ptr<KeyValueStore> instance;
    return instance;
}

// A store that Open() replaced may still be referenced by a caller that fetched it moments ago on
// another thread; it is kept until exit instead of being freed under that caller.
std::vector<std::unique_ptr<KeyValueStore>>& RetiredInstances() {
    static std::vector<std::unique_ptr<KeyValueStore>> retired;
    return retired;
}

// Call with InstanceMutex() held. Moving the pointer out leaves the current slot null, which is
// how Instance() knows that it must open a store again.
void RetireCurrent() {
    if (CurrentInstance()) RetiredInstances().push_back(std::move(CurrentInstance()));
}

// Registered while the program starts (single-threaded): a fresh engine has no store opened.
const int g_resetHook = RegisterResetHook([] { KeyValueStore::CloseInstance(); });

// Makes a rename or a new file in `directory` survive a power loss, not only a process death.
bool SyncDirectory(const fs::path& directory, std::string& error) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open directory for sync: " + ErrnoText(errno);
        return false;
    }
    // The error text is built before close(), which may overwrite errno.
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = "directory sync failed: " + ErrnoText(errno);
    ::close(fd);
    return ok;
}

// write() may accept fewer bytes than asked: of 100 bytes it may take 60, and the next round
// starts at offset 60 with 40 left. On false, errno still holds the cause, and Write() reports it.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Reads the whole file; false with errno-based text when it cannot be read.
bool ReadAll(const fs::path& path, std::string& out, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open: " + ErrnoText(errno);
        return false;
    }
    out.clear();
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read: " + ErrnoText(errno);
            ::close(fd);
            return false;
        }
        // Zero bytes from read() means end of file, so an empty file succeeds with empty text and
        // is rejected later by the JSON parser.
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// Moves `from` to `to` only when `to` does not exist yet, so an earlier kept-aside file is never
// replaced. False with errno set (EEXIST when the name is taken).
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    // EINVAL and ENOSYS suggest that the flag or the call is unsupported, so only they lead to the
    // fallbacks. Other errors go back to the caller in errno.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    // No hard links either (or a directory): check, then rename. Only a concurrent writer of the
    // very same aside name could slip in between, and the name carries the time.
    struct stat st;
    // lstat() does not follow links, so a symbolic link whose target is gone still counts as a
    // taken name.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The resolution is one second, so two calls within the same second give the same text;
// MoveAside() resolves that with a numeric suffix.
std::string TimestampUtc() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

// Validates the file's shape; on success fills `values`.
bool ParseValues(const std::string& text, std::map<std::string, std::variant<int, std::string>>& values,
                 std::string& reason) {
    // With the last argument false, bad input yields a discarded value instead of an exception.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        reason = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        reason = "top level is not an object";
        return false;
    }
    // Both members are optional, so {} is valid and gives an empty store. One unknown member
    // rejects the whole file, whatever else it holds.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "ints" && it.key() != "strings") {
            reason = "unknown member \"" + it.key() + "\"";
            return false;
        }
        if (!it.value().is_object()) {
            reason = "\"" + it.key() + "\" is not an object";
            return false;
        }
    }
    if (auto ints = doc.find("ints"); ints != doc.end()) {
        for (auto it = ints->begin(); it != ints->end(); ++it) {
            const json& v = it.value();
            bool fits = false;
            if (v.is_number_integer()) {
                // Unsigned values are compared as unsigned: 18446744073709551615 read as a long
                // long would become -1 and pass the range check. 2147483647 fits and 2147483648
                // does not. A number written as 3.0 is a float and is refused as well.
                if (v.is_number_unsigned()) {
                    fits = v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
                } else {
                    long long n = v.get<long long>();
                    fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
                }
            }
            if (!fits) {
                reason = "ints member \"" + it.key() + "\" is not a 32-bit integer";
                return false;
            }
            values[it.key()] = static_cast<int>(v.get<long long>());
        }
    }
    if (auto strings = doc.find("strings"); strings != doc.end()) {
        for (auto it = strings->begin(); it != strings->end(); ++it) {
            if (!it.value().is_string()) {
                reason = "strings member \"" + it.key() + "\" is not a string";
                return false;
            }
            // The ints were added first and a JSON object holds a key once, so a key already
            // present here must have come from "ints".
            if (values.count(it.key())) {
                reason = "key \"" + it.key() + "\" is both an int and a string";
                return false;
            }
            values[it.key()] = it.value().get<std::string>();
        }
    }
    return true;
}

// A text the JSON writer can store unchanged (it rejects invalid UTF-8 rather than guess).
bool Storable(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

}  // namespace

// Nothing is created on disk here; the directory is made by the first Write(). The lock keeps the
// rule that Read() runs with _mutex held.
KeyValueStore::KeyValueStore(fs::path dataDirectory) : _directory(std::move(dataDirectory)) {
    std::lock_guard lock(_mutex);
    Read();
    RemoveStaleTemporaries();
}

// The new store is built before the lock is taken, so reading its file does not hold up
// Instance(), and an exception from the constructor leaves the current store in place.
KeyValueStore& KeyValueStore::Open(const fs::path& dataDirectory) {
    auto store = std::make_unique<KeyValueStore>(dataDirectory);
    std::lock_guard lock(InstanceMutex());
    RetireCurrent();
    CurrentInstance() = std::move(store);
    return *CurrentInstance();
}

// The store is built under the lock, so threads that race on the first use all get the same one.
KeyValueStore& KeyValueStore::Instance() {
    std::lock_guard lock(InstanceMutex());
    if (!CurrentInstance()) CurrentInstance() = std::make_unique<KeyValueStore>(Application::PersistentDataPath());
    return *CurrentInstance();
}

void KeyValueStore::CloseInstance() {
    std::lock_guard lock(InstanceMutex());
    RetireCurrent();
}

fs::path KeyValueStore::DefaultDataDirectory() { return Application::DefaultDataPath(); }

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // No conversion between types: a key that holds the string "7" answers defaultValue here.
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    if (!Storable(key)) {
        Log::Error("KeyValueStore: key is not valid UTF-8; value not stored");
        return;
    }
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it != _values.end()) {
        // Setting the value a key already has costs no disk write. A different value, or a string
        // under this key, falls through and is replaced.
        if (const int* v = std::get_if<int>(&it->second); v && *v == value) return;
    }
    _values[key] = value;
    Changed();
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (!Storable(key) || !Storable(value)) {
        // A key that is itself invalid is logged as "?", so the bad bytes stay out of the log.
        Log::Error("KeyValueStore: key \"" + (Storable(key) ? key : std::string("?")) +
                   "\": text is not valid UTF-8; value not stored");
        return;
    }
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second); v && *v == value) return;
    }
    _values[key] = value;
    Changed();
}

bool KeyValueStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.count(key) != 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    // Deleting a missing key changes nothing, so no save follows.
    if (_values.erase(key) == 0) return;
    Changed();
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    Changed();
}

void KeyValueStore::Changed() {
    if (_batchDepth > 0) {
        // One flag is enough for any number of changes, because Write() saves the whole map and
        // not single edits.
        _batchChanged = true;
        return;
    }
    Write();
}

void KeyValueStore::BeginBatch() {
    std::lock_guard lock(_mutex);
    ++_batchDepth;
}

void KeyValueStore::EndBatch() {
    std::lock_guard lock(_mutex);
    // With two nested batches, the first end takes the depth from 2 to 1 and returns; the second
    // reaches 0 and writes. A batch in which nothing changed writes nothing.
    if (--_batchDepth > 0 || !_batchChanged) return;
    _batchChanged = false;
    Write();
}

std::uint64_t KeyValueStore::FileWriteCount() const {
    std::lock_guard lock(_mutex);
    return _fileWrites;
}

// Runs once, from the constructor. _values is assigned only after the whole file has passed
// ParseValues(), so a file that fails halfway contributes no values.
void KeyValueStore::Read() {
    const fs::path path = FilePath();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // first run: nothing saved yet
        MoveAside("cannot stat: " + ErrnoText(errno));
        return;
    }
    // Checked before opening, since a directory cannot be read as text and opening a pipe could
    // block.
    if (!S_ISREG(st.st_mode)) {
        MoveAside("not a regular file");
        return;
    }
    std::string text;
    std::string reason;
    if (!ReadAll(path, text, reason)) {
        MoveAside(reason);
        return;
    }
    std::map<std::string, std::variant<int, std::string>> values;
    if (!ParseValues(text, values, reason)) {
        MoveAside(reason);
        return;
    }
    _values = std::move(values);
}

// Tries the timestamped name, then the same name with -1, -2 and so on up to -999. Only a taken
// name (EEXIST) is worth another try; any other error would most likely repeat, so it ends the
// loop.
void KeyValueStore::MoveAside(const std::string& reason) {
    const fs::path path = FilePath();
    const std::string base = path.string() + CorruptInfix + TimestampUtc();
    fs::path aside;
    int error = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        fs::path candidate = attempt == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
        if (RenameNoReplace(path, candidate)) {
            aside = candidate;
            break;
        }
        error = errno;
        if (error != EEXIST) break;
    }
    if (aside.empty()) {
        // From here on Write() returns early, so setters still change memory but the file on disk
        // is left as it is.
        _persistBlocked = true;
        Log::Error("KeyValueStore: " + path.string() + " is unreadable (" + reason +
                   ") and could not be moved aside (" + ErrnoText(error) +
                   "); values are kept in memory only so that the file is not overwritten");
        return;
    }
    std::string syncError;
    SyncDirectory(_directory, syncError);
    Log::Error("KeyValueStore: " + path.string() + " is unreadable (" + reason + "); kept it as " +
               aside.string() + " and started empty");
}

void KeyValueStore::RemoveStaleTemporaries() const {
    // A process killed between writing its temporary file and renaming it leaves that file behind.
    // Each temporary carries its writer's process id; one whose writer is gone is garbage.
    const std::string prefix = std::string(FileName) + TemporaryInfix;
    std::error_code ec;
    fs::directory_iterator it(_directory, ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // For "prefs.json.tmp.4321.0" the rest is "4321.0"; strtol stops at the dot and gives
        // 4321.
        const std::string rest = name.substr(prefix.size());
        char* end = nullptr;
        long pid = std::strtol(rest.c_str(), &end, 10);
        // Skips names without a number, without a dot after it, or with a pid that is not
        // positive. This process's own files are skipped too, because another store here may be
        // writing one right now.
        if (end == rest.c_str() || *end != '.' || pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. ESRCH means it is
        // gone; EPERM means it runs under another user, so its file is kept.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

// Call with _mutex held. A failed save is logged and not retried, but the values stay in memory,
// and the next successful write includes them because the whole map is saved.
void KeyValueStore::Write() {
    const fs::path path = FilePath();
    if (_persistBlocked) {
        Log::Error("KeyValueStore: not saving to " + path.string() +
                   ": the unreadable file there could not be moved aside");
        return;
    }
    std::error_code ec;
    fs::create_directories(_directory, ec);
    if (ec) {
        Log::Error("KeyValueStore: cannot create " + _directory.string() + ": " + ec.message());
        return;
    }

    // Starting from explicit objects makes an empty store write {} for each member; a default json
    // would be null, which ParseValues() rejects.
    json ints = json::object();
    json strings = json::object();
    for (const auto& [key, value] : _values) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    json doc = json::object();
    doc["ints"] = std::move(ints);
    doc["strings"] = std::move(strings);
    const std::string text = doc.dump(2) + "\n";

    // The counter is shared by all stores in the process and the pid separates processes, so two
    // writers on one directory get different names. The temporary sits beside the target because
    // rename() replaces atomically only within one file system.
    static std::atomic<unsigned long> counter{0};
    const fs::path temporary = _directory / (std::string(FileName) + TemporaryInfix + std::to_string(::getpid()) +
                                             "." + std::to_string(counter.fetch_add(1)));
    auto fail = [&](const std::string& step, int error) {
        ::unlink(temporary.c_str());
        Log::Error("KeyValueStore: could not save " + path.string() + ": " + step + ": " + ErrnoText(error));
    };

    // O_EXCL refuses an existing file, so another writer's temporary is never truncated.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail("cannot create " + temporary.string(), errno);
        return;
    }
    if (!WriteAll(fd, text)) {
        // Saved first, because close() may overwrite errno before fail() reports it.
        int error = errno;
        ::close(fd);
        fail("write failed", error);
        return;
    }
    // The data must reach the disk before the rename; otherwise a power loss could leave the real
    // name pointing at incomplete content.
    if (::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        fail("flush failed", error);
        return;
    }
    if (::close(fd) != 0) {
        fail("close failed", errno);
        return;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        fail("rename failed", errno);
        return;
    }
    // Counted as soon as the rename succeeds, even if the directory sync below then fails.
    ++_fileWrites;
    std::string syncError;
    if (!SyncDirectory(_directory, syncError)) {
        Log::Error("KeyValueStore: saved " + path.string() + " but " + syncError);
    }
}

}  // namespace Engine
