/*
 * Records the designer-set scene name in the global variables, or does nothing when no holder
 * exists.
 */
#include "korvanta/Core/BaseSceneController.h"

#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

void BaseSceneController::Init() {
    if (GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance()) globals->SetCurrentSceneBaseName(baseSceneName);
}

}  // namespace Korvanta
