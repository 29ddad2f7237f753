#pragma once

#include "engine/Objects/Component.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/Interface/IShow.h"
#include "korvanta/Interface/IUpdateInit.h"

namespace Korvanta {

// The base of every view, popup, widget and HUD piece. Its owner drives it with explicit calls (Init
// once, Run after it, UpdateInit each frame where it has timed behaviour, Show and Hide as the screen
// changes), never through the engine's own callbacks unless a derived class says so. A derived class
// subscribes to hub events in Show and unsubscribes the same handlers in Hide, so a shown component
// listens and a hidden one does not.
class UIComponent : public Engine::Component, public IInit, public IUpdateInit, public IShow {
public:
    // Abstract: only its derived classes are made.
    ~UIComponent() override = 0;

    bool IsInit() const { return _isInit; }
    bool IsShown() const override { return _isShown; }

    // The base versions: Init marks it initialised, Run and UpdateInit do nothing, Show and Hide set
    // and clear the shown flag.
    void Init() override;
    virtual void Run();
    void UpdateInit(float deltaTime) override;  // seconds, the owner's scaled frame time
    void Show() override;
    void Hide() override;

private:
    // Run time.
    bool _isInit = false;
    bool _isShown = false;
};

inline UIComponent::~UIComponent() = default;

}  // namespace Korvanta
