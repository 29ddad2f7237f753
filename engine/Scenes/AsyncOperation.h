#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Core/Event.h"
#include "engine/Objects/Scene.h"

namespace Engine {

enum class AsyncOperationStatus { InProgress, Succeeded, Failed, Cancelled };

// A scene load or unload in flight. Loads and unloads act in a later frame, strictly in the order
// requested: an operation that cannot act yet (still loading, activation not allowed) holds back
// every operation requested after it.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using CompletedEvent = Event<void(AsyncOperation&)>;

    bool IsDone() const { return _status != AsyncOperationStatus::InProgress; }
    AsyncOperationStatus Status() const { return _status; }
    const std::string& Error() const { return _error; }
    // 0 when requested, 0.9 once loaded and waiting to activate, 1 when done.
    float Progress() const;

    // When false, a loaded scene waits (progress 0.9) until it is set back to true.
    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }
    int Priority() const { return _priority; }  // kept for callers; order is always request order
    void SetPriority(int priority) { _priority = priority; }

    // Raised once, in the frame the operation ends (success, failure or cancel). An exception from a
    // handler is logged and ends that raise (later handlers are skipped), never the frame.
    CompletedEvent& Completed() { return _completed; }
    // Adds a completion handler; on an operation already done it is called at once instead.
    void OnCompleted(const CompletedEvent::Handler& handler);

    // The scene loaded (or being unloaded); invalid before a load has activated.
    Scene GetScene() const { return _scene; }
    const std::string& SceneName() const { return _sceneName; }
    bool IsUnload() const { return _isUnload; }

    // For the addressables layer and its test hooks.
    // Ends an operation that has not acted yet: status Cancelled, nothing built, later ones move on.
    // False when it already acted.
    bool Cancel();
    // The operation stays "loading" for that many more frames before it may act.
    void DelayCompletion(int frames);
    // When it would act, the operation instead ends with status Failed and this error.
    void FailOnActivation(std::string error);

private:
    friend class SceneManager;
    AsyncOperation() = default;
    void Finish(AsyncOperationStatus status, std::string error = {});

    AsyncOperationStatus _status = AsyncOperationStatus::InProgress;
    std::string _error;
    bool _allowSceneActivation = true;
    int _priority = 0;
    int _framesLeft = 1;  // loading frames before it may act
    bool _loaded = false;
    bool _failOnActivation = false;
    std::string _failError;
    bool _isUnload = false;
    bool _single = false;
    long _requestFrame = 0;
    std::function<void(Scene)> _builder;
    int _buildIndex = -1;
    std::string _sceneName;
    Scene _scene;
    CompletedEvent _completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace Engine
