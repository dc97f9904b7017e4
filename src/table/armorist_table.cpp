// armorist-table: a weapon table to a spreadsheet's CSV and back.

#include "mappedfile.h"
#include "tablecommand.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    weapondata::EndCleanlyWhenAMappedFileShrinks("armorist-table");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int status = weapontable::CannotConvert;
    try {
        status = weapontable::RunTableCommand(arguments, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "armorist-table: " << error.what() << '\n';
        return weapontable::CannotConvert;
    }
    // A cut-off table or CSV on standard output must not pass for a whole one.
    if (!std::cout.flush()) {
        std::cerr << "armorist-table: cannot write the output\n";
        return weapontable::CannotConvert;
    }
    return status;
}
