/*
 * Flattens a root canvas's object hierarchy into one vector and keeps it until the global
 * hierarchy version changes or a different root object is asked for. Add records an object before
 * recursing into its children, so descendants sit directly after their ancestor. The end index
 * written last lets a walk jump over a whole branch.
 */
#include "engine/UI/CanvasTree.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

const std::vector<CanvasTree::Node>& CanvasTree::Nodes(const Canvas& root) {
    const std::uint64_t version = Transform::HierarchyVersion();
    if (version != _version || _nodes.empty() || _nodes.front().object.Get() != root.GetSceneObject()) {
        _nodes.clear();
        Add(*root.GetSceneObject());
        // Add records the root canvas on its own node like any other, so it is taken off here and
        // not treated as nested.
        if (Canvas* first = _nodes.front().nested.Get(); first == &root) _nodes.front().nested = nullptr;
        _version = version;
    }
    return _nodes;
}

void CanvasTree::Add(const SceneObject& o) {
    const size_t index = _nodes.size();
    _nodes.emplace_back();
    Node& n = _nodes.back();
    n.object = const_cast<SceneObject*>(&o);
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (auto* g = dynamic_cast<Graphic*>(c)) n.graphics.emplace_back(g);
        else if (auto* rt = dynamic_cast<RectTransform*>(c)) n.rect = rt;
        else if (auto* group = dynamic_cast<CanvasGroup*>(c)) n.groups.emplace_back(group);
        else if (auto* canvas = dynamic_cast<Canvas*>(c)) n.nested = canvas;
        else if (auto* mask = dynamic_cast<RectMask2D*>(c)) n.mask = mask;
        else if (dynamic_cast<LayoutGroup*>(c)) n.layoutController = n.layoutGroup = true;
        else if (dynamic_cast<ContentSizeFitter*>(c)) n.layoutController = true;
    }
    for (Transform* child : o.GetTransform()->Children()) Add(*child->GetSceneObject());
    // Indexed afresh because the recursion may have reallocated _nodes and left n dangling.
    _nodes[index].end = static_cast<int>(_nodes.size());
}

}  // namespace Engine
