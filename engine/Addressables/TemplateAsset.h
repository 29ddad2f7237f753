#pragma once

#include <string>

#include "engine/Objects/Object.h"

namespace Engine {

// What LoadAssetAsync answers for the key of a template (a model): the template, loaded and ready
// to instantiate by that key. It lives until its handle is released.
class TemplateAsset : public Object {
public:
    explicit TemplateAsset(std::string templateKey) : Object(templateKey), _templateKey(std::move(templateKey)) {}

    const std::string& TemplateKey() const { return _templateKey; }

private:
    std::string _templateKey;
};

}  // namespace Engine
