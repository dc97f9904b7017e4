/*
 * Builds the warning messages for fields that load but may not mean what was written, and finds
 * repeated identifiers through an index. An empty string means no warning, which LineChecker::Warn
 * drops.
 */
#include "recordrules.h"

#include "filecheck.h"
#include "integerconversion.h"
#include "weaponrecord.h"

namespace weaponcheck {

std::string FireTypeWarning(std::string_view fireType) {
    // Index 0 stands both for the first keyword and for an unknown text; comparing with keyword 0
    // tells the two apart.
    if (weapondata::FireTypeIndexOf(fireType) != 0 || fireType == weapondata::FireTypeKeywordOf(0))
        return {};
    std::string keywords;
    for (const auto& choice : weapondata::FireTypeChoices)
        keywords += (keywords.empty() ? "" : ", ") + std::string(choice.keyword);
    const auto& fallback = weapondata::FireTypeChoices[0];
    return "fire type " + Quoted(fireType) + " is not one of " + keywords +
           "; the editor shows it as " + std::string(fallback.caption) +
           " and keeps it unless another fire type is chosen";
}

std::string FlagsWarning(std::string_view flags) {
    if (weapondata::ToInt32(flags))
        return {};
    return "Flags value " + Quoted(flags) +
           " is not a 32-bit integer (decimal, or hexadecimal after $, x or 0x); the editor "
           "cannot show its flags and keeps it unless a flag is changed";
}

RepeatedIdentifiers::RepeatedIdentifiers(std::string_view placeName)
    : placeName_(placeName) {}

std::string RepeatedIdentifiers::On(int place) const {
    // Place 0 names nothing, so the message ends at the identifier.
    if (place == 0)
        return {};
    return " on " + placeName_ + " " + std::to_string(place);
}

std::string RepeatedIdentifiers::Register(std::string_view identifier, int place) {
    return Register(identifier, place, index_.Prefetch(identifier));
}

std::string RepeatedIdentifiers::Register(std::string_view identifier, int place,
                                          std::uint32_t hash) {
    const std::optional<weapondata::IdentifierIndex::Class> seen =
        index_.Add(identifier, place, hash);
    if (!seen)
        return {};
    // The exact spelling is already in the index: it was seen at seen->place.
    if (seen->first == identifier)
        return "identifier " + Quoted(identifier) + " is already used" + On(seen->place);
    const auto [variant, isNew] = caseVariants_.try_emplace(std::string(identifier), place);
    if (!isNew)
        return "identifier " + Quoted(identifier) + " is already used" + On(variant->second);
    return "identifier " + Quoted(identifier) + " differs only in case from " +
           Quoted(seen->first) + On(seen->place);
}

} // namespace weaponcheck
