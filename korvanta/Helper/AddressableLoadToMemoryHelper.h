#pragma once

#include <functional>
#include <string>

#include "engine/Addressables/Addressables.h"
#include "engine/Addressables/AssetReference.h"
#include "engine/Core/Delegate.h"
#include "engine/Core/Log.h"
#include "korvanta/Core/AddressableLoadWrapper.h"
#include "korvanta/Helper/CoroutineHelper.h"

namespace Korvanta::Helper {

namespace detail {
// Takes the handle by value: the helper may be gone when the routine resumes.
template <class T>
Engine::Routine ReleaseNextFrame(Engine::AsyncOperationHandle<T> handle) {
    co_await Engine::NextFrame{};
    if (handle.IsValid()) Engine::Addressables::Release(handle);
}
}  // namespace detail

// Loads an asset of type T into memory and hands over its handle once loaded. ReleaseInstance
// detaches the callback at once and releases the asset one frame later. Owners keep it by pointer
// (its handle calls back into it); destroying it without ReleaseInstance only detaches it.
template <class T>
class AddressableLoadToMemoryHelper {
public:
    using Callback = std::function<void(Engine::AsyncOperationHandle<T>)>;

    AddressableLoadToMemoryHelper(const Engine::AssetReference& assetReference, Callback callBackMethod)
        : callback(std::move(callBackMethod)) {
        _onLoad = Handler([this](Engine::AsyncOperationHandle<T> h) { OnLoad(h); });
        handle = AddressableLoadWrapper::LoadAssetAsync<T>(assetReference.RuntimeKey());
        handle.Completed() += _onLoad;
    }
    ~AddressableLoadToMemoryHelper() { handle.Completed() -= _onLoad; }
    AddressableLoadToMemoryHelper(const AddressableLoadToMemoryHelper&) = delete;
    AddressableLoadToMemoryHelper& operator=(const AddressableLoadToMemoryHelper&) = delete;

    void OnLoad(Engine::AsyncOperationHandle<T> loaded) {
        if (loaded.IsDone() && loaded.Status() == Engine::OperationStatus::Succeeded) {
            if (callback) callback(loaded);
        } else {
            Engine::Log::Error("AddressableLoadToMemoryHelper: \"" + loaded.Key() + "\" could not be loaded");
        }
    }

    void ReleaseInstance() {
        handle.Completed() -= _onLoad;
        Engine::AsyncOperationHandle<T> loaded = handle;
        handle = {};
        if (!loaded.IsValid()) return;
        if (!CoroutineHelper::_StartCoroutine(detail::ReleaseNextFrame(loaded)).IsValid()) Engine::Addressables::Release(loaded);
    }

    Engine::AsyncOperationHandle<T> handle;
    Callback callback;

private:
    using Handler = Engine::Delegate<void(Engine::AsyncOperationHandle<T>)>;
    Handler _onLoad;
};

}  // namespace Korvanta::Helper
