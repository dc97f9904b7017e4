#pragma once

// Runs the editor as the program armorist: reads the options, shows the window
// and returns the program's exit status.
int RunEditor(int argc, char* argv[]);
