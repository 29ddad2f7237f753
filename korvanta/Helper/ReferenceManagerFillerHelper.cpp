/*
 * Both overloads ignore their arguments and return at once, so null is accepted.
 */
#include "korvanta/Helper/ReferenceManagerFillerHelper.h"

namespace Korvanta {

void ReferenceManagerFillerHelper::SetReferences(Engine::Object*, const std::type_info&, bool) {}

void ReferenceManagerFillerHelper::SetReferences(Engine::Object*, bool) {}

}  // namespace Korvanta
