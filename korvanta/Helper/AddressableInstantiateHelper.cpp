/*
 * Chains two asynchronous steps: the constructor starts the template load, OnLoad passes a
 * successful load to InstantiateAfterLoad, and OnInstantiate hands the finished instance to the
 * owner's callback. A failure at either step ends the chain with an error line and no callback.
 * ReleaseInstance cuts the chain at whatever point it has reached, then gives back the instance
 * and the load.
 */
#include "korvanta/Helper/AddressableInstantiateHelper.h"

#include "engine/Addressables/Addressables.h"
#include "engine/Core/Log.h"
#include "korvanta/Core/AddressableLoadWrapper.h"
#include "korvanta/Helper/CoroutineHelper.h"

namespace Korvanta::Helper {

namespace {

// Takes the handle by value: the helper may be gone when the routine resumes.
Engine::Routine ReleaseLoadNextFrame(Engine::AsyncOperationHandle<Engine::TemplateAsset> load) {
    co_await Engine::NextFrame{};
    // Validity is tested after the wait, so a handle that became invalid during that frame is not
    // released again.
    if (load.IsValid()) Engine::Addressables::Release(load);
}

}  // namespace

AddressableInstantiateHelper::AddressableInstantiateHelper(Engine::AssetReference reference, Engine::Transform* at,
                                                           InstantiationCallback callBackMethodAfterInstantiation)
    : assetReference(std::move(reference)), position(at),
      CallBackMethodAfterInstantiation(std::move(callBackMethodAfterInstantiation)) {
    // Both delegates are kept as members because Detach has to pass -= the same ones that were
    // added with +=.
    _onLoad = decltype(_onLoad)([this](Engine::AsyncOperationHandle<Engine::TemplateAsset> h) { OnLoad(h); });
    _onInstantiate = decltype(_onInstantiate)([this](Engine::AsyncOperationHandle<Engine::SceneObject> h) { OnInstantiate(h); });
    handleLoad = AddressableLoadWrapper::LoadAssetAsync<Engine::TemplateAsset>(assetReference.RuntimeKey());
    handleLoad.Completed() += _onLoad;
}

AddressableInstantiateHelper::~AddressableInstantiateHelper() { Detach(); }

void AddressableInstantiateHelper::Detach() {
    handleLoad.Completed() -= _onLoad;
    // Until the load has succeeded there is no instantiation to unsubscribe from.
    if (handleInstantiation.IsValid()) handleInstantiation.Completed() -= _onInstantiate;
}

void AddressableInstantiateHelper::OnLoad(Engine::AsyncOperationHandle<Engine::TemplateAsset> handle) {
    if (handle.IsDone() && handle.Status() == Engine::OperationStatus::Succeeded) {
        InstantiateAfterLoad(handle);
    } else {
        Engine::Log::Error("AddressableInstantiateHelper: \"" + assetReference.RuntimeKey() +
                           "\" could not be loaded; nothing is instantiated");
    }
}

void AddressableInstantiateHelper::InstantiateAfterLoad(Engine::AsyncOperationHandle<Engine::TemplateAsset>) {
    // After ReleaseInstance nothing may be instantiated any more, since no later step would
    // release the new instance.
    if (released || !handleLoad.IsValid()) return;
    // The pose is read now, not at construction: a transform that moves from x = 0 to x = 5 during
    // the load places the instance at 5.
    Engine::Transform* at = position.Get();
    if (!at) {
        Engine::Log::Error("AddressableInstantiateHelper: the place for \"" + assetReference.RuntimeKey() +
                           "\" was destroyed; nothing is instantiated");
        return;
    }
    handleInstantiation = AddressableLoadWrapper::InstantiateAsync(assetReference, at->Position(), at->Rotation(), nullptr);
    handleInstantiation.Completed() += _onInstantiate;
}

void AddressableInstantiateHelper::OnInstantiate(Engine::AsyncOperationHandle<Engine::SceneObject> handle) {
    if (handle.IsDone() && handle.Status() == Engine::OperationStatus::Succeeded) {
        if (CallBackMethodAfterInstantiation) CallBackMethodAfterInstantiation(handle);
    } else {
        Engine::Log::Error("AddressableInstantiateHelper: \"" + assetReference.RuntimeKey() + "\" could not be instantiated");
    }
}

void AddressableInstantiateHelper::ReleaseInstance() {
    // Must come before the handles are emptied, because unsubscribing goes through them.
    Detach();
    released = true;
    if (handleInstantiation.IsValid()) Engine::Addressables::ReleaseInstance(handleInstantiation);
    handleInstantiation = {};
    // The copy keeps the load reachable for the delayed release after the member is cleared.
    Engine::AsyncOperationHandle<Engine::TemplateAsset> load = handleLoad;
    handleLoad = {};
    if (!load.IsValid()) return;
    // Without the shared runner the delayed release could never run; releasing at once is the
    // lesser evil than keeping the template loaded for the rest of the run.
    if (!CoroutineHelper::_StartCoroutine(ReleaseLoadNextFrame(load)).IsValid()) Engine::Addressables::Release(load);
}

}  // namespace Korvanta::Helper
