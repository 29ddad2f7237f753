/*
 * Lays out a branch of the scene in four walks, two for each axis. CalculateSizes and
 * SetRectangles hold the walking order, and the callable passed to them picks the axis. Each walk
 * relies on what the one before it left behind, so their order matters.
 */
#include "engine/UI/LayoutRebuilder.h"

#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/ILayoutController.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {

template <class T>
void EnabledOf(const SceneObject& o, std::vector<T*>& out) {
    // The caller's list is replaced, and matches keep the order of the components on the object.
    out.clear();
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (auto* t = dynamic_cast<T*>(c); t && c->Enabled()) out.push_back(t);
    }
}

bool HasEnabledGroup(const SceneObject& o) {
    for (LayoutGroup* g : o.GetComponents<LayoutGroup>())
        if (g->Enabled()) return true;
    return false;
}

// Sizes are asked from the leaves up; below an object without a group nothing depends on them.
template <class F>
void CalculateSizes(const SceneObject& o, F&& calculate) {
    // An inactive object ends the walk for its whole branch.
    if (!o.ActiveInHierarchy()) return;
    if (HasEnabledGroup(o))
        for (Transform* child : o.GetTransform()->Children()) CalculateSizes(*child->GetSceneObject(), calculate);
    std::vector<ILayoutElement*> elements;
    // The object's own elements come after its children, so a group here can add up sizes that are
    // already current.
    EnabledOf(o, elements);
    for (ILayoutElement* e : elements) calculate(*e);
}

// Rectangles are set from the root down; a fitter sizes its object before a group there places children.
template <class F>
void SetRectangles(const SceneObject& o, F&& set) {
    if (!o.ActiveInHierarchy()) return;
    std::vector<ILayoutController*> controllers;
    EnabledOf(o, controllers);
    // Two passes make the result independent of the order in which fitters and groups were added
    // to the object.
    for (ILayoutController* c : controllers)
        if (c->ControlsSelf()) set(*c);
    for (ILayoutController* c : controllers)
        if (!c->ControlsSelf()) set(*c);
    // Children go last because their parent's rectangle must be final before they divide it.
    for (Transform* child : o.GetTransform()->Children()) SetRectangles(*child->GetSceneObject(), set);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    const SceneObject& o = *root.GetSceneObject();
    CalculateSizes(o, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    SetRectangles(o, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    // Vertical sizes are asked only now, when the widths are set.
    CalculateSizes(o, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    SetRectangles(o, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace Engine
