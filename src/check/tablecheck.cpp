/*
 * Runs the file checker over an open table's record lines and tags each finding with the
 * identifier and index of its line. It also warns of a weapon identifier that Add and Rename would
 * refuse.
 */
#include "tablecheck.h"

#include "identifierrule.h"
#include "tokenizer.h"
#include "weaponfile.h"
#include "weaponrecord.h"

namespace weaponcheck {

std::optional<Finding> RefusedIdentifierFinding(std::string_view identifier, int line) {
    if (weapondata::AcceptsTypedIdentifier(identifier))
        return std::nullopt;
    return Finding{line, Severity::Warning,
                   "identifier " + Quoted(identifier) + " would be refused by Add and Rename. " +
                       std::string(weapondata::IdentifierRuleText),
                   weapondata::Identifier};
}

std::vector<WeaponFinding> CheckTable(const weapondata::LineList& records,
                                      const LoadedLines& loadedLines) {
    LineChecker checker(Identifiers::CountOnly);
    std::vector<WeaponFinding> findings;
    // told counts the checker's findings already handed out, so tell copies only those found since
    // its last call.
    std::size_t told = 0;
    // The findings not yet told go with the weapon of this line.
    const auto tell = [&](const std::string& identifier, int index) {
        const std::vector<Finding>& found = checker.Findings();
        for (; told < found.size(); ++told)
            findings.push_back({identifier, found[told], index});
    };
    std::string identifier;
    for (int index = 0; index < records.Count(); ++index) {
        const std::string& line = records[index];
        const int number = loadedLines ? loadedLines(index) : 0;
        identifier = weapondata::GetToken(line, weapondata::Identifier);
        // A weapon's line needs no second count of its fields; a line in
        // a conflict block is looked at on its own.
        const bool weapon = checker.Check(line, number) ||
                            (weapondata::IsRecordLine(line) && weapondata::IsAcceptableLine(line));
        tell(identifier, index);
        // The refusal warning is added only for weapon lines, after that line's checker findings.
        if (std::optional<Finding> refused = RefusedIdentifierFinding(identifier, number);
            weapon && refused)
            findings.push_back({identifier, std::move(*refused), index});
    }
    // Findings that Finish adds are told with the last line's identifier and index; with no
    // records that index is -1 and the identifier empty.
    checker.Finish();
    tell(identifier, records.Count() - 1);
    return findings;
}

} // namespace weaponcheck
