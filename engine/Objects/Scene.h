#pragma once

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// A value naming one scene by handle; every query asks the SceneManager, so a copy kept after the
// scene closed reads as not loaded and invalid.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}

    int Handle() const { return _handle; }
    bool IsValid() const;
    bool IsLoaded() const;
    std::string Name() const;      // empty for an invalid scene
    int BuildIndex() const;        // -1 for scenes loaded by builder only, and for invalid scenes
    std::vector<SceneObject*> GetRootGameObjects() const;
    int RootCount() const;

    bool operator==(const Scene& o) const { return _handle == o._handle; }
    bool operator!=(const Scene& o) const { return _handle != o._handle; }

private:
    int _handle = 0;
};

}  // namespace Engine
