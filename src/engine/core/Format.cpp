#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

// A finite number as decimal digits: value = 0.d1d2d3... * 10^point, digits without leading or trailing
// zeros (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }
};

void Normalise(Decimal& d) {
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal FromUnsigned(uint64_t v, bool negative) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    Decimal d;
    d.negative = negative;
    d.digits.assign(buf, res.ptr);
    d.point = static_cast<int>(d.digits.size());
    Normalise(d);
    return d;
}

// Reads to_chars output ("-12.5", "1.25e-07") into digits and a point position.
Decimal Parse(const char* first, const char* last) {
    Decimal d;
    if (first != last && *first == '-') {
        d.negative = true;
        ++first;
    }
    int exponent = 0;
    int intDigits = -1;
    for (const char* p = first; p != last; ++p) {
        if (*p == '.') {
            intDigits = static_cast<int>(d.digits.size());
        } else if (*p == 'e' || *p == 'E') {
            const char* e = p + 1;
            if (e != last && *e == '+') ++e;
            std::from_chars(e, last, exponent);
            break;
        } else {
            d.digits.push_back(*p);
        }
    }
    if (intDigits < 0) intDigits = static_cast<int>(d.digits.size());
    d.point = intDigits + exponent;
    Normalise(d);
    return d;
}

// Every finite double has a terminating decimal expansion with as many fractional digits as it has
// fractional bits; printing that many digits gives the exact value, so rounding here is never doubled.
Decimal ExactDecimal(double v) {
    if (v == 0) return Decimal{std::signbit(v), {}, 0};
    int e = 0;
    double m = std::frexp(std::fabs(v), &e);
    auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
    int exponent = e - 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++exponent;
    }
    int fractionDigits = exponent < 0 ? -exponent : 0;
    char buf[1600];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, fractionDigits);
    return Parse(buf, res.ptr);
}

template <class F>
Decimal ShortestDecimal(F v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return Parse(buf, res.ptr);
}

// Keeps `count` leading digits, rounding half away from zero (the digits are exact, so ">= 5" is right).
void RoundToDigits(Decimal& d, int count) {
    if (d.IsZero() || count >= static_cast<int>(d.digits.size())) return;
    if (count < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    Normalise(d);
}

void RoundToDecimals(Decimal& d, int decimals) { RoundToDigits(d, d.point + decimals); }

std::string IntegerPart(const Decimal& d) {
    if (d.point <= 0) return {};
    std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), d.point));
    s.append(d.point - s.size(), '0');
    return s;
}

// Fraction digits after the point, exactly `count` of them (padded with zeros).
std::string FractionPart(const Decimal& d, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        int idx = d.point + i;
        s.push_back(idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[idx] : '0');
    }
    return s;
}

