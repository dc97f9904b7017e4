#include "lists/checkerrorswindow.h"

#include "lists/checkreport.h"
#include "weapondocument.h"

#include <QPointer>

namespace {

const WeaponRowsWindow::Texts CheckErrorsTexts{
    QStringLiteral("Check Errors"),
    QStringLiteral("What may be wrong in the open table, weapon by weapon, with the line each "
                   "weapon had in the file as loaded; a weapon added or changed since has none. "
                   "Enter or a double click shows the field."),
    QStringLiteral("Problem"),
    QStringLiteral("No problems found."),
};

} // namespace

CheckErrorsWindow::CheckErrorsWindow(weapondata::WeaponDocument& document, QWidget* parent)
    : WeaponRowsWindow(
          CheckErrorsTexts,
          [this] { return FindingRows(findings_.Findings(document_.WeaponLines())); }, parent)
    , document_(document)
    , findings_([&document](int index) { return document.LoadedLine(index); }) {
    // The document may outlive the window, or go first when the main window
    // closes: the listener asks whether the window is still there.
    document_.AddListener([window = QPointer(this)](const weapondata::DocumentChange& change) {
        if (window)
            window->Follow(change);
    });
}

void CheckErrorsWindow::Follow(const weapondata::DocumentChange& change) {
    using Kind = weapondata::DocumentChange::Kind;
    findings_.Follow(change);
    if (change.kind != Kind::Reset && change.kind != Kind::Lines)
        return;
    // The list goes with the table's weapons: a table without any has none.
    if (!document_.IsOpen() || document_.WeaponLines().Count() == 0)
        close();
    else
        RefreshSoon();
}
