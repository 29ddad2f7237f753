/*
 * Implements the calls a component makes on itself, leaving callbacks to Lifecycle and timing to
 * RoutineScheduler. SetEnabled stores the flag and has Lifecycle run OnEnable or OnDisable only if
 * the effective state changes. Delayed calls are routines started on this component, and their
 * handles are kept with their keys in _invokes. A handle whose routine has finished stays there
 * until the next InvokeRepeating or IsInvoking prunes it.
 */
#include "engine/Objects/Component.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/RoutineScheduler.h"

namespace Engine {

namespace {

// Tag returns a reference, so a component without an object needs a string that outlives the call.
const std::string& EmptyTag() {
    static const std::string empty;
    return empty;
}

// Parameters by value: they live in the routine's own frame.
Routine InvokeRoutine(std::function<void()> action, float delaySeconds, float repeatSeconds, const Object* owner) {
    co_await WaitForSeconds{delaySeconds};
    for (;;) {
        // A failing repeated call is logged and the repetition goes on.
        Lifecycle::Guard(owner, "Invoke", action);
        // Invoke relies on this by passing 0 to get a single call; the negated test also ends the
        // routine for a negative or NaN interval.
        if (!(repeatSeconds > 0)) co_return;
        co_await WaitForSeconds{repeatSeconds};
    }
}

}  // namespace

Component::Component() = default;

// Lifecycle holds raw pointers to components in its dispatch lists and start queue, so they must
// be dropped before the memory goes.
Component::~Component() { Lifecycle::Forget(this); }

// The base versions only tell the dispatcher that this component does not use the callback.
void Component::Update() { _skipCallbacks |= 1u; }
void Component::FixedUpdate() { _skipCallbacks |= 2u; }
void Component::LateUpdate() { _skipCallbacks |= 4u; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_sceneObject) return;
    if (enabled) {
        // Before Awake, or while the object is inactive, only the flag changes; Lifecycle reads it
        // when it wakes the object.
        if (_awoken && !_enableCalled && _sceneObject->ActiveInHierarchy() && !_sceneObject->_dying)
            Lifecycle::EnableNow(this);
    } else if (_enableCalled) {
        Lifecycle::DisableNow(this);
    }
}

bool Component::IsActiveAndEnabled() const { return _enabled && _sceneObject && _sceneObject->ActiveInHierarchy(); }

Transform* Component::GetTransform() const { return _sceneObject ? _sceneObject->GetTransform() : nullptr; }

const std::string& Component::Tag() const { return _sceneObject ? _sceneObject->Tag() : EmptyTag(); }

bool Component::CompareTag(const std::string& tag) const { return _sceneObject && _sceneObject->CompareTag(tag); }

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Start(std::move(routine), this); }

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

void Component::Invoke(std::function<void()> action, float delaySeconds, std::string key) {
    InvokeRepeating(std::move(action), delaySeconds, 0.0f, std::move(key));
}

void Component::InvokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds, std::string key) {
    if (!action) return;
    ForgetFinishedInvokes();
    RoutineHandle h = StartRoutine(InvokeRoutine(std::move(action), delaySeconds, repeatSeconds, this));
    if (h.IsRunning()) _invokes.push_back({std::move(key), h});
}

void Component::CancelInvoke() {
    // Moved out first, so anything Stop sets off finds an empty _invokes and cannot change the
    // vector being walked.
    auto pending = std::move(_invokes);
    _invokes.clear();
    for (auto& p : pending) RoutineScheduler::Stop(p.handle);
}

void Component::CancelInvoke(const std::string& key) {
    std::vector<PendingInvoke> keep;
    auto pending = std::move(_invokes);
    _invokes.clear();
    for (auto& p : pending) {
        if (p.key == key) {
            RoutineScheduler::Stop(p.handle);
        } else {
            keep.push_back(std::move(p));
        }
    }
    // Appended rather than assigned, so calls added while the loop was stopping routines are not
    // lost.
    for (auto& p : keep) _invokes.push_back(std::move(p));
}

bool Component::IsInvoking() const {
    ForgetFinishedInvokes();
    return !_invokes.empty();
}

bool Component::IsInvoking(const std::string& key) const {
    ForgetFinishedInvokes();
    return std::any_of(_invokes.begin(), _invokes.end(), [&](const PendingInvoke& p) { return p.key == key; });
}

void Component::ForgetFinishedInvokes() const {
    _invokes.erase(std::remove_if(_invokes.begin(), _invokes.end(),
                                  [](const PendingInvoke& p) { return !p.handle.IsRunning(); }),
                   _invokes.end());
}

}  // namespace Engine
