// Writes a generated table to a file, for the scripts that time the
// command-line programs as whole processes:
//   synthetic_table WEAPONS FILE [ours|theirs|realistic|warnings]
// Without a third argument, the benchmarks' table; ours or theirs writes that
// side of the benchmarks' merge; realistic writes a table as modders write
// them whose every value is of its kind, warnings that table with ten
// values of each weapon not of their kind.

#include "realisticfile.h"
#include "syntheticfile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

bool WriteFile(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.good();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr,
                     "usage: synthetic_table WEAPONS FILE [ours|theirs|realistic|warnings]\n");
        return 2;
    }
    const int weapons = std::atoi(argv[1]);
    const std::string_view kind = argc == 4 ? argv[3] : "";
    if (kind == "realistic" || kind == "warnings")
        return WriteFile(argv[2], bench::RealisticWeaponFile(weapons, kind == "warnings")) ? 0 : 1;
    bench::Side side = bench::Side::Base;
    if (!kind.empty()) {
        if (kind != "ours" && kind != "theirs") {
            std::fprintf(
                stderr,
                "synthetic_table: the third argument is ours, theirs, realistic or warnings\n");
            return 2;
        }
        side = kind == "ours" ? bench::Side::Ours : bench::Side::Theirs;
    }
    return bench::WriteSyntheticWeaponFile(argv[2], weapons, side) ? 0 : 1;
}
