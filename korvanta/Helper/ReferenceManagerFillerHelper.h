#pragma once

#include <typeinfo>

#include "engine/Objects/Object.h"

namespace Korvanta {

// Entry of the editor's reference-filling tool. Links are made when content is authored, so at run
// time there is nothing to fill and both operations do nothing.
class ReferenceManagerFillerHelper {
public:
    ReferenceManagerFillerHelper() = delete;

    static void SetReferences(Engine::Object* refManager, const std::type_info& type, bool onlyInChildren);
    static void SetReferences(Engine::Object* refManager, bool onlyInChildren);
};

}  // namespace Korvanta
