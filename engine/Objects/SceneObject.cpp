/*
 * Implements creation, component ownership, activation and lookup for scene objects. Parent links
 * live in each object's Transform, while parentless objects sit in their scene's root list, so
 * walks start at the roots and descend through _children. The activeInHierarchy flag is cached:
 * SetActive and Transform::SetParent recompute it down the tree, then tell Lifecycle if this
 * object's own value flipped.
 */
#include "engine/Objects/SceneObject.h"

#include "engine/Core/Log.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/Scene.h"
#include "engine/Objects/SceneRoots.h"

namespace Engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)), _transform(this) {}

SceneObject::~SceneObject() {
    // Newest first, the reverse of how they were set up.
    while (!_components.empty()) _components.pop_back();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    SceneObject* o = Lifecycle::NewSceneObject(std::move(name));
    if (parent) {
        SceneObject* p = parent->GetSceneObject();
        o->_sceneHandle = p->_sceneHandle;
        // Both directions of the link are set by hand here; the new object was never in a root
        // list, so SetParent's removal step would not apply.
        o->_transform._parent = parent;
        parent->_children.push_back(&o->_transform);
        // A child created under an inactive parent starts inactive in the hierarchy although its
        // own flag is true.
        o->_activeInHierarchy = p->_activeInHierarchy;
    } else {
        o->_sceneHandle = detail::SceneForNewRoot();
        detail::AddRoot(o->_sceneHandle, o);
    }
    Lifecycle::NoteTouched(o);
    Transform::NoteHierarchyChanged();
    return o;
}

bool SceneObject::Attach(std::unique_ptr<Component> component) {
    // On refusal the unique_ptr still owns the component and frees it on return, which is why
    // AddComponent then answers nullptr.
    if (_dying || !IsAlive()) {
        Log::Warning("AddComponent: \"" + GetName() + "\" is being destroyed; the component was not added");
        return false;
    }
    Component* c = component.get();
    // Owner and name are set and the component is stored before OnAttached, so lookups from there
    // already find it.
    c->_sceneObject = this;
    c->SetName(GetName());
    _components.push_back(std::move(component));
    Lifecycle::OnAttached(c);
    return true;
}

Component* SceneObject::GetComponentAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_components.size())) return nullptr;
    return _components[index].get();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool was = _activeInHierarchy;
    _activeSelf = active;
    SceneObject* parent = ParentObject();
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    Transform::NoteHierarchyChanged();
    // Callbacks depend on the effective state: switching on an object under an inactive parent
    // changes _activeSelf but triggers nothing.
    if (was && !_activeInHierarchy) {
        Lifecycle::OnDeactivated(this);
    } else if (!was && _activeInHierarchy) {
        Lifecycle::OnActivated(this);
    }
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    if (now == _activeInHierarchy) return;  // children follow this object's value only
    _activeInHierarchy = now;
    for (Transform* child : _transform._children) child->_sceneObject->RefreshActiveInHierarchy(now);
}

// Changes handles only; root lists are the caller's job, as in Transform::SetParent.
void SceneObject::SetSceneHandleRecursive(int handle) {
    _sceneHandle = handle;
    for (Transform* child : _transform._children) child->_sceneObject->SetSceneHandleRecursive(handle);
}

void SceneObject::SetTag(std::string tag) { _tag = std::move(tag); }

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayer: layer " + std::to_string(layer) + " of \"" + GetName() + "\" is outside 0..31; kept " +
                   std::to_string(_layer));
        return;
    }
    _layer = layer;
}

Scene SceneObject::GetScene() const { return Scene(_sceneHandle); }

SceneObject* SceneObject::ParentObject() const {
    return _transform._parent ? _transform._parent->_sceneObject : nullptr;
}

SceneObject* SceneObject::Find(const std::string& name) {
    SceneObject* found = nullptr;
    for (SceneObject* root : detail::AllRootObjects()) {
        // Passing false skips whole inactive subtrees. The visitor returns false once a match is
        // set, which ends the walk, so the first match in depth-first order wins.
        root->VisitDepthFirst(false, [&](const SceneObject& o) {
            if (o.GetName() == name) found = const_cast<SceneObject*>(&o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    SceneObject* found = nullptr;
    for (SceneObject* root : detail::AllRootObjects()) {
        root->VisitDepthFirst(false, [&](const SceneObject& o) {
            if (o._tag == tag) found = const_cast<SceneObject*>(&o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* root : detail::AllRootObjects()) {
        root->VisitDepthFirst(false, [&](const SceneObject& o) {
            if (o._tag == tag) out.push_back(const_cast<SceneObject*>(&o));
            // Returning true keeps the walk going, so matches are gathered from the whole active
            // hierarchy.
            return true;
        });
    }
    return out;
}

}  // namespace Engine