std::string Grouped(const std::string& intDigits) {
    std::string out;
    for (size_t i = 0; i < intDigits.size(); ++i) {
        if (i > 0 && (intDigits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(intDigits[i]);
    }
    return out;
}

std::string Fixed(Decimal d, int decimals, bool grouping) {
    RoundToDecimals(d, decimals);
    std::string intDigits = IntegerPart(d);
    if (intDigits.empty()) intDigits.assign(1, '0');
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    out += grouping ? Grouped(intDigits) : intDigits;
    if (decimals > 0) {
        out.push_back('.');
        out += FractionPart(d, decimals);
    }
    return out;
}

std::string ExponentText(int exponent, char letter, int minDigits, bool plusSign) {
    std::string out(1, letter);
    if (exponent < 0)
        out.push_back('-');
    else if (plusSign)
        out.push_back('+');
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    return out + digits;
}

// "d.ddd" + exponent; `decimals` < 0 means as many as the digits need.
std::string Scientific(Decimal d, int decimals, char letter, int minExponentDigits) {
    if (decimals >= 0) RoundToDigits(d, decimals + 1);
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    int exponent = d.IsZero() ? 0 : d.point - 1;
    std::string digits = d.IsZero() ? "0" : d.digits;
    out.push_back(digits[0]);
    int shown = decimals >= 0 ? decimals : static_cast<int>(digits.size()) - 1;
    if (shown > 0) {
        out.push_back('.');
        for (int i = 1; i <= shown; ++i) out.push_back(i < static_cast<int>(digits.size()) ? digits[i] : '0');
    }
    return out + ExponentText(exponent, letter, minExponentDigits, true);
}

// The general form: fixed unless the exponent is below -4 or reaches `maxDigits`; no trailing zeros.
std::string General(const Decimal& d, int maxDigits, char letter) {
    if (d.IsZero()) return "0";
    int exponent = d.point - 1;
    if (exponent >= maxDigits || exponent < -4) return Scientific(d, -1, letter, 2);
    std::string out = d.negative ? "-" : "";
    std::string intDigits = IntegerPart(d);
    out += intDigits.empty() ? "0" : intDigits;
    int fraction = static_cast<int>(d.digits.size()) - d.point;
    if (fraction > 0) {
        out.push_back('.');
        out += FractionPart(d, fraction);
    }
    return out;
}

// A custom pattern such as "0.00", "#,##0", "00", "0.#%", with quoted or escaped literals.
std::optional<std::string> Custom(Decimal d, std::string_view pattern, std::string& error) {
    struct Token {
        enum Kind { Digit, Literal } kind;
        bool zero = false;
        std::string text;
    };
    std::vector<Token> intTokens, fracTokens;
    bool inFraction = false, grouping = false;
    int scaleCommas = 0, percents = 0;
    int pendingCommas = 0;  // commas after the last integer placeholder so far
    auto literal = [&](std::string text) {
        auto& tokens = inFraction ? fracTokens : intTokens;
        if (!tokens.empty() && tokens.back().kind == Token::Literal)
            tokens.back().text += text;
        else
            tokens.push_back({Token::Literal, false, std::move(text)});
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '0' || c == '#') {
            if (!inFraction && pendingCommas > 0) grouping = true;
            pendingCommas = 0;
            (inFraction ? fracTokens : intTokens).push_back({Token::Digit, c == '0', {}});
        } else if (c == '.' && !inFraction) {
            scaleCommas += pendingCommas;
            pendingCommas = 0;
            inFraction = true;
        } else if (c == ',') {
            if (!inFraction) {
                bool afterDigit = std::any_of(intTokens.begin(), intTokens.end(),
                                              [](const Token& t) { return t.kind == Token::Digit; });
                if (afterDigit) ++pendingCommas;
            }
        } else if (c == '%') {
            ++percents;
            literal("%");
        } else if (c == '\\') {
            if (++i < pattern.size()) literal(std::string(1, pattern[i]));
        } else if (c == '\'' || c == '"') {
            size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) {
                error = "unclosed quote in number pattern";
                return std::nullopt;
            }
            literal(std::string(pattern.substr(i + 1, end - i - 1)));
            i = end;
        } else if (c == ';') {
            error = "number patterns with sections are not supported";
            return std::nullopt;
        } else if ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
                   (pattern[i + 1] == '0' || ((pattern[i + 1] == '+' || pattern[i + 1] == '-') &&
                                              i + 2 < pattern.size() && pattern[i + 2] == '0'))) {
            error = "exponent number patterns are not supported";
            return std::nullopt;
        } else {
            literal(std::string(1, c));
        }
    }
    if (!inFraction) scaleCommas += pendingCommas;

    if (!d.IsZero()) d.point += 2 * percents - 3 * scaleCommas;

    // Places from the first '0' up to the point are always shown.
    int intPlaces = 0, firstZero = -1;
    for (const Token& t : intTokens) {
        if (t.kind != Token::Digit) continue;
        if (t.zero && firstZero < 0) firstZero = intPlaces;
        ++intPlaces;
    }
    int minInt = firstZero < 0 ? 0 : intPlaces - firstZero;
    int maxFrac = 0, minFrac = 0;
    for (const Token& t : fracTokens) {
        if (t.kind != Token::Digit) continue;
        ++maxFrac;
        if (t.zero) minFrac = maxFrac;
    }

    RoundToDecimals(d, maxFrac);
    std::string intDigits = IntegerPart(d);
    if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    std::string fracDigits = FractionPart(d, maxFrac);
    while (static_cast<int>(fracDigits.size()) > minFrac && fracDigits.back() == '0') fracDigits.pop_back();

    std::string out = d.negative && !d.IsZero() ? "-" : "";
    int len = static_cast<int>(intDigits.size());
    int place = 0;
    auto emitDigit = [&](int idx) {
        if (grouping && idx > 0 && (len - idx) % 3 == 0) out.push_back(',');
        out.push_back(intDigits[idx]);
    };
    for (const Token& t : intTokens) {
        if (t.kind == Token::Literal) {
            out += t.text;
            continue;
        }
        int fromRight = intPlaces - 1 - place;
        if (place == 0) {
            for (int idx = 0; idx < len - fromRight; ++idx) emitDigit(idx);
        } else if (len - 1 - fromRight >= 0) {
            emitDigit(len - 1 - fromRight);
        }
        ++place;
    }
    if (intPlaces == 0 && maxFrac > 0) {
        // A pattern such as ".00" still shows the integer part in front of the point.
        out += grouping ? Grouped(intDigits) : intDigits;
    }
    if (!fracDigits.empty()) out.push_back('.');
    int frac = 0;
    for (const Token& t : fracTokens) {
        if (t.kind == Token::Literal)
            out += t.text;
        else if (frac < static_cast<int>(fracDigits.size()))
            out.push_back(fracDigits[frac++]);
    }
    return out;
}

