/*
 * Maps string keys to builder functions and turns a key into a finished hierarchy. Instantiate
 * creates the root, places it and runs the builder inside one construction scope, so nothing wakes
 * before the builder has returned.
 */
#include "engine/Objects/Templates.h"

#include "engine/Core/Log.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/SceneObject.h"

namespace Engine {

namespace {
std::map<std::string, Templates::Builder>& Registry() {
    // Allocated once and never deleted, so the map stays usable while other static objects are
    // being destroyed at exit.
    static auto* r = new std::map<std::string, Templates::Builder>();
    return *r;
}
}  // namespace

void Templates::Register(const std::string& key, Builder builder) { Registry()[key] = std::move(builder); }
void Templates::Unregister(const std::string& key) { Registry().erase(key); }
bool Templates::Has(const std::string& key) { return Registry().count(key) > 0; }
std::map<std::string, Templates::Builder> Templates::Snapshot() { return Registry(); }
// Replaces the whole map; keys registered after the snapshot are gone.
void Templates::Restore(std::map<std::string, Builder> registry) { Registry() = std::move(registry); }

SceneObject* Instantiate(const std::string& key, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    auto it = Registry().find(key);
    // An empty std::function counts as unregistered, because calling it would throw.
    if (it == Registry().end() || !it->second) {
        Log::Error("Instantiate: no template is registered as \"" + key + "\"");
        return nullptr;
    }
    Templates::Builder builder = it->second;  // a copy: the builder may register templates itself
    SceneObject* root = nullptr;
    bool failed = false;
    {
        // The inner block exists for this object: its destructor closes the scope, so when no
        // outer scope is open the hierarchy has woken before the return below.
        Lifecycle::ConstructionScope scope;
        root = SceneObject::Create(key, parent);
        root->GetTransform()->SetPositionAndRotation(position, rotation);
        try {
            builder(*root);
        } catch (const std::exception& e) {
            failed = true;
            Log::Error("Instantiate: template \"" + key + "\" failed to build: " + e.what());
        } catch (...) {
            failed = true;
            Log::Error("Instantiate: template \"" + key + "\" failed to build: unknown exception");
        }
        // A half-built hierarchy never wakes: it goes before the scope closes.
        if (failed) Lifecycle::DestroyHierarchiesNow({root});
    }
    // After a failure the root has already been freed, so its pointer must not leave this
    // function.
    return failed ? nullptr : root;
}

}  // namespace Engine
