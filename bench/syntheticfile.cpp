/*
 * Builds the benchmarks' generated table, one CR LF record per weapon with fixed values except the
 * identifier, Reload, Damage and the last field, and writes it in binary so the line ends stay as
 * built.
 */
#include "syntheticfile.h"

#include <fstream>
#include <string>

namespace bench {

std::string SyntheticWeaponFile(int weapons, Side side) {
    std::string text = "# Synthetic weapon table\r\n#\r\n";
    text.reserve(static_cast<std::size_t>(weapons) * 120);
    for (int i = 0; i < weapons; ++i) {
        // Ours and Against change every 100th Damage; Theirs changes only Reload, at i % 200 of 0
        // or 50. Each side therefore touches 1,000 of 100,000 weapons, and Theirs never touches
        // the field Ours changes.
        const bool damaged = (side == Side::Ours || side == Side::Against) && i % 100 == 0;
        const bool reloaded = side == Side::Theirs && (i % 200 == 0 || i % 200 == 50);
        if (i % 50 == 0)
            text.append("# group ").append(std::to_string(i / 50)).append("\r\n\r\n");
        // The identifier scrambles the order: weapon 1 is W7919.
        text.append("W").append(std::to_string(i * 7919 % 1000003));
        text.append("\tINSTANT_HIT   75.0 1 ").append(reloaded ? "900" : "1000");
        // Damage is 19 in Base and Theirs, 40 in Ours and 50 in Against; the differing Ours and
        // Against values are what conflict.
        text.append("\t\t30 ").append(!damaged ? "19" : side == Side::Ours ? "40" : "50");
        text.append(" -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 ");
        text.append("WEAPON_AK_body  null 12 14 12 0 171 ").append(std::to_string(i % 2048));
        text.append("\r\n");
    }
    text += "\r\nENDWEAPONDATA\r\n";
    return text;
}

bool WriteSyntheticWeaponFile(const std::string& path, int weapons, Side side) {
    const std::string text = SyntheticWeaponFile(weapons, side);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.good();
}

} // namespace bench