struct StandardFormat {
    char letter = 0;
    int precision = -1;
};

std::optional<StandardFormat> ParseStandard(std::string_view itemFormat) {
    if (itemFormat.empty() ||
        !((itemFormat[0] >= 'A' && itemFormat[0] <= 'Z') || (itemFormat[0] >= 'a' && itemFormat[0] <= 'z')))
        return std::nullopt;
    StandardFormat s{itemFormat[0], -1};
    if (itemFormat.size() > 1) {
        if (itemFormat.size() > 4) return std::nullopt;
        int value = 0;
        auto res = std::from_chars(itemFormat.data() + 1, itemFormat.data() + itemFormat.size(), value);
        if (res.ec != std::errc() || res.ptr != itemFormat.data() + itemFormat.size()) return std::nullopt;
        s.precision = value;
    }
    return s;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Standard or custom number format on a decimal value. `shortest` is the digit count of the natural text, used by G.
std::optional<std::string> FormatDecimal(const Decimal& exact, const Decimal& shortest, int defaultMaxDigits,
                                         std::string_view itemFormat, std::string& error) {
    if (itemFormat.empty()) return General(shortest, std::max<int>(shortest.digits.size(), defaultMaxDigits), 'E');
    if (auto s = ParseStandard(itemFormat)) {
        switch (Upper(s->letter)) {
            case 'G':
                if (s->precision <= 0)
                    return General(shortest, std::max<int>(shortest.digits.size(), defaultMaxDigits),
                                   s->letter == 'g' ? 'e' : 'E');
                {
                    Decimal d = exact;
                    RoundToDigits(d, s->precision);
                    return General(d, s->precision, s->letter == 'g' ? 'e' : 'E');
                }
            case 'R':
                return General(shortest, std::max<int>(shortest.digits.size(), defaultMaxDigits), 'E');
            case 'F':
                return Fixed(exact, s->precision < 0 ? 2 : s->precision, false);
            case 'N':
                return Fixed(exact, s->precision < 0 ? 2 : s->precision, true);
            case 'P': {
                Decimal d = exact;
                if (!d.IsZero()) d.point += 2;
                return Fixed(d, s->precision < 0 ? 2 : s->precision, true) + " %";
            }
            case 'E':
                return Scientific(exact, s->precision < 0 ? 6 : s->precision, s->letter, 3);
            default:
                error = "unknown number format \"" + std::string(itemFormat) + "\"";
                return std::nullopt;
        }
    }
    return Custom(exact, itemFormat, error);
}

std::optional<std::string> FormatSigned(FormatArg::Signed v, std::string_view itemFormat, std::string& error) {
    uint64_t magnitude = v.value < 0 ? 0 - static_cast<uint64_t>(v.value) : static_cast<uint64_t>(v.value);
    if (auto s = ParseStandard(itemFormat)) {
        char letter = Upper(s->letter);
        if (letter == 'D') {
            std::string digits = std::to_string(magnitude);
            if (static_cast<int>(digits.size()) < s->precision) digits.insert(0, s->precision - digits.size(), '0');
            return (v.value < 0 ? "-" : "") + digits;
        }
        if (letter == 'X') {
            uint64_t bits = static_cast<uint64_t>(v.value);
            if (v.bits < 64) bits &= (uint64_t{1} << v.bits) - 1;
            char buf[20];
            auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
            std::string out(buf, res.ptr);
            if (s->letter == 'X') std::transform(out.begin(), out.end(), out.begin(), Upper);
            if (static_cast<int>(out.size()) < s->precision) out.insert(0, s->precision - out.size(), '0');
            return out;
        }
    }
    if (itemFormat.empty()) return std::to_string(v.value);
    Decimal d = FromUnsigned(magnitude, v.value < 0);
    return FormatDecimal(d, d, 19, itemFormat, error);
}

std::optional<std::string> FormatUnsigned(uint64_t v, std::string_view itemFormat, std::string& error) {
    if (auto s = ParseStandard(itemFormat); s && (Upper(s->letter) == 'D' || Upper(s->letter) == 'X')) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, v, Upper(s->letter) == 'X' ? 16 : 10);
        std::string out(buf, res.ptr);
        if (s->letter == 'X') std::transform(out.begin(), out.end(), out.begin(), Upper);
        if (static_cast<int>(out.size()) < s->precision) out.insert(0, s->precision - out.size(), '0');
        return out;
    }
    if (itemFormat.empty()) return std::to_string(v);
    Decimal d = FromUnsigned(v, false);
    return FormatDecimal(d, d, 20, itemFormat, error);
}

