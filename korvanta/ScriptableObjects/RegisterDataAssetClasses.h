#pragma once

namespace Korvanta {

// Makes every data-asset class of the game data loadable by class name through Engine::Resources
// (the save root, the databases, vehicles, races, settings, remote values, shared variables). Done
// in one function called by the start-up and the tests: registrations made by static initialisers
// would be dropped by the static-library linker. Calling it again is harmless.
void RegisterDataAssetClasses();

}  // namespace Korvanta
