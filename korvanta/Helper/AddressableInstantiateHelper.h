#pragma once

#include <functional>

#include "engine/Addressables/AssetReference.h"
#include "engine/Addressables/AsyncOperationHandle.h"
#include "engine/Addressables/TemplateAsset.h"
#include "engine/Core/Delegate.h"
#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"

namespace Korvanta::Helper {

// Loads a template and instantiates it at a transform's world pose, with no parent (the instance
// lands in the active scene). Loading starts at construction. ReleaseInstance destroys the instance
// in the calling frame and releases the load one frame later; a load or instantiation still in flight
// then never calls back.
//
// Owners keep it by pointer (it is neither copied nor moved, because its handles call back into it);
// destroying it without ReleaseInstance only detaches it from its handles.
class AddressableInstantiateHelper {
public:
    using InstantiationCallback = std::function<void(Engine::AsyncOperationHandle<Engine::SceneObject>)>;

    AddressableInstantiateHelper(Engine::AssetReference assetReference, Engine::Transform* position,
                                 InstantiationCallback callBackMethodAfterInstantiation);
    ~AddressableInstantiateHelper();
    AddressableInstantiateHelper(const AddressableInstantiateHelper&) = delete;
    AddressableInstantiateHelper& operator=(const AddressableInstantiateHelper&) = delete;

    void OnLoad(Engine::AsyncOperationHandle<Engine::TemplateAsset> handle);
    void InstantiateAfterLoad(Engine::AsyncOperationHandle<Engine::TemplateAsset> handle);
    void OnInstantiate(Engine::AsyncOperationHandle<Engine::SceneObject> handle);
    void ReleaseInstance();

    Engine::AsyncOperationHandle<Engine::TemplateAsset> handleLoad;
    Engine::AsyncOperationHandle<Engine::SceneObject> handleInstantiation;
    Engine::AssetReference assetReference;
    Engine::Ref<Engine::Transform> position;  // where the instance is placed
    InstantiationCallback CallBackMethodAfterInstantiation;
    bool released = false;

private:
    void Detach();

    Engine::Delegate<void(Engine::AsyncOperationHandle<Engine::TemplateAsset>)> _onLoad;
    Engine::Delegate<void(Engine::AsyncOperationHandle<Engine::SceneObject>)> _onInstantiate;
};

}  // namespace Korvanta::Helper
