// The weapon list commands: add, duplicate, rename and delete.

#include "kit/bytetext.h"
#include "mainwindow/fmmain.h"
#include "kit/identifiermessages.h"
#include "ui_fmmain.h"

using namespace weapondata;

// Asks for an identifier and hands it to the command, which applies the
// identifier rule and the in-use check. After a refusal the dialog asks again
// with the refused text, to be corrected. Nothing when the user cancels.
std::optional<std::string> TfmMain::EnterIdentifier(
    const QString& title, const QString& prompt,
    const std::function<EditOutcome(const std::string&)>& command) {
    QString refused;
    for (;;) {
        const std::optional<QString> typed = dialogs_->AskText(title, prompt, refused);
        if (!typed)
            return std::nullopt;
        refused = *typed;
        // Only a to z change, so a refused text shows everything else as it
        // was typed; an accepted identifier is plain ASCII and the same in the
        // file.
        const QByteArray typedBytes = typed->toUtf8();
        const std::string typedText(typedBytes.constData(), static_cast<std::size_t>(typedBytes.size()));
        const std::string identifier = WeaponDocument::StoredIdentifier(typedText);
        switch (command(typedText)) {
        case EditOutcome::InvalidIdentifier:
            Error(IdentifierRefusal(
                QString::fromUtf8(identifier.data(), static_cast<qsizetype>(identifier.size()))));
            break;
        case EditOutcome::IdentifierInUse:
            Error(IdentifierInUse(identifier));
            break;
        case EditOutcome::NoSuchWeapon:
            return std::nullopt;
        case EditOutcome::Changed:
        case EditOutcome::Unchanged:
            return identifier;
        }
    }
}

void TfmMain::SelectWeapon(const std::string& identifier) {
    ui->cbWeapon->setCurrentIndex(ui->cbWeapon->findText(
        FromBytes(identifier), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

void TfmMain::sbAddClick() {
    Handle([&] {
        // A value typed for the shown weapon goes to that weapon, not lost
        // when the controls show the new one.
        CommitPendingEdit();
        const std::optional<std::string> identifier = EnterIdentifier(
            QStringLiteral("Add Weapon"), QStringLiteral("Input New Weapons's Identifier:"),
            [this](const std::string& typed) { return document_.AddWeapon(typed); });
        if (!identifier)
            return;
        SelectWeapon(*identifier);
        cbWeaponChange();
        ui->cbWeapon->setFocus(Qt::OtherFocusReason);
    });
}

void TfmMain::DuplicateClick() {
    Handle([&] {
        if (ui->cbWeapon->currentIndex() < 0)
            return;
        // The copy is of the weapon as the controls show it.
        CommitPendingEdit();
        const std::string original = SelectedIdentifier();
        const std::optional<std::string> identifier = EnterIdentifier(
            QStringLiteral("Duplicate Weapon"), QStringLiteral("Identifier of the copy:"),
            [&](const std::string& typed) { return document_.DuplicateWeapon(original, typed); });
        if (!identifier)
            return;
        SelectWeapon(*identifier);
        cbWeaponChange();
    });
}

void TfmMain::sbRenameClick() {
    Handle([&] {
        const std::string oldIdentifier = SelectedIdentifier();
        EnterIdentifier(
            QStringLiteral("Weapon Rename"),
            QStringLiteral("Rename \"") + FromBytes(oldIdentifier) + QStringLiteral("\" to:"),
            [&](const std::string& typed) {
                return document_.RenameWeapon(oldIdentifier, typed);
            });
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
        if (ui->cbWeapon->count() > 0) {
            ui->cbWeapon->setCurrentIndex(0);
            cbWeaponChange();
        }
    });
}
