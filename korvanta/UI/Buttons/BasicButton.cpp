/*
 * Ties the button's listening to its object's enabled state.
 */
#include "korvanta/UI/Buttons/BasicButton.h"

namespace Korvanta {

void BasicButton::OnEnable() { Show(); }

void BasicButton::OnDisable() { Hide(); }

}  // namespace Korvanta
