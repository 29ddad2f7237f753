#pragma once

#include "engine/Services/AppPlatform.h"
#include "korvanta/ThirdParty/ThirdPartyControllerBase.h"

namespace Korvanta {

// Runs the app platform's dependency check at start-up; once the platform is available it marks it
// ready in the global variables and raises AppPlatformInitialized.
class AppPlatformThirdPartyController : public ThirdPartyControllerBase {
public:
    void Init() override;
    void OnDisableInit() override {}

    // The check's end, on the main thread.
    void OnDependenciesChecked(Engine::DependencyStatus status);
};

}  // namespace Korvanta
