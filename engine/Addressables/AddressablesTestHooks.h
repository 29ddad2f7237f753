#pragma once

#include <optional>
#include <string>

namespace Engine {

// Lets tests shape what the addressable content does for a key. Each setting applies to requests
// made after it; an engine reset clears them all.
class AddressablesTestHooks {
public:
    // The key's operations complete that many frames later than usual.
    static void DelayCompletion(const std::string& key, int frames);
    // The key's operations fail with this error (logged with the key).
    static void FailKey(const std::string& key, std::string error = "failure set by a test");
    // The key's operations report that many bytes to download.
    static void SetDownloadBytes(const std::string& key, long long bytes);
    static void Clear();

    struct KeySettings {
        int extraFrames = 0;
        std::optional<std::string> failure;
        long long downloadBytes = 0;
    };
    // What applies to a request for `key` now.
    static KeySettings For(const std::string& key);
};

}  // namespace Engine
