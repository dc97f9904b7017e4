#pragma once

// The text of the Check Errors box: the checker's findings on the open table,
// weapon by weapon.

#include "tablecheck.h"

#include <QString>
#include <vector>

QString CheckReport(const std::vector<weaponcheck::WeaponFinding>& findings);
