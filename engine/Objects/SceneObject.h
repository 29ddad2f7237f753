#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Scene.h"
#include "engine/Objects/Transform.h"

namespace Engine {

class Scene;
class Lifecycle;
class SceneManager;

// An object in a scene: name, tag, layer, active flag, a Transform and the components it owns.
// Scene objects are created with Create (or Instantiate) and end with Destroy; the engine frees them.
class SceneObject final : public Object {
public:
    static constexpr const char* UntaggedTag = "Untagged";

    // A new, active object: under `parent` (in the parent's scene) or a root of the active scene
    // (of the scene being built, inside a scene builder).
    static SceneObject* Create(std::string name, Transform* parent = nullptr);

    Transform* GetTransform() { return &_transform; }
    const Transform* GetTransform() const { return &_transform; }

    // Creates a T owned by this object. On a live object that is active in the hierarchy, Awake and
    // (when enabled) OnEnable run before this returns; inside a builder they run once the whole
    // hierarchy exists. Returns nullptr when the object is being destroyed.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        return Attach(std::move(c)) ? raw : nullptr;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](const SceneObject& o) {
            for (const auto& c : o._components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object and its ancestors, nearest first.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->ParentObject())
            if (includeInactive || o->ActiveInHierarchy())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->ParentObject())
            if (includeInactive || o->ActiveInHierarchy())
                for (auto* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component* GetComponentAt(int index) const;

    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int Layer() const { return _layer; }   // 0..31
    void SetLayer(int layer);              // out-of-range values are refused with an error line

    Scene GetScene() const;
    SceneObject* ParentObject() const;

    // Lookups over every open scene (and the persistent objects); only objects active in the
    // hierarchy are found. Not for per-frame use.
    static SceneObject* Find(const std::string& name);
    static SceneObject* FindWithTag(const std::string& tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag);

    // True from the Destroy call that will end this object until it is freed.
    bool IsDestroyQueued() const { return _destroyQueued; }

    // Visits this object and its descendants depth first (parent before children, children in
    // order), skipping inactive subtrees unless asked; stops when `visit` returns false.
    template <class F>
    bool VisitDepthFirst(bool includeInactive, F&& visit) const {
        if (!includeInactive && !_activeInHierarchy) return true;
        if (!visit(*this)) return false;
        for (Transform* child : _transform.Children())
            if (!child->GetSceneObject()->VisitDepthFirst(includeInactive, visit)) return false;
        return true;
    }

    ~SceneObject() override;

private:
    friend class Lifecycle;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    explicit SceneObject(std::string name);
    bool Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    void SetSceneHandleRecursive(int handle);

    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = UntaggedTag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    bool _dying = false;  // its OnDisable/OnDestroy pass has begun
    int _sceneHandle = 0;
    int _registryIndex = -1;
};

// Ends an object (SceneObject with its hierarchy, or a Component) at the end of the frame in which
// `delaySeconds` of scaled time have passed: OnDisable (if enabled), OnDestroy, then its Refs read
// null and it is freed. Other objects (data assets) are refused with a warning.
void Destroy(Object* object, float delaySeconds = 0);
// Moves a root object (and its hierarchy) to the persistent scene, which single-mode loads keep.
// A child object is refused with a warning.
void DontDestroyOnLoad(SceneObject* object);

// Components of type T on objects active in the hierarchy, over every open scene and the persistent
// objects, in scene load order, depth first. Not for per-frame use.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

namespace detail {
// Roots of every open scene in load order, then the persistent scene's roots.
std::vector<SceneObject*> AllRootObjects();
}  // namespace detail

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (SceneObject* root : detail::AllRootObjects()) {
        auto found = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (SceneObject* root : detail::AllRootObjects())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Component forwarders (defined here, where SceneObject is complete).
template <class T> T* Component::GetComponent() const { return _sceneObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return _sceneObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const { return _sceneObject->GetComponentInChildren<T>(includeInactive); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const { return _sceneObject->GetComponentsInChildren<T>(includeInactive); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const { return _sceneObject->GetComponentInParent<T>(includeInactive); }
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const { return _sceneObject->GetComponentsInParent<T>(includeInactive); }

}  // namespace Engine
