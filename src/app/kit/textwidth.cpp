/*
 * Finds the widest text by summing character advances, measuring codes below 256 once into a table
 * before any text is read.
 */
#include "kit/textwidth.h"

#include <algorithm>
#include <array>

int WidestTextWidth(const QFontMetrics& metrics, const QStringList& texts) {
    std::array<int, 256> advances{};
    for (std::size_t code = 0; code < advances.size(); ++code)
        advances[code] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(code)));
    int widest = 0;
    for (const QString& text : texts) {
        int width = 0;
        for (const QChar c : text) {
            // Codes past the table are measured one by one; an empty text counts 0.
            width += c.unicode() < advances.size() ? advances[c.unicode()]
                                                   : metrics.horizontalAdvance(c);
        }
        widest = std::max(widest, width);
    }
    return widest;
}
