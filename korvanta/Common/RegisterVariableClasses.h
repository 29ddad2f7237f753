#pragma once

namespace Korvanta::Common {

// Makes the variable assets loadable by class name ("BoolVariable", "IntVariable", "FloatVariable",
// "DoubleVariable") through Engine::Resources. Called with the other data-asset registrations.
void RegisterVariableClasses();

}  // namespace Korvanta::Common
