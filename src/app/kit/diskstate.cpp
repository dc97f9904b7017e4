/*
 * Reads a file's text again to tell the user what it holds now: unreadable, a table, a merge
 * conflict or something else. HoldsMergeConflict scans the text line by line for the marker that
 * opens a conflict block.
 */
#include "kit/diskstate.h"

#include "fileerrors.h"
#include "fileservices.h"
#include "recordtable.h"
#include "weaponfile.h"

bool HoldsMergeConflict(std::string_view text) {
    bool conflict = false;
    weapondata::ForEachLine(text, [&conflict](std::string_view line) {
        conflict = conflict ||
                   weapondata::ConflictMarkerOf(line) == weapondata::ConflictMarker::OursStart;
    });
    return conflict;
}

QString WhatTheDiskHolds(const std::string& path) {
    std::string text;
    try {
        text = weapondata::ReadWholeFile(path);
    } catch (const weapondata::FileError&) {
        return QStringLiteral("; it cannot be read now");
    }
    // A text that TableOfText accepts gives an empty result, even when one of its lines looks like
    // a conflict marker.
    if (weaponcompare::TableOfText(text))
        return QString();
    if (HoldsMergeConflict(text))
        return QStringLiteral("; it now holds a merge conflict");
    return QStringLiteral("; it does not load as a weapon table now");
}
