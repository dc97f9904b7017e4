#pragma once

// The date written into the header of a saved file: "dd/mm/yyyy" with the
// system's date separator in place of "/".

#include <string>
#include <string_view>

namespace weapondata {

// The separator of a short date format: its first character that is neither
// a letter, a digit nor a blank; "/" when it has none. The format is UTF-8.
char DateSeparatorOf(std::string_view shortDateFormat);

// Day and month with two digits, the year with four.
std::string FormatHeaderDate(int year, int month, int day, char separator);

// Today's local date with the system locale's separator.
std::string CurrentHeaderDate();

} // namespace weapondata
