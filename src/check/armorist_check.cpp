// armorist-check: tells which lines keep a weapon file from loading.

#include "checkcommand.h"
#include "mappedfile.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    weapondata::EndCleanlyWhenAMappedFileShrinks("armorist-check");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int status = weaponcheck::CannotCheck;
    try {
        status = weaponcheck::RunCheckCommand(arguments, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "armorist-check: " << error.what() << '\n';
        return weaponcheck::CannotCheck;
    }
    // A script must not take a cut-off report for a complete one.
    if (!std::cout.flush()) {
        std::cerr << "armorist-check: cannot write the output\n";
        return weaponcheck::CannotCheck;
    }
    return status;
}
