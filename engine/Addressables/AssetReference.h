#pragma once

#include <string>

namespace Engine {

// A designer's link to addressable content (a template, a data asset or a scene) by its key.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : _key(std::move(key)) {}

    const std::string& RuntimeKey() const { return _key; }
    bool RuntimeKeyIsValid() const { return !_key.empty(); }

private:
    std::string _key;  // editor-set
};

}  // namespace Engine
