#include "language/NumberFormat.h"

#include <cmath>
#include <cstdlib>

#include "language/Language.h"

UString formatNumber(int32_t value, const char* separator) {
    UString text = formatString("%d", value);
    // Only digits are grouped, so a minus sign never gets a separator of its own.
    size_t firstDigit = value < 0 ? 1 : 0;
    UString grouped;
    grouped.reserve(text.size() + text.size() / 3 * 4);
    size_t digits = text.size() - firstDigit;
    grouped.append(text, 0, firstDigit);
    for (size_t i = 0; i < digits; i++) {
        if (i > 0 && (digits - i) % 3 == 0)
            grouped += separator;
        grouped += text[firstDigit + i];
    }
    return grouped;
}

UString formatNumber(int32_t value) { return formatNumber(value, qelText(Language::THOUSANDSEPARATOR)); }

UString formatPercent(int32_t perMille) {
    // One sign in front of the whole value: -5 is -0.5%, not 0.-5%.
    int64_t magnitude = std::llabs(int64_t(perMille));
    return formatString("%s%lld.%lld%%", perMille < 0 ? "-" : "", static_cast<long long>(magnitude / 10),
                        static_cast<long long>(magnitude % 10));
}

UString formatTime(double seconds) {
    // Whole seconds, truncated towards zero; values an int cannot hold are held at its limits.
    double whole = std::trunc(seconds);
    if (std::isnan(whole))
        whole = 0.0;
    whole = std::fmax(std::fmin(whole, double(INT32_MAX)), double(INT32_MIN));
    int64_t s = int64_t(whole);
    int64_t magnitude = std::llabs(s);
    return formatString("%s%02lld:%02lld", s < 0 ? "-" : "", static_cast<long long>(magnitude / 60),
                        static_cast<long long>(magnitude % 60));
}
