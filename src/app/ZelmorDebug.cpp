#include "app/ZelmorDebug.h"

#include <algorithm>
#include <cmath>

std::string ZelmorDebug::ColorDigits(const eng::Color& color) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(6);
    for (float channel : {color.r, color.g, color.b}) {
        // NaN counts as 0 so that a broken colour still yields six digits.
        float c = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
        int byte = static_cast<int>(std::lround(c * 255.0f));
        out += kHex[(byte >> 4) & 0xF];
        out += kHex[byte & 0xF];
    }
    return out;
}

std::string ZelmorDebug::Colored(std::string_view message, const eng::Color& color) {
    // The message is the argument, never part of the format, so its braces stay as they are.
    std::string format = "<color=#" + ColorDigits(color) + ">{0}</color>";
    return eng::Format(format, message);
}

void ZelmorDebug::LogException(const std::exception& e, const eng::Object*) {
    Write(eng::LogLevel::Exception, e.what());
}

void ZelmorDebug::LogException(const std::exception_ptr& e, const eng::Object* context) {
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex, context);
    } catch (...) {
        Write(eng::LogLevel::Exception, "unknown exception");
    }
}
