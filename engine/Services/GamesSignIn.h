#pragma once

#include <functional>
#include <string>

namespace Engine {

// Local stand-in of the games-service sign-in. Settings ("signIn" in ServiceConfig):
//   "status"  the text Authenticate answers (default "Success"), or "never"
//   "frames"  frames until it answers (default 1)
// The answer comes on the main thread. Every call is written to the ServiceRecord.
class GamesSignIn {
public:
    using AuthenticateCallback = std::function<void(const std::string& status)>;

    static void Activate();
    static void Authenticate(AuthenticateCallback callback);
};

}  // namespace Engine
