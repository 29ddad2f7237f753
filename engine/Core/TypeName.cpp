/*
 * Demangles a type_info name through the C++ ABI, falling back to the raw name.
 */
#include "engine/Core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

std::string TypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && readable) ? readable : mangled;
    // The demangler allocates with malloc; freeing null is harmless.
    std::free(readable);
    return out;
}

}  // namespace Engine
