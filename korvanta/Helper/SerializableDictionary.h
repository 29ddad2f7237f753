#pragma once

#include <algorithm>
#include <map>
#include <vector>

namespace Korvanta::Helper {

// A dictionary that an asset serialiser able to store only lists can still store: the pairs are
// mirrored into two parallel lists before writing and rebuilt from them after reading. The pairs
// are kept in key order, so the lists come out the same on every run. A key repeated in keyData
// replaces the earlier pair (the last one read wins).
template <class TKey, class TValue>
class SerializableDictionary {
public:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    std::map<TKey, TValue>& Dictionary() { return _dictionary; }
    const std::map<TKey, TValue>& Dictionary() const { return _dictionary; }

    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : _dictionary) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // Pairs up to the shorter list; an unmatched tail is ignored.
    void OnAfterDeserialize() {
        _dictionary.clear();
        const size_t n = std::min(keyData.size(), valueData.size());
        for (size_t i = 0; i < n; ++i) _dictionary.insert_or_assign(keyData[i], valueData[i]);
    }

protected:
    SerializableDictionary() = default;
    ~SerializableDictionary() = default;

private:
    std::map<TKey, TValue> _dictionary;
};

}  // namespace Korvanta::Helper
