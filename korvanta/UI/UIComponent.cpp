/*
 * Keeps the flags behind IsInit and IsShown, so an override has to call the base version to keep
 * them true.
 */
#include "korvanta/UI/UIComponent.h"

namespace Korvanta {

void UIComponent::Init() { _isInit = true; }
void UIComponent::Run() {}
void UIComponent::UpdateInit(float) {}
void UIComponent::Show() { _isShown = true; }
void UIComponent::Hide() { _isShown = false; }

}  // namespace Korvanta
