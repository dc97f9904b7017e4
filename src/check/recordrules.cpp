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
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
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

IdentifierIndex::IdentifierIndex(std::string_view placeName)
    : placeName_(placeName)
    , slots_(1024) {}

std::string_view IdentifierIndex::NameOf(const Slot& slot) const {
    return std::string_view(names_).substr(slot.offset, slot.length);
}

void IdentifierIndex::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.place == 0)
            continue;
        std::size_t index = slot.hash & mask;
        while (slots_[index].place != 0)
            index = (index + 1) & mask;
        slots_[index] = slot;
    }
}

std::string IdentifierIndex::Register(std::string_view identifier, int place) {
    // FNV-1a over the ASCII-folded bytes.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : identifier) {
        hash ^= static_cast<unsigned char>(AsciiLower(c));
        hash *= 1099511628211ull;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t index = hash & mask;
    for (; slots_[index].place != 0; index = (index + 1) & mask) {
        const Slot& first = slots_[index];
        if (first.hash != hash || !EqualIgnoringAsciiCase(NameOf(first), identifier))
            continue;
        if (NameOf(first) == identifier)
            return "identifier " + Quoted(identifier) + " is already used on " + placeName_ + " " +
                   std::to_string(first.place);
        const auto [variant, isNew] = caseVariants_.try_emplace(std::string(identifier), place);
        if (!isNew)
            return "identifier " + Quoted(identifier) + " is already used on " + placeName_ + " " +
                   std::to_string(variant->second);
        return "identifier " + Quoted(identifier) + " differs only in case from " +
               Quoted(NameOf(first)) + " on " + placeName_ + " " + std::to_string(first.place);
    }
    slots_[index] = Slot{hash, static_cast<std::uint32_t>(names_.size()),
                         static_cast<std::uint32_t>(identifier.size()), place};
    names_ += identifier;
    // At most half full, so that probes stay short.
    if (++used_ * 2 > slots_.size())
        Grow();
    return {};
}

} // namespace weaponcheck
