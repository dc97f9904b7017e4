/*
 * Builds, in memory, a weapon table as modders write them, drawn from one seeded pseudo-random
 * sequence. Numbers supplies every choice, and a few small lambdas append separators, decimals,
 * whole numbers and names to the one growing string. Because all draws come from a single
 * generator in a fixed order, moving, adding or dropping any call to Below changes every value
 * that follows it.
 */
#include "realisticfile.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace bench {

namespace {

// A fixed sequence of pseudo-random numbers, so that every run writes the
// same table.
class Numbers {
public:
    std::uint32_t Below(std::uint32_t limit) {
        // One 64-bit linear congruential step; unsigned arithmetic wraps modulo 2^64, so the
        // overflow is defined.
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        // Shifting by 33 keeps the upper 31 bits, which are then reduced into 0 to limit - 1;
        // limit must be above zero.
        return static_cast<std::uint32_t>(state_ >> 33) % limit;
    }

private:
    std::uint64_t state_ = 0x2545F4914F6CDD1Du;
};

constexpr std::array<std::string_view, 12> Prefixes{"AK47",   "M4A1",    "RPG",     "MP5",
                                                    "SNIPER", "SHOTGUN", "PISTOL",  "GRENADE",
                                                    "KNIFE",  "UZI",     "MINIGUN", "FLAMER"};
constexpr std::array<std::string_view, 4> FireTypes{"MELEE", "INSTANT_HIT", "PROJECTILE",
                                                    "AREA_EFFECT"};
constexpr std::array<std::string_view, 6> Animations{
    "WEAPON_AK_body", "null", "WEAPON_M4_body", "Fire_Pistol", "THROW_grenade", "knife_slash2"};

} // namespace

std::string RealisticWeaponFile(int weapons, bool warnings) {
    Numbers numbers;
    std::string text = "# Weapons of the generated campaign\r\n# Created 2026-12-01\r\n"
                       "# ----------\r\n";
    // A capacity hint of about 130 bytes a weapon, which saves reallocations; the text may still
    // grow past it.
    text.reserve(static_cast<std::size_t>(weapons) * 130);
    // Mostly one blank, now and then a tab or a run of blanks.
    const auto separate = [&] {
        const std::uint32_t pick = numbers.Below(20);
        text += pick == 0 ? "\t" : pick == 1 ? "   " : " ";
    };
    const auto decimal = [&] {
        // A minus sign one time in four.
        if (numbers.Below(4) == 0)
            text += '-';
        // The integer part is below 1000 one time in four and below 100 otherwise.
        text += std::to_string(numbers.Below(numbers.Below(4) == 0 ? 1000 : 100));
        if (const std::uint32_t digits = numbers.Below(3); digits > 0) {
            text += '.';
            // For two digits, adding 100 and dropping the leading '1' keeps a leading zero: a draw
            // of 7 becomes "107", then ".07".
            text += std::to_string(numbers.Below(digits == 1 ? 10 : 100) + (digits == 1 ? 0 : 100))
                        .substr(digits == 1 ? 0 : 1);
        }
    };
    const auto whole = [&] {
        // Below 5000 one time in four and below 100 otherwise; with warnings the ".5" makes it no
        // longer a whole number.
        text += std::to_string(numbers.Below(numbers.Below(4) == 0 ? 5000 : 100));
        if (warnings)
            text += ".5";
    };
    const auto name = [&] {
        text += Animations[numbers.Below(Animations.size())];
        // With warnings the '-' makes the value no longer a valid name; the eight 'w' and two 'n'
        // fields in the kinds string give ten warnings a weapon.
        if (warnings)
            text += "-2";
    };
    for (int i = 0; i < weapons; ++i) {
        // A blank line and a group comment every 40 weapons, numbered from 1: weapon 0 opens Group
        // 1 and weapon 40 opens Group 2.
        if (i % 40 == 0)
            text.append("\r\n# Group ").append(std::to_string(i / 40 + 1)).append("\r\n");
        // The prefix cycles through the twelve Prefixes, and the appended index keeps every
        // identifier unique: weapon 13 is "M4A1_13".
        text.append(Prefixes[static_cast<std::size_t>(i) % Prefixes.size()])
            .append("_")
            .append(std::to_string(i));
        separate();
        text += FireTypes[numbers.Below(FireTypes.size())];
        // Range, Rate, Reload, AmountOfAmmo, Damage, Speed, Radius, LifeSpan,
        // Spread, FireOffset1-3, Animation1-2, AniLoopStart, AniLoopEnd,
        // FireInAni1-2, ModelID.
        for (const char kind : std::string_view("dwwwwdddddddnnwwwwd")) {
            separate();
            if (kind == 'd')
                decimal();
            else if (kind == 'w')
                whole();
            else
                name();
        }
        separate();
        const std::uint32_t flags = numbers.Below(2048);
        // One Flags value in eight is written in hex. Since flags is below 2048, flags >> 8 is at
        // most 7 and fits one digit, so 1000 becomes "$03E8".
        if (numbers.Below(8) == 0) {
            static constexpr char Hex[] = "0123456789ABCDEF";
            text.append("$0")
                .append(1, Hex[flags >> 8])
                .append(1, Hex[(flags >> 4) & 15])
                .append(1, Hex[flags & 15]);
        } else {
            text += std::to_string(flags);
        }
        text += "\r\n";
    }
    // The terminator closes the table after a blank line.
    text += "\r\nENDWEAPONDATA\r\n";
    return text;
}

} // namespace bench
