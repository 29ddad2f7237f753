#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// Readable C++ type name for log lines ("Korvanta::RaceSO" rather than the mangled form).
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf(const T& value) { return TypeName(typeid(value)); }

}  // namespace Engine
