#pragma once

#include "engine/Objects/Component.h"
#include "engine/Runtime/Routine.h"
#include "korvanta/Interface/IInit.h"

namespace Korvanta::Helper {

// The shared routine runner on the persistent root: plain objects start routines through it, and
// those routines survive scene changes because the root does. The latest instance to Init takes
// over.
class CoroutineHelper : public Engine::Component, public Korvanta::IInit {
public:
    void Init() override;

    // The registered runner, or null when none is (or it has been destroyed).
    static CoroutineHelper* Instance();

    // Starts the routine on the registered runner. With no runner the routine is dropped unrun with
    // an error line and the handle is invalid: starting work that would silently never run is the
    // worse failure.
    static Engine::RoutineHandle _StartCoroutine(Engine::Routine routine);
};

}  // namespace Korvanta::Helper
