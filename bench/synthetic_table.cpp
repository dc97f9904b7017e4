// Writes the generated benchmark table to a file, for the scripts that time
// the command-line programs as whole processes:
//   synthetic_table WEAPONS FILE

#include "syntheticfile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: synthetic_table WEAPONS FILE\n");
        return 2;
    }
    const std::string text = bench::SyntheticWeaponFile(std::atoi(argv[1]));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.good() ? 0 : 1;
}
