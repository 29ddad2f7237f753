#pragma once

#include <algorithm>
#include <vector>

namespace Engine {

// The components of one kind that are enabled on active objects, in the order they were enabled:
// what the frame walks to draw them. The component adds itself in OnEnable and leaves in OnDisable.
template <class T>
class EnabledRegistry {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& list = Items();
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace Engine
