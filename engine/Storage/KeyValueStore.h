#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

// Persistent integers and strings in one JSON file under the data directory. Every write is durable
// when the call returns (temporary file, flush, rename), or, while a Batch is open, when the batch
// ends, together with the batch's other writes. A file that cannot be read is moved aside
// (never overwritten) with an error line, and the store starts empty.
//
// File format (prefs.json): {"ints": {"key": 3, ...}, "strings": {"key": "text", ...}}. A key lives
// in one of the two maps only: setting it with the other type moves it. Reading a key through the
// other type's getter answers the default. Anything else in the file (other members, values of the
// wrong type, integers beyond 32 bits, a key in both maps) makes the file unreadable, so it is kept
// aside rather than silently dropping what we do not understand.
//
// Safe from any thread; writes are serialised per store.
class KeyValueStore {
public:
    static constexpr const char* FileName = "prefs.json";

    explicit KeyValueStore(std::filesystem::path dataDirectory);

    // The process-wide store the game uses. Open() replaces it (the runner and tests call it);
    // Instance() opens Application::PersistentDataPath() on first use when nobody opened one.
    // A store that Open() replaced stays valid until exit, so a reference fetched just before the
    // switch never dangles (it just no longer is the process store).
    static KeyValueStore& Open(const std::filesystem::path& dataDirectory);
    static KeyValueStore& Instance();
    static std::filesystem::path DefaultDataDirectory();  // $XDG_DATA_HOME/korvanta or ~/.local/share/korvanta

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Holds back the durable write while it lives, so every change made meanwhile reaches the file
    // in one write when the last open batch ends: a kill leaves all of them or none, and the disk
    // pays one flush. Changes made from other threads meanwhile are held back with them.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store) : _store(store) { _store.BeginBatch(); }
        ~Batch() { _store.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& _store;
    };

    // How many times this store has written its file (each one a durable write).
    std::uint64_t FileWriteCount() const;

    const std::filesystem::path& Directory() const { return _directory; }
    std::filesystem::path FilePath() const { return _directory / FileName; }

    // Drops the process-wide store (the next Instance() opens the default directory again).
    // Called by the engine reset between tests.
    static void CloseInstance();

private:
    void BeginBatch();
    void EndBatch();
    // After a change to _values, with the mutex held: writes now, or when the open batch ends.
    void Changed();
    void Read();
    void Write();
    void MoveAside(const std::string& reason);
    void RemoveStaleTemporaries() const;

    std::filesystem::path _directory;
    mutable std::mutex _mutex;
    std::map<std::string, std::variant<int, std::string>> _values;
    // Set when an unreadable file could not be moved aside: writing would destroy it, so the
    // store then keeps its values in memory only.
    bool _persistBlocked = false;
    int _batchDepth = 0;
    bool _batchChanged = false;  // a change waits for the open batch to end
    std::uint64_t _fileWrites = 0;
};

}  // namespace Engine
