// The weapon list commands: add, duplicate, rename and delete.

#include "kit/bytetext.h"
#include "mainwindow/fmmain.h"
#include "kit/identifiermessages.h"
#include "tokenizer.h"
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
        ChooseWeaponOfLine(document_.WeaponLines().Count() - 1);
        ui->cbWeapon->setFocus(Qt::OtherFocusReason);
    });
}

void TfmMain::DuplicateClick() {
    Handle([&] {
        if (panel_.Index() < 0)
            return;
        // The copy is of the weapon as the controls show it.
        CommitPendingEdit();
        const int original = panel_.Index();
        const std::optional<std::string> identifier = EnterIdentifier(
            QStringLiteral("Duplicate Weapon"), QStringLiteral("Identifier of the copy:"),
            [&](const std::string& typed) { return document_.DuplicateWeapon(original, typed); });
        if (!identifier)
            return;
        ChooseWeaponOfLine(original + 1);
    });
}

void TfmMain::sbRenameClick() {
    Handle([&] {
        if (panel_.Index() < 0)
            return;
        const int line = panel_.Index();
        const QString oldIdentifier =
            FromBytes(TokenView(document_.WeaponLines()[line], Identifier));
        EnterIdentifier(QStringLiteral("Weapon Rename"),
                        QStringLiteral("Rename \"") + oldIdentifier + QStringLiteral("\" to:"),
                        [&](const std::string& typed) { return document_.RenameWeapon(line, typed); });
    });
}

void TfmMain::sbDeleteClick() {
    Handle([&] {
        // Whatever the answer, the controls are refilled below: a value typed
        // for the shown weapon is written back first.
        CommitPendingEdit();
        if (panel_.Index() < 0)
            return;
        const int line = panel_.Index();
        const int answer = Confirm(QStringLiteral("Are you sure you want to delete \"") +
                                   FromBytes(TokenView(document_.WeaponLines()[line], Identifier)) +
                                   QLatin1Char('"'));
        if (answer == 1)
            document_.DeleteWeapon(line);
        if (!selectorLines_.empty())
            ChooseWeaponOfLine(selectorLines_.front());
    });
}
