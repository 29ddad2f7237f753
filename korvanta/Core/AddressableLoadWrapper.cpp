/*
 * Passes scene loads and instantiations to the addressables system and returns its handle to the
 * caller. Each operation is started first, because its handle is what tells whether there are
 * bytes to download.
 */
#include "korvanta/Core/AddressableLoadWrapper.h"

namespace Korvanta {

Engine::AsyncOperationHandle<Engine::SceneInstance> AddressableLoadWrapper::LoadSceneAsync(const std::string& key,
                                                                                           Engine::LoadSceneMode loadMode,
                                                                                           bool activateOnLoad, int priority) {
    auto handle = Engine::Addressables::LoadSceneAsync(key, loadMode, activateOnLoad, priority);
    // Runs before the handle is returned, so a remote-operation callback is called before the
    // caller can attach its own completion handler. A load with 0 bytes to download is not
    // reported.
    ReportIfRemote(handle);
    return handle;
}

Engine::AsyncOperationHandle<Engine::SceneObject> AddressableLoadWrapper::InstantiateAsync(const Engine::AssetReference& reference,
                                                                                           const Engine::Vector3& position,
                                                                                           const Engine::Quaternion& rotation,
                                                                                           Engine::Transform* parent) {
    auto handle = Engine::Addressables::InstantiateAsync(reference, position, rotation, parent);
    ReportIfRemote(handle);
    return handle;
}

}  // namespace Korvanta
