#include "core/text/shortest_real_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace nelvo {

QString shortestRealText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    }
    // Fixed notation of the largest double holds 309 integer digits; the shortest round trip of a
    // tiny one some 340 fraction digits.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string_view digits(buffer.data(),
                            error == std::errc() ? static_cast<std::size_t>(end - buffer.data()) : 0);
    QString text = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    if (!text.contains(u'.')) {
        text += QStringLiteral(".0");
    }
    return text;
}

}  // namespace nelvo
