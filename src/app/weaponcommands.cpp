// The weapon list commands: add, rename and delete.

#include "bytetext.h"
#include "fmmain.h"
#include "identifierrule.h"
#include "ui_fmmain.h"

using namespace weapondata;

namespace {

QString IdentifierRefusal(const QString& converted) {
    return QStringLiteral("* Error: OutOfBounds/Invalid(") + converted +
           QStringLiteral(") > sWeaponIdentifier (A..Z, 0..9, 1 - 14)");
}

QString IdentifierInUse(const std::string& identifier) {
    return QStringLiteral("The identifier \"") + FromBytes(identifier) +
           QStringLiteral("\" is already in use.");
}

} // namespace

// Asks for an identifier and applies the identifier rule. Weapons already
// named so (in any case) refuse it too, except the lines of the weapon being
// renamed. Nothing when the user cancels or the identifier is refused.
std::optional<std::string> TfmMain::EnterIdentifier(const QString& title, const QString& prompt,
                                                    const std::string& renamed) {
    const std::optional<QString> typed = dialogs_->AskText(title, prompt);
    if (!typed)
        return std::nullopt;
    // Only a to z change, so a refused text shows everything else as it was
    // typed; an accepted identifier is plain ASCII and the same in the file.
    const QByteArray typedBytes = typed->toUtf8();
    const std::string identifier =
        UpperCaseIdentifier(std::string_view(typedBytes.constData(), typedBytes.size()));
    if (!IsValidIdentifier(identifier)) {
        Error(IdentifierRefusal(
            QString::fromUtf8(identifier.data(), static_cast<qsizetype>(identifier.size()))));
        return std::nullopt;
    }
    if (document_.IdentifierInUse(identifier, renamed)) {
        Error(IdentifierInUse(identifier));
        return std::nullopt;
    }
    return identifier;
}

void TfmMain::SelectWeapon(const std::string& identifier) {
    ui->cbWeapon->setCurrentIndex(
        ui->cbWeapon->findText(FromBytes(identifier), Qt::MatchFixedString));
}

void TfmMain::sbAddClick() {
    Handle([&] {
        // A value typed for the shown weapon goes to that weapon, not lost
        // when the controls show the new one.
        CommitPendingEdit();
        const std::optional<std::string> identifier =
            EnterIdentifier(QStringLiteral("Add Weapon"),
                            QStringLiteral("Input New Weapons's Identifier:"), std::string());
        if (!identifier)
            return;
        document_.AddWeapon(*identifier);
        LoadWeapons();
        LoadedButtons(true);
        if (ui->cbWeapon->count() > 0) {
            SelectWeapon(*identifier);
            cbWeaponChange();
            ui->cbWeapon->setFocus(Qt::OtherFocusReason);
        }
    });
}

void TfmMain::sbRenameClick() {
    Handle([&] {
        const std::string oldIdentifier = SelectedIdentifier();
        const std::optional<std::string> newIdentifier = EnterIdentifier(
            QStringLiteral("Weapon Rename"),
            QStringLiteral("Rename \"") + FromBytes(oldIdentifier) + QStringLiteral("\" to:"),
            oldIdentifier);
        if (!newIdentifier)
            return;
        document_.RenameWeapon(oldIdentifier, *newIdentifier);
        LoadWeapons();
        SelectWeapon(*newIdentifier);
    });
}

void TfmMain::sbDeleteClick() {
    Handle([&] {
        // Whatever the answer, the controls are refilled below: a value typed
        // for the shown weapon is written back first.
        CommitPendingEdit();
        const std::string identifier = SelectedIdentifier();
        const int answer = Confirm(QStringLiteral("Are you sure you want to delete \"") +
                                   FromBytes(identifier) + QLatin1Char('"'));
        if (answer == 1)
            document_.DeleteWeapon(identifier);
        LoadWeapons();
        if (ui->cbWeapon->count() > 0) {
            ui->cbWeapon->setCurrentIndex(0);
            cbWeaponChange();
        } else {
            LoadedButtons(false);
            EmptyButtons(true);
            sbClick(ui->sbMain);
            ui->sbMain->setChecked(true);
        }
    });
}
