// armorist-table: a weapon table to a spreadsheet's CSV and back.

#include "commandline.h"
#include "tablecommand.h"

int main(int argc, char* argv[]) {
    return cli::RunCommandLineProgram("armorist-table", weapontable::RunTableCommand, argc, argv,
                                      weapontable::CannotConvert);
}
