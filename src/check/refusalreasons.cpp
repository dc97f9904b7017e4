/*
 * Turns a check's findings into refusal sentences: each error opens "Line N: message", and the
 * notes that follow it are closed into parentheses, joined by "; ".
 */
#include "refusalreasons.h"

namespace weaponcheck {

std::vector<std::string> RefusalReasons(const FileCheck& check) {
    std::vector<std::string> reasons;
    bool inNotes = false;
    for (const Finding& finding : check.findings) {
        if (finding.severity == Severity::Error) {
            if (inNotes)
                reasons.back() += ')';
            reasons.push_back("Line " + std::to_string(finding.line) + ": " + finding.message);
            inNotes = false;
        } else if (finding.severity == Severity::Note && !reasons.empty()) {
            reasons.back() += inNotes ? "; " : " (";
            reasons.back() += finding.message;
            inNotes = true;
        }
    }
    if (inNotes)
        reasons.back() += ')';
    return reasons;
}

} // namespace weaponcheck
