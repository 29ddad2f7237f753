#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"

namespace Engine {

class SceneObject;
class Transform;

// What a designer would make a prefab of: a builder that fills a fresh root object with components
// and children. Builders run in a construction context: no Awake/OnEnable runs until the whole
// hierarchy exists.
class Templates {
public:
    using Builder = std::function<void(SceneObject& root)>;

    // Registering a key again replaces its builder.
    static void Register(const std::string& key, Builder builder);
    static void Unregister(const std::string& key);
    static bool Has(const std::string& key);

    // Registry copy for the harness, which puts back what was registered before a test.
    static std::map<std::string, Builder> Snapshot();
    static void Restore(std::map<std::string, Builder> registry);
};

// Builds the template `key` as a new root object named after the key, placed at the world pose given
// (or at that pose under `parent`), then runs Awake for the whole hierarchy depth first and OnEnable
// for each enabled component in the same order. Unknown key: nullptr with an error line.
SceneObject* Instantiate(const std::string& key, const Vector3& position = Vector3::zero(),
                         const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr);

}  // namespace Engine
