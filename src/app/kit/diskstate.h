#pragma once

// What the file on disk holds, told to the user before a save writes over it
// and in Show Changes.

#include <QString>
#include <string>
#include <string_view>

// Whether a file's text has a conflict block that a merge left.
bool HoldsMergeConflict(std::string_view text);

// What the file another program changed holds now, when a save would write
// over more than a table: "; it now holds a merge conflict" or "; it does
// not load as a weapon table now". Empty for a table.
QString WhatTheDiskHolds(const std::string& path);
