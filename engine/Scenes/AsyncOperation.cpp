#include "engine/Scenes/AsyncOperation.h"

#include "engine/Objects/Lifecycle.h"

namespace Engine {

float AsyncOperation::Progress() const {
    if (IsDone()) return 1.0f;
    return _loaded ? 0.9f : 0.0f;
}

void AsyncOperation::OnCompleted(const CompletedEvent::Handler& handler) {
    if (IsDone()) {
        if (handler.IsTargetAlive()) Lifecycle::Guard(nullptr, "scene operation completion handler", [&] { handler(*this); });
        return;
    }
    _completed.Add(handler);
}

bool AsyncOperation::Cancel() {
    if (IsDone()) return false;
    Finish(AsyncOperationStatus::Cancelled, "cancelled");
    return true;
}

void AsyncOperation::DelayCompletion(int frames) {
    if (IsDone() || frames <= 0) return;
    _framesLeft += frames;
    _loaded = false;
}

void AsyncOperation::FailOnActivation(std::string error) {
    _failOnActivation = true;
    _failError = std::move(error);
}

void AsyncOperation::Finish(AsyncOperationStatus status, std::string error) {
    if (IsDone()) return;
    _status = status;
    _error = std::move(error);
    _builder = nullptr;
    // Handlers may drop the last owner of this operation; keep it alive for the raise.
    auto keep = shared_from_this();
    // Guarded like every engine callback; a throwing handler ends this raise only.
    Lifecycle::Guard(nullptr, "scene operation completion handler", [&] { _completed.Invoke(*this); });
}

}  // namespace Engine
