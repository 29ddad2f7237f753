#pragma once

#include <charconv>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Core/Log.h"

// Colour of a coloured debug line. The enumerator's name is written into the text, so it stays lower
// case.
enum class DebugColor : int { red = 0, orange = 1, green = 2, blue = 3 };

namespace Korvanta::Helper {

// Debug logging that costs nothing in a shipped build. Only a build with ENABLE_KDEBUG gets the
// writing bodies; without it every operation is an empty inline function and IsDebugModeEnable()
// answers false. Even in a debug build a line is written only when the caller passes
// isAlwaysWritingEnable = true.
//
// The two variants live in different inline namespaces, so one program may mix translation units
// built with and without the switch without two different definitions of one inline function.
#ifdef ENABLE_KDEBUG
inline namespace KDebugEnabled {
#else
inline namespace KDebugDisabled {
#endif

class KDebug {
public:
    static constexpr std::string_view LogPrefix = "KDebug Log: ";
    static constexpr std::string_view LogErrorPrefix = "KDebug Error: ";
    // Fixed off: the debug-mode query answers false in every build, development builds included,
    // so the fetch interval and platform log level never change with the build switch.
    static constexpr bool isDebugBuild = false;

    // The stored flag only counts in a debug build; the setter always stores.
    static bool IsDebugModeEnable() { return isDebugBuild && _isDebugModeEnable; }
    static void SetIsDebugModeEnable(bool value) { _isDebugModeEnable = value; }

#ifdef ENABLE_KDEBUG
    static void Log(std::string_view message, bool isAlwaysWritingEnable = false) {
        if (isAlwaysWritingEnable) Engine::Log::Info(Join(LogPrefix, message));
    }
    template <class T>
    static void Log(std::string_view message, const T& value, bool isAlwaysWritingEnable = false) {
        if (isAlwaysWritingEnable) Engine::Log::Info(Join(LogPrefix, message, ": ", ValueText(value)));
    }
    static void Log(int message, bool isAlwaysWritingEnable = false) {
        if (isAlwaysWritingEnable) Engine::Log::Info(Join(LogPrefix, ValueText(message)));
    }
    static void Log(float message, bool isAlwaysWritingEnable = false) {
        if (isAlwaysWritingEnable) Engine::Log::Info(Join(LogPrefix, ValueText(message)));
    }
    static void LogWarning(std::string_view message, bool isAlwaysWritingEnable = false) {
        if (isAlwaysWritingEnable) Engine::Log::Warning(Join(LogPrefix, message));
    }
    template <class T>
    static void LogWarning(std::string_view message, const T& value, bool isAlwaysWritingEnable = false) {
        if (isAlwaysWritingEnable) Engine::Log::Warning(Join(LogPrefix, message, ": ", ValueText(value)));
    }
    static void LogError(std::string_view message, bool isAlwaysWritingEnable = false) {
        if (isAlwaysWritingEnable) Engine::Log::Error(Join(LogErrorPrefix, message));
    }
    template <class T>
    static void LogError(std::string_view message, const T& value, bool isAlwaysWritingEnable = false) {
        if (isAlwaysWritingEnable) Engine::Log::Error(Join(LogErrorPrefix, message, ": ", ValueText(value)));
    }
    static void LogColored(std::string_view message, DebugColor color, bool isAlwaysWritingEnable = false) {
        if (isAlwaysWritingEnable) {
            Engine::Log::Info(Join("<color=", ColorName(color), ">", LogPrefix, message, "</color>"));
        }
    }
    static void LogRed(std::string_view message, bool isAlwaysWritingEnable = false) {
        LogColored(message, DebugColor::red, isAlwaysWritingEnable);
    }
    static void LogGreen(std::string_view message, bool isAlwaysWritingEnable = false) {
        LogColored(message, DebugColor::green, isAlwaysWritingEnable);
    }
    static void LogBlue(std::string_view message, bool isAlwaysWritingEnable = false) {
        LogColored(message, DebugColor::blue, isAlwaysWritingEnable);
    }

    static std::string_view ColorName(DebugColor color) {
        switch (color) {
            case DebugColor::red: return "red";
            case DebugColor::orange: return "orange";
            case DebugColor::green: return "green";
            case DebugColor::blue: return "blue";
        }
        return "";
    }

    // Text of a logged value: strings as they are, a null pointer as nothing, numbers in their
    // shortest exact form, enumerations as their number, anything else through operator<<.
    template <class T>
    static std::string ValueText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            if constexpr (std::is_pointer_v<T>) {
                if (value == nullptr) return {};
            }
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof(buf), value);
            return std::string(buf, res.ptr);
        } else if constexpr (std::is_enum_v<T>) {
            return ValueText(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) return {};
            std::ostringstream out;
            out << *value;
            return out.str();
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

private:
    template <class... Parts>
    static std::string Join(const Parts&... parts) {
        std::string text;
        (text.append(std::string_view(parts)), ...);
        return text;
    }
#else
    static void Log(std::string_view, bool = false) {}
    template <class T>
    static void Log(std::string_view, const T&, bool = false) {}
    static void Log(int, bool = false) {}
    static void Log(float, bool = false) {}
    static void LogWarning(std::string_view, bool = false) {}
    template <class T>
    static void LogWarning(std::string_view, const T&, bool = false) {}
    static void LogError(std::string_view, bool = false) {}
    template <class T>
    static void LogError(std::string_view, const T&, bool = false) {}
    static void LogColored(std::string_view, DebugColor, bool = false) {}
    static void LogRed(std::string_view, bool = false) {}
    static void LogGreen(std::string_view, bool = false) {}
    static void LogBlue(std::string_view, bool = false) {}
#endif

private:
    static inline bool _isDebugModeEnable = true;
};

}  // inline namespace

}  // namespace Korvanta::Helper
