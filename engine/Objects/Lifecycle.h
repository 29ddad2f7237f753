#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;
class Object;
class SceneObject;

// Engine-internal: owns every scene object, runs the lifecycle callbacks, keeps the per-frame
// dispatch lists and the deferred destroys. Game code uses SceneObject, Component and Destroy.
class Lifecycle {
public:
    // --- Guarded callbacks: an exception ends that one call and is logged with the object's name.
    template <class F>
    static void Guard(const Object* who, const char* what, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportException(who, what, e.what());
        } catch (...) {
            ReportException(who, what, "unknown exception");
        }
    }
    static void ReportException(const Object* who, const char* what, const char* message);

    // --- Construction context: callbacks wait until the outermost scope closes, then the hierarchies
    // built inside it wake together (Awake depth first, then OnEnable).
    class ConstructionScope {
    public:
        // `sceneHandle` (non-zero) receives the new root objects made inside the scope.
        explicit ConstructionScope(int sceneHandle = 0);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        int _sceneHandle;
    };
    static bool InConstruction();
    static int ConstructionSceneHandle();  // 0 when no scope names a scene

    // --- Objects.
    static SceneObject* NewSceneObject(std::string name);
    static void NoteTouched(SceneObject* object);  // created, given components or activated in a scope
    static void OnAttached(Component* component);
    static void OnActivated(SceneObject* object);    // became active in the hierarchy
    static void OnDeactivated(SceneObject* object);  // stopped being active in the hierarchy
    static void Wake(const std::vector<SceneObject*>& roots);
    static void EnableNow(Component* component);
    static void DisableNow(Component* component);
    // Called by ~Component: drops every engine reference to it.
    static void Forget(Component* component);

    // --- Per-frame dispatch.
    // Runs the Start of every component waiting for it (those enabled meanwhile too), then the
    // calls queued with CallAfterStarts, then the Starts those calls caused, and so on.
    static void FlushStarts();
    // Queues `call` for the end of the Start pass that runs now, or of the next one: after every
    // component then waiting for its Start has had it, before any Update or FixedUpdate that
    // follows. Skipped when `owner` has been destroyed meanwhile; guarded like a callback.
    static void CallAfterStarts(const Component* owner, std::function<void()> call);
    static void RunUpdate();
    static void RunFixedUpdate();
    static void RunLateUpdate();
    static std::size_t DispatchCount(int list);  // 0 Update, 1 FixedUpdate, 2 LateUpdate

    // --- Destroy.
    static void QueueDestroy(Object* object, float delaySeconds);
    static void ProcessDestroys();
    // Disables (all first), then destroys (all) and frees the hierarchies under these roots now.
    // Roots must not be descendants of one another.
    static void DestroyHierarchiesNow(const std::vector<SceneObject*>& roots);

    // Engine reset: destroys every object, scene by scene, frees any left and clears the lists.
    static void Reset();
    static std::size_t ObjectCount();

private:
    static void Register(Component* component);
    static void Unregister(Component* component);
    static void Compact(int list);
    static void RunList(int list, void (Component::*method)(), const char* what);
    static void DestroyComponentNow(Component* component);
    static void FreeObject(SceneObject* object);
    static std::vector<SceneObject*> WakeRoots(const std::vector<SceneObject*>& touched);
};

}  // namespace Engine
