#pragma once

#include "engine/Objects/Component.h"
#include "engine/Scenes/AsyncOperation.h"

namespace Korvanta {

// The loading popup on the persistent root, shown over every scene load of the scene flow.
class LoadingUIController : public Engine::Component {
public:
    virtual void ShowLoadingPopup(const Engine::AsyncOperationPtr& operation);
};

}  // namespace Korvanta
