#include "language/NumberFormat.h"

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

UString formatPercent(int32_t perMille) { return formatString("%d.%d%%", perMille / 10, perMille % 10); }
