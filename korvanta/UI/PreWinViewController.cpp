/*
 * Enables and plays the particle effects at show and disables them at hide, passing over empty
 * references.
 */
#include "korvanta/UI/PreWinViewController.h"

#include "engine/UI/UIParticleSystem.h"

namespace Korvanta {

void PreWinViewController::Init() { ViewController::Init(); }

void PreWinViewController::Show() {
    ViewController::Show();
    for (const auto& ref : uiParticles)
        if (Engine::UIParticleSystem* particles = ref.Get()) {
            // Hide leaves the effects disabled, so each one is enabled again before it is played.
            particles->SetEnabled(true);
            particles->Play();
        }
}

void PreWinViewController::Hide() {
    ViewController::Hide();
    for (const auto& ref : uiParticles)
        if (Engine::UIParticleSystem* particles = ref.Get()) particles->SetEnabled(false);
}

}  // namespace Korvanta
