#include "checkreport.h"

#include "bytetext.h"

#include <QStringList>

namespace {

constexpr qsizetype FindingsShown = 20;

} // namespace

QString CheckReport(const std::vector<weaponcheck::WeaponFinding>& findings) {
    // A note explains the finding before it; it is told along with it.
    QStringList problems;
    for (const auto& [identifier, finding] : findings) {
        const QString message = FromBytes(finding.message);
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
    QString report = QStringLiteral("In the table as Save File would write it:\n");
    for (qsizetype i = 0; i < problems.size() && i < FindingsShown; ++i)
        report += QLatin1Char('\n') + problems[i];
    if (problems.size() > FindingsShown)
        report += QStringLiteral("\nand %1 more").arg(problems.size() - FindingsShown);
    return report;
}