template <class F>
std::optional<std::string> FormatFloating(F v, std::string_view itemFormat, std::string& error) {
    if (std::isnan(v)) return std::string("NaN");
    if (std::isinf(v)) return std::string(v < 0 ? "-Infinity" : "Infinity");
    if (auto s = ParseStandard(itemFormat); s && (Upper(s->letter) == 'D' || Upper(s->letter) == 'X')) {
        error = "format \"" + std::string(itemFormat) + "\" needs an integer";
        return std::nullopt;
    }
    // Round-trip text switches to the exponent form at 15 digits for double and 7 for float.
    constexpr int maxDigits = std::is_same_v<F, float> ? 7 : 15;
    Decimal shortest = ShortestDecimal(v);
    if (itemFormat.empty()) return General(shortest, std::max<int>(shortest.digits.size(), maxDigits), 'E');
    return FormatDecimal(ExactDecimal(static_cast<double>(v)), shortest, maxDigits, itemFormat, error);
}

std::optional<std::string> FormatOne(const FormatArg& arg, std::string_view itemFormat, std::string& error) {
    return std::visit(
        [&](const auto& v) -> std::optional<std::string> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::string();
            } else if constexpr (std::is_same_v<T, FormatArg::Signed>) {
                return FormatSigned(v, itemFormat, error);
            } else if constexpr (std::is_same_v<T, uint64_t>) {
                return FormatUnsigned(v, itemFormat, error);
            } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
                return FormatFloating(v, itemFormat, error);
            } else if constexpr (std::is_same_v<T, bool>) {
                return std::string(v ? "True" : "False");
            } else if constexpr (std::is_same_v<T, char>) {
                return std::string(1, v);
            } else {
                return std::string(v);
            }
        },
        arg.Get());
}

size_t CodePoints(std::string_view s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

namespace detail {

std::string FormatWith(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::string error;
    auto fail = [&](std::string reason) {
        Log::Error("Format: " + reason + " in \"" + std::string(format) + "\"");
        return std::string(format);
    };
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            return fail("unescaped '}' at " + std::to_string(i));
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        size_t start = i++;
        auto skipSpaces = [&] {
            while (i < n && format[i] == ' ') ++i;
        };
        size_t index = 0;
        size_t digitsStart = i;
        while (i < n && format[i] >= '0' && format[i] <= '9' && i - digitsStart < 7)
            index = index * 10 + (format[i++] - '0');
        if (i == digitsStart) return fail("item without index at " + std::to_string(start));
        skipSpaces();
        bool leftAlign = false;
        size_t width = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            size_t widthStart = i;
            while (i < n && format[i] >= '0' && format[i] <= '9' && i - widthStart < 5)
                width = width * 10 + (format[i++] - '0');
            if (i == widthStart) return fail("item alignment without width at " + std::to_string(start));
            skipSpaces();
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            size_t itemFormatStart = ++i;
            while (i < n && format[i] != '}' && format[i] != '{') ++i;
            itemFormat = format.substr(itemFormatStart, i - itemFormatStart);
        }
        if (i >= n || format[i] != '}') return fail("unclosed item at " + std::to_string(start));
        ++i;
        if (index >= args.size())
            return fail("item {" + std::to_string(index) + "} without argument (" + std::to_string(args.size()) +
                        " given)");
        auto text = FormatOne(args[index], itemFormat, error);
        if (!text) return fail(error);
        size_t len = CodePoints(*text);
        if (len < width && !leftAlign) out.append(width - len, ' ');
        out += *text;
        if (len < width && leftAlign) out.append(width - len, ' ');
    }
    return out;
}

}  // namespace detail
}  // namespace eng
