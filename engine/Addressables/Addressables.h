#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Addressables/AssetReference.h"
#include "engine/Addressables/AsyncOperationHandle.h"
#include "engine/Addressables/SceneInstance.h"
#include "engine/Addressables/TemplateAsset.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Scenes/SceneManager.h"

namespace Engine {

class SceneObject;
class Transform;

// Content loaded by key through asynchronous handles. Keys name:
//  - scenes: builders registered here with RegisterScene, or scenes registered by name with the
//    SceneManager. They go through the scene manager's queue, so they activate in request order
//    together with build-scene loads;
//  - templates (Templates registry): LoadAssetAsync gives a TemplateAsset, InstantiateAsync an
//    instance;
//  - data assets: a key aliased with RegisterAsset, or else the Resources name itself;
//  - assets made in code (sprites drawn at start-up): a key registered with RegisterMadeAsset.
// Asset loads and instantiations complete at the start of the frame after the request (the frame's
// load pass, right after scene activations), in request order among those due together. Failures
// are logged at error level with the key and complete with status Failed.
// Releasing a handle that is still in flight cancels it: it never calls back and what it would have
// made is never made (or is destroyed). Main thread only.
class Addressables {
public:
    // Content registration; kept across engine resets like the scene registry.
    static void RegisterScene(const std::string& key, SceneManager::Builder builder);
    static void UnregisterScene(const std::string& key);
    static void RegisterAsset(const std::string& key, const std::string& resourceName);
    static void UnregisterAsset(const std::string& key);
    // `make` answers the asset each time the key is loaded (it may hand out one shared asset); a
    // load keeps what it answered alive until the load is released.
    using AssetMaker = std::function<std::shared_ptr<Object>()>;
    static void RegisterMadeAsset(const std::string& key, AssetMaker make);
    static void UnregisterMadeAsset(const std::string& key);

    // priority is kept on the scene operation; activation order is always request order.
    static AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key,
                                                              LoadSceneMode mode = LoadSceneMode::Single,
                                                              bool activateOnLoad = true, int priority = 100);

    template <class T>
    static AsyncOperationHandle<T> LoadAssetAsync(const std::string& key) {
        static_assert(std::is_base_of_v<Object, T>, "addressable assets are engine objects");
        auto op = std::make_shared<detail::TypedOperation<T>>();
        op->complete = [](detail::AddressableOperation& base) {
            auto& typed = static_cast<detail::TypedOperation<T>&>(base);
            std::shared_ptr<Object> owned;
            Object* asset = ResolveAsset(typed.key, owned, typed.error);
            if (!asset) return;
            T* result = dynamic_cast<T*>(asset);
            if (!result) {
                typed.error = WrongTypeText(*asset, typeid(T));
                return;
            }
            typed.result = result;
            if (owned) typed.destroyResult = [owned]() mutable { owned.reset(); };
        };
        Start(op, detail::AddressableOperation::Kind::Asset, key);
        return AsyncOperationHandle<T>(op);
    }

    // The instance lands in the active scene (under `parent` when given, at that world pose).
    static AsyncOperationHandle<SceneObject> InstantiateAsync(const std::string& key, const Vector3& position,
                                                              const Quaternion& rotation, Transform* parent = nullptr);
    static AsyncOperationHandle<SceneObject> InstantiateAsync(const AssetReference& reference, const Vector3& position,
                                                              const Quaternion& rotation, Transform* parent = nullptr);

    // Ends the request: in flight it is cancelled; done, the instance it made (if any) is destroyed
    // at the end of the frame and a template asset made for it is freed. Data assets stay (they are
    // shared through Resources); a loaded scene stays open. Every copy of the handle turns invalid.
    template <class T>
    static void Release(const AsyncOperationHandle<T>& handle) {
        ReleaseOperation(handle._op);
    }
    // Destroys an instance made by InstantiateAsync and releases its handle. False (with a warning)
    // for an object that Addressables did not make.
    static bool ReleaseInstance(SceneObject* instance);
    static bool ReleaseInstance(const AsyncOperationHandle<SceneObject>& handle);

    // Requests not yet completed.
    static int PendingCount();

    // The frame's load pass (the frame loop calls it).
    static void Update();
    // Cancels every request without callbacks and forgets the instances (engine reset).
    static void Reset();

private:
    static void Start(const std::shared_ptr<detail::AddressableOperation>& op, detail::AddressableOperation::Kind kind,
                      const std::string& key);
    static void ReleaseOperation(const std::shared_ptr<detail::AddressableOperation>& op);
    static Object* ResolveAsset(const std::string& key, std::shared_ptr<Object>& owned, std::string& error);
    static std::string WrongTypeText(const Object& asset, const std::type_info& wanted);
};

}  // namespace Engine
