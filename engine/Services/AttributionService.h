#pragma once

#include <string>

namespace Engine {

enum class AttributionEnvironment { Sandbox, Production };

// Local stand-in of the attribution service: it is started once with the app token. The token is
// account data, so the ServiceRecord ("attribution") notes only its length.
class AttributionService {
public:
    static void Start(const std::string& appToken, AttributionEnvironment environment);
    static bool IsStarted();

    static void Reset();  // engine reset
};

}  // namespace Engine
