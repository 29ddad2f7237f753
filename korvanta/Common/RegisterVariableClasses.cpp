/*
 * Ties each concrete variable class to the name under which the resource system finds it.
 */
#include "korvanta/Common/RegisterVariableClasses.h"

#include "engine/Storage/Resources.h"
#include "korvanta/Common/BoolVariable.h"
#include "korvanta/Common/DoubleVariable.h"
#include "korvanta/Common/FloatVariable.h"
#include "korvanta/Common/IntVariable.h"

namespace Korvanta::Common {

void RegisterVariableClasses() {
    // The string is the lookup key, so renaming it breaks assets that use the old name. A new
    // variable class needs its own line here.
    Engine::Resources::RegisterClass<BoolVariable>("BoolVariable");
    Engine::Resources::RegisterClass<IntVariable>("IntVariable");
    Engine::Resources::RegisterClass<FloatVariable>("FloatVariable");
    Engine::Resources::RegisterClass<DoubleVariable>("DoubleVariable");
}

}  // namespace Korvanta::Common
