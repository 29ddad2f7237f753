/*
 * Activates the games service and then asks it to authenticate; the reply only logs the status
 * string, and it does nothing if the controller, held weakly, is gone by then.
 */
#include "korvanta/ThirdParty/GamesServiceThirdPartyController.h"

#include "engine/Core/Log.h"
#include "engine/Services/GamesSignIn.h"

namespace Korvanta {

void GamesServiceThirdPartyController::LoginToGamesService() {
    Engine::GamesSignIn::Activate();
    std::weak_ptr<GamesServiceThirdPartyController> self = WeakSelf(this);
    Engine::GamesSignIn::Authenticate([self](const std::string& status) {
        if (auto controller = self.lock()) controller->OnAuthenticate(status);
    });
}

void GamesServiceThirdPartyController::OnAuthenticate(const std::string& status) {
    Engine::Log::Info("Games service sign-in: " + status);
}

}  // namespace Korvanta
