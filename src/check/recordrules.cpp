#include "recordrules.h"

#include "integerconversion.h"
#include "weaponrecord.h"

#include <algorithm>

namespace weaponcheck {

namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only ASCII letters are folded: the file's encoding is unknown.
std::string AsciiFolded(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), AsciiLower);
    return folded;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

} // namespace

std::string FireTypeWarning(std::string_view fireType) {
    if (weapondata::FireTypeIndexOf(fireType) != 0 || fireType == weapondata::FireTypeKeywordOf(0))
        return {};
    std::string keywords;
    for (const auto& choice : weapondata::FireTypeChoices)
        keywords += (keywords.empty() ? "" : ", ") + std::string(choice.keyword);
    const auto& fallback = weapondata::FireTypeChoices[0];
    return "fire type " + Quoted(fireType) + " is not one of " + keywords +
           "; the editor shows it as " + std::string(fallback.caption) + " and writes it back as " +
           std::string(fallback.keyword);
}

std::string FlagsWarning(std::string_view flags) {
    try {
        weapondata::StrToInt(flags);
        return {};
    } catch (const weapondata::ConversionError& error) {
        return "Flags " + Quoted(flags) +
               " is not an integer; the editor cannot show this weapon and stops with \"" +
               error.what() + "\"";
    }
}

std::string IdentifierIndex::Register(std::string_view identifier, int place) {
    const auto [exact, exactIsNew] = firstExact_.try_emplace(std::string(identifier), place);
    const auto [folded, foldedIsNew] =
        firstFolded_.try_emplace(AsciiFolded(identifier), First{place, std::string(identifier)});
    if (!exactIsNew)
        return "identifier " + Quoted(identifier) + " is already used on " + placeName_ + " " +
               std::to_string(exact->second);
    if (!foldedIsNew)
        return "identifier " + Quoted(identifier) + " differs only in case from " +
               Quoted(folded->second.identifier) + " on " + placeName_ + " " +
               std::to_string(folded->second.place);
    return {};
}

} // namespace weaponcheck
