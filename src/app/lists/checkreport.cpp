/*
 * Turns checker results into window text: findings become list rows, with a note folded into the
 * row before it, and a refused file's reasons become a short block capped at five lines.
 */
#include "lists/checkreport.h"

#include "kit/bytetext.h"
#include "filecheck.h"
#include "refusalreasons.h"

#include <QStringList>

namespace {

constexpr qsizetype ReasonsShown = 5;

// The first lines, each after a line break, and how many more there are.
QString FirstLines(const QStringList& lines, qsizetype shown) {
    QString text;
    for (qsizetype i = 0; i < lines.size() && i < shown; ++i)
        text += QLatin1Char('\n') + lines[i];
    if (lines.size() > shown)
        text += QStringLiteral("\nand %1 more").arg(lines.size() - shown);
    return text;
}

} // namespace

std::vector<WeaponRow> FindingRows(const std::vector<weaponcheck::WeaponFinding>& findings) {
    std::vector<WeaponRow> rows;
    rows.reserve(findings.size());
    for (const auto& [identifier, finding] : findings) {
        const QString message = FromBytes(finding.message);
        // A note with no row before it gets a row of its own rather than being dropped.
        if (finding.severity == weaponcheck::Severity::Note && !rows.empty()) {
            rows.back().text += QStringLiteral(" (") + message + QLatin1Char(')');
            continue;
        }
        rows.push_back({identifier, finding.line, finding.field, message});
    }
    return rows;
}

QString RefusalText(std::string_view fileText) {
    QStringList reasons;
    for (const std::string& reason : weaponcheck::RefusalReasons(
             weaponcheck::CheckText(fileText, weaponcheck::Identifiers::CountOnly)))
        reasons << FromBytes(reason);
    if (reasons.isEmpty())
        return QString();
    // For example eight reasons show the first five, each on its own line, then "and 3 more".
    return QLatin1Char('\n') + FirstLines(reasons, ReasonsShown);
}
