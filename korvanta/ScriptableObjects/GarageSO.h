#pragma once

#include "korvanta/SaveSystem/SaveableDatabaseRootOnly.h"

namespace Korvanta {

// The garage database: loaded with the others, never saved by the game; its item list stays empty.
class GarageSO : public SaveableDatabaseRootOnly<SaveableScriptableObject> {};

}  // namespace Korvanta
