#pragma once

#include "korvanta/UI/UIComponent.h"

namespace Korvanta {

// The game's side of a navigation view: it sits on the view's object, and the scene's view router
// calls its Show and Hide when the view's show and hide messages arrive. Every view controller of
// the game derives from it.
class ViewController : public UIComponent {
public:
    // Abstract: only its derived classes are made.
    ~ViewController() override = 0;
};

inline ViewController::~ViewController() = default;

}  // namespace Korvanta
