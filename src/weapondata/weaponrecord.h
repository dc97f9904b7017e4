#pragma once

// The weapon record: its 22 fields with their kinds and defaults, the
// fire-type keywords and the flag bits.

#include <array>
#include <cstdint>
#include <string>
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

// What a field holds, which also tells how the editor lets it be edited.
enum class ValueKind {
    Identifier, // chosen in the weapon selector
    FireType,   // a keyword, chosen from the fire types
    Decimal,    // digits, "." and "-", with "-" kept only in front
    Integer,    // digits
    Name,       // digits, letters A to Z and a to z, "_"
    Flags,      // a bit mask, one check box per flag
};

struct RecordField {
    Field field;
    std::string_view name; // also the name of its edit box after "ed"
    ValueKind kind;
    std::string_view defaultValue; // what a new weapon starts with
};

// The fields of a record line in file order: the one table of the format's
// fields.
constexpr std::array<RecordField, RecordFieldCount> RecordFields{{
    {Identifier, "Identifier", ValueKind::Identifier, ""},
    {FireType, "FireType", ValueKind::FireType, "INSTANT_HIT"},
    {Range, "Range", ValueKind::Decimal, "75.0"},
    {Rate, "Rate", ValueKind::Integer, "1"},
    {Reload, "Reload", ValueKind::Integer, "1000"},
    {AmountOfAmmo, "AmountOfAmmo", ValueKind::Integer, "30"},
    {Damage, "Damage", ValueKind::Integer, "19"},
    {Speed, "Speed", ValueKind::Decimal, "-1.0"},
    {Radius, "Radius", ValueKind::Decimal, "-1.0"},
    {LifeSpan, "LifeSpan", ValueKind::Decimal, "-1.0"},
    {Spread, "Spread", ValueKind::Decimal, "-1.0"},
    {FireOffset1, "FireOffset1", ValueKind::Decimal, "0.63"},
    {FireOffset2, "FireOffset2", ValueKind::Decimal, "-0.04"},
    {FireOffset3, "FireOffset3", ValueKind::Decimal, "0.10"},
    {Animation1, "Animation1", ValueKind::Name, "WEAPON_AK_body"},
    {Animation2, "Animation2", ValueKind::Name, "null"},
    {AniLoopStart, "AniLoopStart", ValueKind::Integer, "12"},
    {AniLoopEnd, "AniLoopEnd", ValueKind::Integer, "14"},
    {FireInAni1, "FireInAni1", ValueKind::Integer, "12"},
    {FireInAni2, "FireInAni2", ValueKind::Integer, "0"},
    {ModelID, "ModelID", ValueKind::Decimal, "171"},
    {Flags, "Flags", ValueKind::Flags, "64"},
}};

constexpr const RecordField& FieldInfo(Field field) {
    return RecordFields[static_cast<std::size_t>(field - 1)];
}

// True for the fields that an edit box shows as text.
constexpr bool IsTextField(const RecordField& field) {
    return field.kind == ValueKind::Decimal || field.kind == ValueKind::Integer ||
           field.kind == ValueKind::Name;
}

// A new weapon's line: the identifier and every other field's default,
// joined by single blanks.
std::string NewRecordLine(std::string_view identifier);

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

// Every flag bit together.
constexpr std::uint32_t KnownFlagBits = [] {
    std::uint32_t bits = 0;
    for (const FlagBit& flag : FlagBits)
        bits |= static_cast<std::uint32_t>(flag.value);
    return bits;
}();

} // namespace weapondata
