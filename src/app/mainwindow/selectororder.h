#pragma once

// The order of the weapon selector: alphabetical without regard to case.

#include <QStringList>
#include <string>
#include <vector>

// The identifiers as the selector lists them. Letters are compared without
// regard to case (A to Z and the Latin-1 letters); identifiers that differ
// only in case keep a fixed order, capitals first.
QStringList SelectorOrder(const std::vector<std::string>& identifiers);
