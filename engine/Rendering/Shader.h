#pragma once

#include <string>

namespace Engine {

// Named shader properties and the global floats every shader can read. Property ids are stable for
// the whole process; global values go back to 0 on an engine reset.
class Shader {
public:
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);  // empty for an id never handed out

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(const std::string& name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static float GetGlobalFloat(int id);  // 0 when never set
    static float GetGlobalFloat(const std::string& name) { return GetGlobalFloat(PropertyToID(name)); }
};

}  // namespace Engine
