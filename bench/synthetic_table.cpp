// Writes the generated benchmark table to a file, for the scripts that time
// the command-line programs as whole processes; ours or theirs writes that
// side of the benchmarks' merge:
//   synthetic_table WEAPONS FILE [ours|theirs]

#include "syntheticfile.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: synthetic_table WEAPONS FILE [ours|theirs]\n");
        return 2;
    }
    bench::Side side = bench::Side::Base;
    if (argc == 4) {
        const std::string_view name = argv[3];
        if (name != "ours" && name != "theirs") {
            std::fprintf(stderr, "synthetic_table: the side is ours or theirs\n");
            return 2;
        }
        side = name == "ours" ? bench::Side::Ours : bench::Side::Theirs;
    }
    return bench::WriteSyntheticWeaponFile(argv[2], std::atoi(argv[1]), side) ? 0 : 1;
}
