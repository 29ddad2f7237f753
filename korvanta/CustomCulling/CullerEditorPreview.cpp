/*
 * Destroys the component as soon as it wakes, without touching `culler`.
 */
#include "korvanta/CustomCulling/CullerEditorPreview.h"

#include "engine/Objects/SceneObject.h"
#include "korvanta/CustomCulling/Culler.h"

namespace Korvanta::Culling {

void CullerEditorPreview::Awake() { Engine::Destroy(this); }

}  // namespace Korvanta::Culling
