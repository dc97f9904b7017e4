#pragma once

// What the window makes of the checker's findings: the rows of Check Errors
// on the open table, weapon by weapon, and why a file was refused.

#include "tablecheck.h"
#include "lists/weaponrowswindow.h"

#include <QString>
#include <string_view>
#include <vector>

// One row a finding, in the order found; a note goes with the finding it
// explains.
std::vector<WeaponRow> FindingRows(const std::vector<weaponcheck::WeaponFinding>& findings);

// What follows "Invalid config file.": an empty line and the reasons for the
// first offending lines of the file's text, in the words of the checker;
// nothing when the checker finds no error.
QString RefusalText(std::string_view fileText);
