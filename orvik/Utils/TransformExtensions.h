#pragma once

#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/RectTransform.h"

namespace Orvik {

struct TransformExtensions {
    // One coordinate of the world (global) or local position replaced, metres.
    static void SetGlobalX(Engine::Transform& transform, float value);
    static void SetGlobalY(Engine::Transform& transform, float value);
    static void SetGlobalZ(Engine::Transform& transform, float value);
    static void SetLocalX(Engine::Transform& transform, float value);
    static void SetLocalY(Engine::Transform& transform, float value);
    static void SetLocalZ(Engine::Transform& transform, float value);
    // One coordinate of the anchored position replaced, canvas units; Z is the 3D anchored
    // position's depth.
    static void SetAnchoredX(Engine::RectTransform& rect, float value);
    static void SetAnchoredY(Engine::RectTransform& rect, float value);
    static void SetAnchoredZ(Engine::RectTransform& rect, float value);

    // Whether `parent` is a proper ancestor of `transform`.
    static bool CheckParent(const Engine::Transform& transform, const Engine::Transform& parent);

    // The T of the highest ancestor that has one; the transform itself is not searched.
    template <class T>
    static T* GetTopmostParentComponent(const Engine::Transform& transform) {
        T* found = nullptr;
        for (Engine::Transform* t = transform.Parent(); t; t = t->Parent())
            if (T* c = t->GetSceneObject()->GetComponent<T>()) found = c;
        return found;
    }

    // The element, or T's default when there is no array or the index is outside it.
    template <class T>
    static T GetSafe(const std::vector<T>* array, int index) {
        if (!array || index < 0 || index >= static_cast<int>(array->size())) return T{};
        return (*array)[static_cast<size_t>(index)];
    }
};

}  // namespace Orvik
