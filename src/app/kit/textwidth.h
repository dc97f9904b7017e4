#pragma once

// The width of the widest of many texts, quick enough for a selector of a
// hundred thousand weapons: the advance of each Latin-1 character is measured
// once, and a text is as wide as its characters' advances together (kerning
// only ever narrows it).

#include <QFontMetrics>
#include <QStringList>

int WidestTextWidth(const QFontMetrics& metrics, const QStringList& texts);
