#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"

namespace Engine {

// The components of one kind on an object, looked up again only when some hierarchy has changed
// (components added or removed, objects activated): the rig asks for them every frame.
template <class T>
class ComponentCache {
public:
    const std::vector<Ref<T>>& Get(const SceneObject& owner) {
        const std::uint64_t version = Transform::HierarchyVersion();
        if (version != _version) {
            _version = version;
            _items.clear();
            for (T* c : owner.GetComponents<T>()) _items.emplace_back(c);
        }
        return _items;
    }

private:
    std::uint64_t _version = std::numeric_limits<std::uint64_t>::max();
    std::vector<Ref<T>> _items;
};

}  // namespace Engine
