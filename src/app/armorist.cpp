// Program entry.

#include "editorentry.h"

// The whole editor runs inside RunEditor; its result becomes the exit status.
int main(int argc, char* argv[]) {
    return RunEditor(argc, argv);
}
