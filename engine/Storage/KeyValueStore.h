#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

// Persistent integers and strings in one JSON file under the data directory. Every write is durable
// when the call returns (temporary file, flush, rename). A file that cannot be read is moved aside
// (never overwritten) with an error line, and the store starts empty.
class KeyValueStore {
public:
    static constexpr const char* FileName = "prefs.json";

    explicit KeyValueStore(std::filesystem::path dataDirectory);

    // The process-wide store the game uses. Open() replaces it (the runner and tests call it);
    // Instance() opens the default data directory on first use when nobody opened one.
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

    const std::filesystem::path& Directory() const { return _directory; }
    std::filesystem::path FilePath() const { return _directory / FileName; }

private:
    void Read();
    void Write() const;

    std::filesystem::path _directory;
    mutable std::mutex _mutex;
    std::map<std::string, std::variant<int, std::string>> _values;
};

}  // namespace Engine
