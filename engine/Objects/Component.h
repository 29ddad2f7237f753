#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Objects/Object.h"
#include "engine/Runtime/Routine.h"

namespace Engine {

class SceneObject;
class Transform;
class Collision;  // engine/Physics/Collision.h
class Collider;   // engine/Physics/Collider.h
class Lifecycle;

// Behaviour attached to a SceneObject, which owns it. The engine calls the virtual methods below;
// every call is guarded (an exception ends that call and is logged with the object's name).
//
// Update, FixedUpdate and LateUpdate cost nothing for components that do not override them: the base
// versions tell the engine so on their first call and the component leaves that dispatch list. An
// override should therefore not call the base version.
class Component : public Object {
public:
    Component();
    ~Component() override;

    // Lifecycle. Awake: once, when the object is first active in the hierarchy (after the whole
    // hierarchy of a template or scene exists). OnEnable/OnDisable: each time the component becomes
    // enabled and active in the hierarchy, or stops being so (also before OnDestroy). Start: once,
    // before the first Update or FixedUpdate. OnDestroy: once, at the end of the frame of Destroy,
    // for components that were awoken.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks (sent by engine/Physics after each step).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnJointBreak(float breakForce) { (void)breakForce; }  // newtons

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    SceneObject* GetSceneObject() const { return _sceneObject; }
    Transform* GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    // Forwarders to the owning object.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Routines run on this component until they end, are stopped, or the object is deactivated or
    // destroyed; disabling the component alone does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls `action` after `delaySeconds` of scaled time (and then every `repeatSeconds` when given,
    // > 0). Runs like a routine of this component. `key` names the call for CancelInvoke/IsInvoking.
    void Invoke(std::function<void()> action, float delaySeconds, std::string key = {});
    void InvokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds, std::string key = {});
    void CancelInvoke();                        // every pending call of this component
    void CancelInvoke(const std::string& key);  // the pending calls with that key
    bool IsInvoking() const;
    bool IsInvoking(const std::string& key) const;

    // True between Awake and destruction.
    bool IsAwake() const { return _awoken; }
    bool IsStarted() const { return _started; }

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class RoutineSchedulerAccess;

    struct PendingInvoke {
        std::string key;
        RoutineHandle handle;
    };
    void ForgetFinishedInvokes() const;

    // Run-time state, owned by the engine.
    SceneObject* _sceneObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;   // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startPending = false;
    bool _destroyQueued = false;
    std::uint8_t _skipCallbacks = 0;  // Lifecycle bits: base Update/FixedUpdate/LateUpdate reached
    int _listIndex[3] = {-1, -1, -1}; // positions in the Update, FixedUpdate, LateUpdate lists
    int _routineCount = 0;
    mutable std::vector<PendingInvoke> _invokes;
};

}  // namespace Engine

#include "engine/Objects/SceneObject.h"
