#pragma once

#include <string>
#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/IPoolable.h"
#include "engine/Objects/PoolNotificationType.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class SceneObject;
class Transform;

// Keeps instances of one template (Engine::Templates key) for reuse: Spawn hands out an inactive one
// or instantiates a new one, Despawn deactivates it and parks it under the pool's object. There is
// at most one live pool per template; Find answers it.
class Pool : public Component {
public:
    // Start of the name of a pool's object: "Pool (<template>)".
    static constexpr const char* PoolPrefix = "Pool";

    // The live pool serving `templateKey`, or null.
    static Pool* Find(const std::string& templateKey);
    // The live pool that spawned `instance` and has not taken it back, or null.
    static Pool* Of(const SceneObject* instance);

    const std::string& Template() const { return _template; }
    // Makes this the template's pool (a previous pool of that template stops being found).
    void SetTemplate(std::string templateKey);

    PoolNotificationType NotificationType() const { return _notificationType; }
    void SetNotificationType(PoolNotificationType type) { _notificationType = type; }

    // An active instance under `parent` (or a root of the pool's scene): a parked one when there is
    // one, else a new instance of the template. Null, with an error line, for an unknown template.
    SceneObject* Spawn(Transform* parent = nullptr);
    // Takes an instance of this pool back. Anything else is refused with an error line.
    void Despawn(SceneObject* instance);

    bool HasSpawned(const SceneObject* instance) const;
    int ParkedCount() const;
    int SpawnedCount() const;

    void OnDestroy() override;

private:
    void Notify(SceneObject* instance, bool spawned) const;
    static void Prune(std::vector<Ref<SceneObject>>& list);

    // Run-time state.
    std::string _template;
    PoolNotificationType _notificationType = PoolNotificationType::None;
    std::vector<Ref<SceneObject>> _parked;
    std::vector<Ref<SceneObject>> _spawned;
};

}  // namespace Engine
