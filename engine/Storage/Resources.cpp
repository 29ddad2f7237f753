/*
 * Loads data assets from JSON files by name and owns them in one process-wide map. LoadObject()
 * answers from that map, or reads the file, asks the factory registered for its "class" to make
 * the object, stores it, and then lets the object read its own values. A class must therefore be
 * registered before the first load of an asset that uses it. Callers get plain pointers, which
 * stay valid until the asset is unloaded or replaced.
 */
#include "engine/Storage/Resources.h"
#include "engine/Core/TypeName.h"


#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/Core/Log.h"
#include "engine/Runtime/EngineReset.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace Engine {

namespace {

struct ResourceState {
    // Recursive: an asset's LoadEditorValues may load the assets it refers to.
    std::recursive_mutex mutex;
    // Keyed by the "class" text from the files, whereas assets is keyed by asset name.
    std::map<std::string, Resources::Factory> factories;
    std::map<std::string, std::unique_ptr<ScriptableObject>> assets;
    // Empty until SetContentRoot() is called; ContentRoot() then falls back to its defaults.
    std::optional<fs::path> root;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// A fresh engine re-reads its data assets. The content root is the runner's choice and stays.
const int g_resetHook = RegisterResetHook([] { Resources::UnloadAll(); });


// Names are paths below data/; anything that could reach outside it is refused.
bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    fs::path p(name);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p) {
        // "cars/red" passes, while "../red", "/red" and "cars/" are refused; a trailing slash
        // shows up as an empty last part.
        if (part == ".." || part == "." || part.empty()) return false;
    }
    return name.back() != '/';
}

void LoadError(const std::string& name, const fs::path& path, const std::string& reason) {
    Log::Error("Resources: cannot load \"" + name + "\" from " + path.string() + ": " + reason);
}

}  // namespace

// Registering a name again replaces its factory; assets already loaded keep the object they have.
void Resources::RegisterFactory(const std::string& className, Factory factory) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.factories[className] = std::move(factory);
}

ScriptableObject* Resources::LoadObject(const std::string& name) {
    auto& state = State();
    std::lock_guard lock(state.mutex);

    // Looked up before the name is checked, so an asset given to Add() is found even if its name
    // is not a valid path. An entry that is no longer alive is dropped and loaded afresh.
    if (auto it = state.assets.find(name); it != state.assets.end()) {
        if (it->second && it->second->IsAlive()) return it->second.get();
        state.assets.erase(it);
    }

    if (!ValidName(name)) {
        Log::Error("Resources: cannot load \"" + name + "\": not a valid asset name");
        return nullptr;
    }
    const fs::path path = ContentRoot() / "data" / (name + ".json");

    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::error_code ec;
        // The existence test only picks the message; the load has failed either way.
        LoadError(name, path, fs::exists(path, ec) ? "cannot be read" : "no such file");
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        LoadError(name, path, "read failed");
        return nullptr;
    }

    json data;
    try {
        data = json::parse(text.str());
    } catch (const json::exception& e) {
        LoadError(name, path, std::string("not valid JSON: ") + e.what());
        return nullptr;
    }
    if (!data.is_object()) {
        LoadError(name, path, "top level is not an object");
        return nullptr;
    }
    auto classMember = data.find("class");
    if (classMember == data.end() || !classMember->is_string()) {
        LoadError(name, path, "no \"class\" text member");
        return nullptr;
    }
    const std::string className = classMember->get<std::string>();
    auto factory = state.factories.find(className);
    if (factory == state.factories.end()) {
        LoadError(name, path, "class \"" + className + "\" is not registered");
        return nullptr;
    }

    std::unique_ptr<ScriptableObject> created;
    try {
        created = factory->second();
    } catch (const std::exception& e) {
        LoadError(name, path, "creating a \"" + className + "\" failed: " + e.what());
        return nullptr;
    }
    if (!created) {
        LoadError(name, path, "the factory of \"" + className + "\" made nothing");
        return nullptr;
    }
    created->SetName(name);
    // Kept as a plain pointer because ownership moves into the map below.
    ScriptableObject* asset = created.get();
    // Registered before its values are read, so assets that refer to each other share identity
    // instead of loading without end.
    state.assets[name] = std::move(created);

    // The object should see only its own values, not the member that chose its class.
    data.erase("class");
    std::string failure;
    try {
        // If A refers to B and B back to A, the inner load of A returns the entry stored above,
        // whose values may be only partly read. An override can keep such a pointer but should not
        // rely on its values yet.
        asset->LoadEditorValues(data);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    if (!failure.empty()) {
        LoadError(name, path, "reading its values failed: " + failure);
        // Looked up again, because the call may have changed the map through the recursive lock.
        // The pointer comparison avoids erasing a different asset that has since taken the name.
        if (auto it = state.assets.find(name); it != state.assets.end() && it->second.get() == asset) {
            state.assets.erase(it);
        }
        return nullptr;
    }
    return asset;
}

// Takes ownership. An asset that already has a name keeps it, so GetName() may differ from the
// name it is found under.
ScriptableObject* Resources::Add(const std::string& name, std::unique_ptr<ScriptableObject> asset) {
    if (!asset) {
        Log::Error("Resources: Add(\"" + name + "\") was given no asset");
        return nullptr;
    }
    auto& state = State();
    std::unique_ptr<ScriptableObject> replaced;
    ScriptableObject* added = asset.get();
    {
        std::lock_guard lock(state.mutex);
        if (added->GetName().empty()) added->SetName(name);
        // A new name creates an empty slot here, and replaced then stays null.
        auto& slot = state.assets[name];
        replaced = std::move(slot);
        slot = std::move(asset);
    }
    // The asset it replaces dies outside the lock, like every unloaded asset.
    replaced.reset();
    return added;
}

// Affects later file reads only; assets already loaded stay as they are.
void Resources::SetContentRoot(const fs::path& root) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.root = root;
}

// An explicit root wins, then a non-empty environment variable, then the source tree. LoadObject()
// calls this with the mutex already held, which works because it is recursive.
fs::path Resources::ContentRoot() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.root) return *state.root;
    if (const char* env = std::getenv("KORVANTA_CONTENT_DIR"); env && *env) return fs::path(env);
    return fs::path(KORVANTA_SOURCE_DIR) / "content";
}

void Resources::UnloadAll() {
    auto& state = State();
    std::map<std::string, std::unique_ptr<ScriptableObject>> unloaded;
    {
        std::lock_guard lock(state.mutex);
        // Swapped out under the lock and destroyed after it, so a destructor that calls back into
        // Resources meets an empty map and not one being torn down.
        unloaded.swap(state.assets);
    }
    unloaded.clear();
}

void Resources::Reset() {
    UnloadAll();
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.root.reset();
}

void Resources::ReportWrongClass(const std::string& name, const ScriptableObject& asset, const std::type_info& wanted) {
    // typeid on a reference to a polymorphic object gives its actual class, so the message names
    // the derived type.
    Log::Error("Resources: asset \"" + name + "\" is a " + TypeName(typeid(asset)) + ", not a " +
               TypeName(wanted));
}

}  // namespace Engine
