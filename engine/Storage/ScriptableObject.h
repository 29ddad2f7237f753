#pragma once

#include <nlohmann/json.hpp>

#include "engine/Objects/Object.h"

namespace Engine {

// A data asset: what a designer authors in content/data/<name>.json. The engine creates it once,
// fills it from the file's members (its editor values) and shares it by identity for the whole run.
class ScriptableObject : public Object {
public:
    using Object::Object;
    ~ScriptableObject() override = default;

    // Called once after creation with the file's JSON object (the members besides "class").
    // The default reads nothing; an asset reads what it declares and keeps its defaults otherwise.
    virtual void LoadEditorValues(const nlohmann::json& data);
};

}  // namespace Engine
