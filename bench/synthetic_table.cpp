// Writes the generated benchmark table to a file, for the scripts that time
// the command-line programs as whole processes:
//   synthetic_table WEAPONS FILE

#include "syntheticfile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: synthetic_table WEAPONS FILE\n");
        return 2;
    }
    return bench::WriteSyntheticWeaponFile(argv[2], std::atoi(argv[1])) ? 0 : 1;
}
