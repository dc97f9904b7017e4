#include "recordrules.h"

#include "filecheck.h"
#include "identifierrule.h"
#include "integerconversion.h"
#include "weaponrecord.h"

#include <algorithm>

namespace weaponcheck {

std::string FireTypeWarning(std::string_view fireType) {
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

IdentifierIndex::IdentifierIndex(std::string_view placeName)
    : placeName_(placeName)
    , slots_(1024, Slot{0, 0}) {}

std::string IdentifierIndex::On(int place) const {
    if (place == 0)
        return {};
    return " on " + placeName_ + " " + std::to_string(place);
}

std::string_view IdentifierIndex::NameOf(const First& first) const {
    return std::string_view(names_).substr(first.offset, first.length);
}

void IdentifierIndex::Reserve(std::size_t count) {
    std::size_t size = slots_.size();
    while (size < count * 2)
        size *= 2;
    if (size != slots_.size())
        Grow(size);
    // Identifiers are a few bytes long.
    firsts_.reserve(count);
    names_.reserve(count * 8);
}

void IdentifierIndex::Grow(std::size_t size) {
    slots_.assign(size, Slot{0, 0});
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t index = 0; index < firsts_.size(); ++index) {
        std::size_t slot = firsts_[index].hash & mask;
        while (slots_[slot].first != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = Slot{firsts_[index].hash, index + 1};
    }
}

std::uint32_t IdentifierIndex::Prefetch(std::string_view identifier) const {
    const std::uint32_t hash = weapondata::CaseFoldedHash(identifier);
#if defined(__GNUC__)
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#endif
    return hash;
}

std::string IdentifierIndex::Register(std::string_view identifier, int place) {
    return Register(identifier, place, weapondata::CaseFoldedHash(identifier));
}

std::string IdentifierIndex::Register(std::string_view identifier, int place, std::uint32_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot].first != 0; slot = (slot + 1) & mask) {
        if (slots_[slot].hash != hash)
            continue;
        const First& first = firsts_[slots_[slot].first - 1];
        if (!weapondata::EqualIgnoringCase(NameOf(first), identifier))
            continue;
        if (NameOf(first) == identifier)
            return "identifier " + Quoted(identifier) + " is already used" + On(first.place);
        const auto [variant, isNew] = caseVariants_.try_emplace(std::string(identifier), place);
        if (!isNew)
            return "identifier " + Quoted(identifier) + " is already used" + On(variant->second);
        return "identifier " + Quoted(identifier) + " differs only in case from " +
               Quoted(NameOf(first)) + On(first.place);
    }
    firsts_.push_back(First{hash, static_cast<std::uint32_t>(names_.size()),
                            static_cast<std::uint32_t>(identifier.size()), place});
    slots_[slot] = Slot{hash, static_cast<std::uint32_t>(firsts_.size())};
    names_ += identifier;
    // At most half full, so that probes stay short.
    if (firsts_.size() * 2 > slots_.size())
        Grow(slots_.size() * 2);
    return {};
}

} // namespace weaponcheck
