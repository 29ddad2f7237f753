#pragma once

#include <vector>

namespace Orvik {

struct ArrayExtentions {
    // A new array: the old items, then the item.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, const T& item) {
        std::vector<T> out;
        out.reserve(array.size() + 1);
        out.insert(out.end(), array.begin(), array.end());
        out.push_back(item);
        return out;
    }
};

}  // namespace Orvik
