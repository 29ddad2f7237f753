/*
 * Supplies the default value loader, which ignores the JSON it gets.
 */
#include "engine/Storage/ScriptableObject.h"

namespace Engine {

void ScriptableObject::LoadEditorValues(const nlohmann::json&) {}

}  // namespace Engine
