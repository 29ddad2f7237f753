#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Storage/ScriptableObject.h"

namespace Engine {

// Data assets loaded by name from the content folder. A file content/data/<name>.json holds a JSON
// object whose "class" member names a registered class; the asset is created on the first Load of
// that name and every later Load returns the same object.
class Resources {
public:
    using Factory = std::function<std::unique_ptr<ScriptableObject>()>;

    template <class T>
    static void RegisterClass(const std::string& className) {
        RegisterFactory(className, [] { return std::unique_ptr<ScriptableObject>(new T()); });
    }
    static void RegisterFactory(const std::string& className, Factory factory);

    // The asset of that name, or nullptr with an error line when the file is missing, unreadable,
    // of an unregistered class or not a T.
    template <class T>
    static T* Load(const std::string& name) {
        ScriptableObject* asset = LoadObject(name);
        T* typed = dynamic_cast<T*>(asset);
        if (asset && !typed) ReportWrongClass(name, *asset, typeid(T));
        return typed;
    }
    static ScriptableObject* LoadObject(const std::string& name);

    // Registers an asset made in code under a name (tests, generated content).
    static ScriptableObject* Add(const std::string& name, std::unique_ptr<ScriptableObject> asset);

    // Folder that holds data/ (default: the source tree's content/, or $KORVANTA_CONTENT_DIR).
    static void SetContentRoot(const std::filesystem::path& root);
    static std::filesystem::path ContentRoot();

    // Destroys every loaded asset (their Refs read null): for tests that need fresh editor values.
    static void UnloadAll();

    // What the engine reset between tests does: UnloadAll and back to the default content root.
    // Registered classes stay (they are registered once per process).
    static void Reset();

private:
    static void ReportWrongClass(const std::string& name, const ScriptableObject& asset, const std::type_info& wanted);
};

}  // namespace Engine
