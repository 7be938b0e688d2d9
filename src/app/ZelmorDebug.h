#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {
class Object;
}

// The game's one logger. Stateless: every call forwards to eng::Log at a fixed level, so the
// process-wide switch (eng::Log::SetEnabled) silences all of it. Colour tags are rich-text tags (<color=...>);
// the sink may render or strip them. A context object is accepted for the call sites' sake; eng::Log has
// no context channel, so it does not reach the output.
class ZelmorDebug {
public:
    enum class LogOption { None, NoStacktrace };

    // Message level, wrapped in "<color=#RRGGBB>{0}</color>" (alpha dropped, each channel clamped).
    static void Log(std::string_view message, const eng::Color& color) {
        Write(eng::LogLevel::Message, Colored(message, color));
    }
    static void Log(const char* message, const eng::Color& color) {
        Log(std::string_view(message ? message : ""), color);
    }
    static void Log(const std::string& message, const eng::Color& color) { Log(std::string_view(message), color); }
    template <class T>
    static void Log(const T& message, const eng::Color& color) {
        Log(std::string_view(TextOf(message)), color);
    }
    template <class T>
    static void Log(const T& message, const eng::Object* /*context*/, const eng::Color& color) {
        Log(message, color);
    }
    // Black: "<color=#000000>...</color>".
    template <class T>
    static void Log(const T& message) {
        Log(message, eng::Color(0, 0, 0, 1));
    }

    template <class T>
    static void LogWarning(const T& message, const eng::Object* /*context*/ = nullptr) {
        Write(eng::LogLevel::Warning, TextOf(message));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        Write(eng::LogLevel::Warning, eng::Format(format, args...));
    }
    template <class... Args>
    static void LogWarningFormat(const eng::Object* /*context*/, std::string_view format, const Args&... args) {
        Write(eng::LogLevel::Warning, eng::Format(format, args...));
    }

    template <class T>
    static void LogError(const T& message, const eng::Object* /*context*/ = nullptr) {
        Write(eng::LogLevel::Error, TextOf(message));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Write(eng::LogLevel::Error, eng::Format(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(const eng::Object* /*context*/, std::string_view format, const Args&... args) {
        Write(eng::LogLevel::Error, eng::Format(format, args...));
    }

    static void LogException(const std::exception& e, const eng::Object* context = nullptr);
    static void LogException(const std::exception_ptr& e, const eng::Object* context = nullptr);

    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Write(eng::LogLevel::Message, eng::Format(format, args...));
    }
    template <class... Args>
    static void LogFormat(const eng::Object* /*context*/, std::string_view format, const Args&... args) {
        Write(eng::LogLevel::Message, eng::Format(format, args...));
    }
    template <class... Args>
    static void LogFormat(eng::LogLevel level, LogOption /*options*/, const eng::Object* /*context*/,
                          std::string_view format, const Args&... args) {
        Write(level, eng::Format(format, args...));
    }

    // Assertions are discarded, whatever the switch says.
    template <class T>
    static void LogAssertion(const T&, const eng::Object* = nullptr) {}
    template <class... Args>
    static void LogAssertionFormat(std::string_view, const Args&...) {}
    template <class... Args>
    static void LogAssertionFormat(const eng::Object*, std::string_view, const Args&...) {}

    // "FF0000" for (1, 0, 0): clamp to 0..1, x255, round, upper-case hex, red first.
    static std::string ColorDigits(const eng::Color& color);
    // The coloured text exactly as Log(message, colour) writes it.
    static std::string Colored(std::string_view message, const eng::Color& color);

    // The colours the game uses by meaning.
    static constexpr eng::Color kGreen{0, 1, 0, 1};
    static constexpr eng::Color kRed{1, 0, 0, 1};
    static constexpr eng::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

private:
    static void Write(eng::LogLevel level, std::string_view text) { eng::Log::Write(level, text); }

    template <class T>
    static std::string TextOf(const T& message) {
        if constexpr (std::is_pointer_v<T> && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
            // An absent message object gives an empty text; a present one its own text form.
            return message ? eng::Format("{0}", *message) : std::string();
        } else {
            return eng::Format("{0}", message);
        }
    }
};
