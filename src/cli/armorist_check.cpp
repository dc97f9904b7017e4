// armorist-check: tells which lines keep a weapon file from loading.

#include "checkcommand.h"
#include "commandline.h"

int main(int argc, char* argv[]) {
    return cli::RunCommandLineProgram("armorist-check", weaponcheck::RunCheckCommand, argc, argv,
                                      weaponcheck::CannotCheck);
}
