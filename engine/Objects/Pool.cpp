/*
 * Recycles instances of a template through two lists: Spawn moves one from _parked to _spawned, or
 * instantiates when nothing is parked, and Despawn moves it back. A process-wide map from template
 * key to Ref lets Find and Of reach the pools; SetTemplate writes the entry and OnDestroy removes
 * it. Spawn instantiates by the key that SetTemplate stored.
 */
#include "engine/Objects/Pool.h"

#include <algorithm>
#include <map>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"

namespace Engine {

namespace {
// Refs, so a pool destroyed with its scene is simply no longer found.
std::map<std::string, Ref<Pool>>& Registry() {
    static std::map<std::string, Ref<Pool>> pools;
    return pools;
}
}  // namespace

Pool* Pool::Find(const std::string& templateKey) {
    auto& pools = Registry();
    auto it = pools.find(templateKey);
    if (it == pools.end()) return nullptr;
    if (Pool* pool = it->second.Get()) return pool;
    // The pool behind this entry was destroyed, so the lookup that meets it also clears it.
    pools.erase(it);
    return nullptr;
}

Pool* Pool::Of(const SceneObject* instance) {
    if (!Engine::IsAlive(instance)) return nullptr;
    for (const auto& [key, ref] : Registry())
        if (Pool* pool = ref.Get(); pool && pool->HasSpawned(instance)) return pool;
    return nullptr;
}

bool Pool::HasSpawned(const SceneObject* instance) const {
    return instance && std::any_of(_spawned.begin(), _spawned.end(), [instance](const Ref<SceneObject>& r) { return r.Get() == instance; });
}

void Pool::SetTemplate(std::string templateKey) {
    auto& pools = Registry();
    // Another pool may have taken the key over, so the entry goes only if it still names this
    // pool. With A and then B set to "x", moving A to "y" leaves "x" with B.
    if (auto it = pools.find(_template); it != pools.end() && it->second.Get() == this) pools.erase(it);
    _template = std::move(templateKey);
    pools[_template] = this;
}

SceneObject* Pool::Spawn(Transform* parent) {
    // Dead Refs go first, so back() below yields a live object.
    Prune(_parked);
    SceneObject* instance = nullptr;
    if (!_parked.empty()) {
        instance = _parked.back().Get();
        _parked.pop_back();
        // Reparented while still inactive, so activation happens once, under the new parent.
        // Passing false leaves the local pose untouched.
        instance->GetTransform()->SetParent(parent, false);
        instance->SetActive(true);
    } else {
        if (!Templates::Has(_template)) {
            Log::Error("Pool \"" + GetName() + "\": no template \"" + _template + "\" to spawn");
            return nullptr;
        }
        instance = Instantiate(_template, Vector3::zero(), Quaternion::identity(), parent);
        if (!instance) return nullptr;
    }
    _spawned.emplace_back(instance);
    Notify(instance, true);
    return instance;
}

void Pool::Despawn(SceneObject* instance) {
    auto it = std::find_if(_spawned.begin(), _spawned.end(), [&](const Ref<SceneObject>& r) { return instance && r.Get() == instance; });
    if (it == _spawned.end()) {
        Log::Error("Pool \"" + GetName() + "\": cannot take back \"" + (instance ? instance->GetName() : std::string("null")) +
                   "\", it is not one of its spawned objects");
        return;
    }
    // Removed before the callbacks, so HasSpawned is already false inside OnDespawned.
    _spawned.erase(it);
    Notify(instance, false);
    // Switched off after OnDespawned and before the move, so reparenting brings no second
    // activation change.
    instance->SetActive(false);
    instance->GetTransform()->SetParent(GetTransform(), false);
    _parked.emplace_back(instance);
}

// The list can hold Refs to destroyed instances until Prune runs, so size() could overcount.
int Pool::ParkedCount() const {
    return static_cast<int>(std::count_if(_parked.begin(), _parked.end(), [](const Ref<SceneObject>& r) { return r.Get() != nullptr; }));
}

int Pool::SpawnedCount() const {
    return static_cast<int>(std::count_if(_spawned.begin(), _spawned.end(), [](const Ref<SceneObject>& r) { return r.Get() != nullptr; }));
}

void Pool::OnDestroy() {
    auto& pools = Registry();
    if (auto it = pools.find(_template); it != pools.end() && it->second.Get() == this) pools.erase(it);
}

void Pool::Notify(SceneObject* instance, bool spawned) const {
    if (_notificationType != PoolNotificationType::Interface) return;
    // Passing true also reaches components on inactive children, or under an inactive parent.
    for (IPoolable* p : instance->GetComponentsInChildren<IPoolable>(true)) {
        if (spawned) p->OnSpawned(); else p->OnDespawned();
    }
}

void Pool::Prune(std::vector<Ref<SceneObject>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<SceneObject>& r) { return r.Get() == nullptr; }), list.end());
}

}  // namespace Engine
