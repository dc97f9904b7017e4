#include "tablecheck.h"

#include "headerdate.h"
#include "identifierrule.h"
#include "tokenizer.h"
#include "weaponfile.h"
#include "weaponrecord.h"

#include <algorithm>

namespace weaponcheck {

namespace {

std::string RefusedIdentifierMessage(const std::string& identifier) {
    return "identifier '" + identifier + "' would be refused by Add and Rename. " +
           std::string(weapondata::IdentifierRuleText);
}

std::vector<Finding> RefusedIdentifiers(const weapondata::LineList& lines) {
    std::vector<Finding> findings;
    for (int index = 0; index < lines.Count(); ++index) {
        const std::string& line = lines[index];
        if (!weapondata::IsRecordLine(line) || !weapondata::IsAcceptableLine(line))
            continue;
        const std::string identifier = weapondata::GetToken(line, weapondata::Identifier);
        if (!weapondata::AcceptsTypedIdentifier(identifier))
            findings.push_back({index + 1, Severity::Warning, RefusedIdentifierMessage(identifier),
                                weapondata::Identifier});
    }
    return findings;
}

} // namespace

std::vector<WeaponFinding> CheckTable(const weapondata::LineList& records) {
    const std::string text = weapondata::WrittenFileText(records, weapondata::CurrentHeaderDate());
    weapondata::LineList lines;
    lines.SetText(text);
    const std::vector<Finding> fileFindings = CheckText(text).findings;
    const std::vector<Finding> identifierFindings = RefusedIdentifiers(lines);
    std::vector<Finding> merged;
    merged.reserve(fileFindings.size() + identifierFindings.size());
    // Stable: on one line the file check's findings come first.
    std::merge(fileFindings.begin(), fileFindings.end(), identifierFindings.begin(),
               identifierFindings.end(), std::back_inserter(merged),
               [](const Finding& a, const Finding& b) { return a.line < b.line; });

    std::vector<WeaponFinding> findings;
    findings.reserve(merged.size());
    for (Finding& finding : merged) {
        const bool onALine = finding.line >= 1 && finding.line <= lines.Count();
        std::string identifier =
            onALine ? weapondata::GetToken(lines[finding.line - 1], weapondata::Identifier) : "";
        findings.push_back({std::move(identifier), std::move(finding)});
    }
    return findings;
}

} // namespace weaponcheck
