#pragma once

#include "engine/Objects/Component.h"

namespace Korvanta::Common {

// Common base of the reference-holder components, so the editor's reference-filling tool can find
// them; it carries nothing itself.
class ReferenceManager_Base : public Engine::Component {
protected:
    ReferenceManager_Base() = default;
};

}  // namespace Korvanta::Common
