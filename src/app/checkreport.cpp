/*
 * Turns check results into message text. CheckReport lists each finding as its identifier or line,
 * then its message, folds a note in brackets into the problem before it, and shows at most 20;
 * RefusalText lists at most 5 reasons a file's text is refused, or nothing when there are none.
 * FirstLines does the trimming for both, starting each line with a line break and ending with a
 * count of the rest.
 */
#include "checkreport.h"

#include "bytetext.h"
#include "filecheck.h"
#include "refusalreasons.h"

#include <QStringList>

namespace {

constexpr qsizetype FindingsShown = 20;
constexpr qsizetype ReasonsShown = 5;

// The first lines, each after a line break, and how many more there are.
QString FirstLines(const QStringList& lines, qsizetype shown) {
    QString text;
    for (qsizetype i = 0; i < lines.size() && i < shown; ++i)
        text += QLatin1Char('\n') + lines[i];
    // For example 23 lines with 20 shown end in "and 3 more".
    if (lines.size() > shown)
        text += QStringLiteral("\nand %1 more").arg(lines.size() - shown);
    return text;
}

} // namespace

QString CheckReport(const std::vector<weaponcheck::WeaponFinding>& findings) {
    // A note explains the finding before it; it is told along with it.
    QStringList problems;
    for (const auto& [identifier, finding] : findings) {
        const QString message = FromBytes(finding.message);
        // A note with no problem before it is listed as a problem of its own.
        if (finding.severity == weaponcheck::Severity::Note && !problems.isEmpty()) {
            problems.back() += QStringLiteral(" (") + message + QLatin1Char(')');
            continue;
        }
        const QString place =
            identifier.empty()
                ? QStringLiteral("Line %1").arg(finding.line)
                : FromBytes(identifier) + QStringLiteral(" (line %1)").arg(finding.line);
        problems << place + QStringLiteral(": ") + message;
    }
    if (problems.isEmpty())
        return QStringLiteral("No problems found.");
    return QStringLiteral("In the table as Save File would write it:\n") +
           FirstLines(problems, FindingsShown);
}

QString RefusalText(std::string_view fileText) {
    QStringList reasons;
    for (const std::string& reason : weaponcheck::RefusalReasons(
             weaponcheck::CheckText(fileText, weaponcheck::Identifiers::CountOnly)))
        reasons << FromBytes(reason);
    if (reasons.isEmpty())
        return QString();
    // It begins with a line break so it can follow a sentence directly; no reasons give an empty
    // text.
    return QLatin1Char('\n') + FirstLines(reasons, ReasonsShown);
}
