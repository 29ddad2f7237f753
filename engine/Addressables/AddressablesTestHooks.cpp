/*
 * Keeps overrides per key, which Addressables::Start reads through For when a request is made.
 * Each setter creates the key's entry if needed and changes one field, so a delay, a failure and a
 * download size can be combined.
 */
#include "engine/Addressables/AddressablesTestHooks.h"

#include <map>

#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {

std::map<std::string, AddressablesTestHooks::KeySettings>& Settings() {
    static auto* settings = new std::map<std::string, AddressablesTestHooks::KeySettings>();
    return *settings;
}

const int g_resetHook = RegisterResetHook([] { AddressablesTestHooks::Clear(); });

}  // namespace

void AddressablesTestHooks::DelayCompletion(const std::string& key, int frames) {
    // Zero or less means no delay: -3 is stored as 0.
    Settings()[key].extraFrames = frames > 0 ? frames : 0;
}

void AddressablesTestHooks::FailKey(const std::string& key, std::string error) {
    Settings()[key].failure = std::move(error);
}

void AddressablesTestHooks::SetDownloadBytes(const std::string& key, long long bytes) {
    Settings()[key].downloadBytes = bytes > 0 ? bytes : 0;
}

void AddressablesTestHooks::Clear() { Settings().clear(); }

// Uses find rather than [], so asking about an unknown key adds no entry; the caller gets a copy.
AddressablesTestHooks::KeySettings AddressablesTestHooks::For(const std::string& key) {
    auto it = Settings().find(key);
    return it == Settings().end() ? KeySettings{} : it->second;
}

}  // namespace Engine
