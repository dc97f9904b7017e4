/*
 * Builds the date for a saved file's header from today's local date and the separator used in the
 * system locale's short date format. DateSeparatorOf picks the separator, and FormatHeaderDate
 * lays out day, month and year.
 */
#include "headerdate.h"

#include <QDate>
#include <QLocale>
#include <cstdio>

namespace weapondata {

char DateSeparatorOf(std::string_view shortDateFormat) {
    for (const char c : shortDateFormat) {
        // Bytes above 127 belong to letters of other scripts in UTF-8 formats.
        const bool letter =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) > 127;
        const bool digit = c >= '0' && c <= '9';
        // Blanks are skipped, so a format such as "d MMM yyyy" has no separator and falls back to
        // "/", while "yyyy-MM-dd" gives "-".
        if (!letter && !digit && c != ' ')
            return c;
    }
    return '/';
}

std::string FormatHeaderDate(int year, int month, int day, char separator) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04d", day, separator, month, separator, year);
    return text;
}

std::string CurrentHeaderDate() {
    const QByteArray format = QLocale::system().dateFormat(QLocale::ShortFormat).toUtf8();
    const QDate today = QDate::currentDate();
    return FormatHeaderDate(today.year(), today.month(), today.day(),
                            DateSeparatorOf(std::string_view(format.constData(), format.size())));
}

} // namespace weapondata
