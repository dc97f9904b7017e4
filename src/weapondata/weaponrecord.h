#pragma once

// The weapon record: its 22 fields, the fire-type keywords, the flag bits and
// the default record that a new weapon starts with.

#include <array>
#include <string_view>

namespace weapondata {

// Field numbers of a record line, counted from 1 as the tokenizer counts.
enum Field : int {
    Identifier = 1,
    FireType,
    Range,
    Rate,
    Reload,
    AmountOfAmmo,
    Damage,
    Speed,
    Radius,
    LifeSpan,
    Spread,
    FireOffset1,
    FireOffset2,
    FireOffset3,
    Animation1,
    Animation2,
    AniLoopStart,
    AniLoopEnd,
    FireInAni1,
    FireInAni2,
    ModelID,
    Flags,
};

constexpr int RecordFieldCount = Flags;

// What a field holds, as the editor's boxes take it.
enum class FieldValue {
    Word,    // the identifier
    Keyword, // a fire-type keyword
    Decimal, // a number, with or without a decimal point
    Integer, // a whole number
    Name,    // an animation name: letters, digits and "_"
    BitMask, // the flag bits as an integer
};

struct FieldDescription {
    std::string_view name; // as the Field enumerator is spelled
    FieldValue value;
};

// Field i + 1, in file order.
constexpr std::array<FieldDescription, RecordFieldCount> RecordFields{{
    {"Identifier", FieldValue::Word},      {"FireType", FieldValue::Keyword},
    {"Range", FieldValue::Decimal},        {"Rate", FieldValue::Integer},
    {"Reload", FieldValue::Integer},       {"AmountOfAmmo", FieldValue::Integer},
    {"Damage", FieldValue::Integer},       {"Speed", FieldValue::Decimal},
    {"Radius", FieldValue::Decimal},       {"LifeSpan", FieldValue::Decimal},
    {"Spread", FieldValue::Decimal},       {"FireOffset1", FieldValue::Decimal},
    {"FireOffset2", FieldValue::Decimal},  {"FireOffset3", FieldValue::Decimal},
    {"Animation1", FieldValue::Name},      {"Animation2", FieldValue::Name},
    {"AniLoopStart", FieldValue::Integer}, {"AniLoopEnd", FieldValue::Integer},
    {"FireInAni1", FieldValue::Integer},   {"FireInAni2", FieldValue::Integer},
    {"ModelID", FieldValue::Decimal},      {"Flags", FieldValue::BitMask},
}};

constexpr const FieldDescription& DescriptionOf(Field field) {
    return RecordFields[static_cast<std::size_t>(field - 1)];
}

// Fields 2 to 22 of a new weapon, each preceded by one blank; a new record
// line is its identifier followed directly by this tail.
constexpr std::string_view DefaultTail = " INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 "
                                         "-0.04 0.10 WEAPON_AK_body null 12 14 12 0 171 64";

// The four fire types, by the index of the choice that shows them.
struct FireTypeChoice {
    std::string_view caption; // what the window shows
    std::string_view keyword; // what field 2 holds
};

constexpr std::array<FireTypeChoice, 4> FireTypeChoices{{
    {"Melee", "MELEE"},
    {"Instant Hit", "INSTANT_HIT"},
    {"Projectile", "PROJECTILE"},
    {"Area Effect", "AREA_EFFECT"},
}};

// The choice index for a field 2 keyword. Comparison is exact; every text
// that is not one of the other three keywords is Melee (index 0).
int FireTypeIndexOf(std::string_view keyword);

// The keyword written for a choice index; any index outside 0..3, no choice
// included, writes "MELEE".
std::string_view FireTypeKeywordOf(int index);

// The eleven flag bits of field 22, named as their check boxes are captioned.
struct FlagBit {
    int value;
    std::string_view name;
};

constexpr std::array<FlagBit, 11> FlagBits{{
    {1, "USE_GRAVITY"},
    {2, "SLOWS_DOWN"},
    {4, "DISSIPATES"},
    {8, "RAND_SPEED"},
    {16, "EXPANDS"},
    {32, "EXPLODES"},
    {64, "CANAIM"},
    {128, "CANAIM_WITHARM"},
    {256, "1ST_PERSON"},
    {512, "HEAVY"},
    {1024, "THROW"},
}};

} // namespace weapondata
