/*
 * Builds the bytes a saved file is expected to hold: a dated comment header, each record ending in
 * CRLF, then a blank line and ENDWEAPONDATA.
 */
#include "windowtest.h"

#include "headerdate.h"

std::string WrittenFile(const std::vector<std::string>& records) {
    std::string text = "# Generated with Armorist v0.9\r\n# Created " +
                       weapondata::CurrentHeaderDate() + "\r\n# ----------\r\n";
    for (const std::string& record : records)
        text += record + "\r\n";
    return text + "\r\nENDWEAPONDATA\r\n";
}
