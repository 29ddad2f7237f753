#pragma once

// Private to engine/Physics: small checks the world's files share.

#include "engine/Objects/Component.h"
#include "engine/Objects/SceneObject.h"

namespace Engine {

inline bool IsActive(const Component* c) { return c && c->IsAlive() && c->GetSceneObject() && c->IsActiveAndEnabled(); }
inline bool ObjectActive(const Component* c) {
    return c && c->IsAlive() && c->GetSceneObject() && c->GetSceneObject()->ActiveInHierarchy();
}

}  // namespace Engine
