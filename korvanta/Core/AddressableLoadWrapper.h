#pragma once

#include <functional>
#include <string>

#include "engine/Addressables/Addressables.h"
#include "engine/Objects/SceneObject.h"

namespace Korvanta {

// Every addressable load of the game starts here, so that loads which have to download can be
// reported in one place.
class AddressableLoadWrapper {
public:
    // What OnRemoteOperation is told about an operation that has bytes to download.
    struct RemoteOperation {
        std::string key;
        Engine::DownloadStatus download;
    };

    // Called for every operation that must download; unset at start, and nothing in the game sets it.
    static inline std::function<void(const RemoteOperation&)> OnRemoteOperation;

    static Engine::AsyncOperationHandle<Engine::SceneInstance> LoadSceneAsync(const std::string& key,
                                                                              Engine::LoadSceneMode loadMode,
                                                                              bool activateOnLoad, int priority);

    template <class T>
    static Engine::AsyncOperationHandle<T> LoadAssetAsync(const std::string& key) {
        Engine::AsyncOperationHandle<T> handle = Engine::Addressables::LoadAssetAsync<T>(key);
        ReportIfRemote(handle);
        return handle;
    }

    static Engine::AsyncOperationHandle<Engine::SceneObject> InstantiateAsync(const Engine::AssetReference& reference,
                                                                              const Engine::Vector3& position,
                                                                              const Engine::Quaternion& rotation,
                                                                              Engine::Transform* parent);

    template <class T>
    static bool IsOperationRemote(const Engine::AsyncOperationHandle<T>& handle) {
        return handle.GetDownloadStatus().TotalBytes > 0;
    }

private:
    template <class T>
    static void ReportIfRemote(const Engine::AsyncOperationHandle<T>& handle) {
        if (IsOperationRemote(handle) && OnRemoteOperation) OnRemoteOperation({handle.Key(), handle.GetDownloadStatus()});
    }
};

}  // namespace Korvanta
