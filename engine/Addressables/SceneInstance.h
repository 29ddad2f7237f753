#pragma once

#include "engine/Objects/Scene.h"
#include "engine/Scenes/AsyncOperation.h"

namespace Engine {

// The result of an addressable scene load.
class SceneInstance {
public:
    SceneInstance() = default;
    explicit SceneInstance(AsyncOperationPtr operation) : _operation(std::move(operation)) {}

    // The scene, once it has activated (invalid before, and after it closed).
    Scene GetScene() const { return _operation ? _operation->GetScene() : Scene(); }

    // For a load made with activateOnLoad false: lets the loaded scene activate in a later frame, in
    // the scene manager's request order (the queue waits for it until then). Null for none.
    AsyncOperationPtr ActivateAsync() const {
        if (_operation) _operation->SetAllowSceneActivation(true);
        return _operation;
    }

private:
    AsyncOperationPtr _operation;
};

}  // namespace Engine
