#pragma once

#include "korvanta/UI/UIComponent.h"

namespace Korvanta {

// The game's side of a popup of the navigation framework, on the popup's object.
class PopupController : public UIComponent {};

}  // namespace Korvanta
