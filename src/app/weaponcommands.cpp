// The weapon list commands (add, rename, delete) and the information buttons.

#include "bytetext.h"
#include "fmmain.h"
#include "identifierrule.h"
#include "tokenizer.h"
#include "ui_fmmain.h"

#include <QStringListModel>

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
    const std::optional<QString> typed = dialogs_->AskText(this, title, prompt);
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
    for (const std::string& line : document_.WeaponLines) {
        const std::string_view taken = TokenView(line, Identifier);
        if (taken != renamed && SameIdentifierIgnoringCase(taken, identifier)) {
            Error(IdentifierInUse(identifier));
            return std::nullopt;
        }
    }
    return identifier;
}

void TfmMain::SelectWeapon(const QString& identifier) {
    ui->cbWeapon->setCurrentIndex(ui->cbWeapon->findText(identifier, Qt::MatchFixedString));
}

void TfmMain::sbAddClick() {
    Handle([&] {
        const std::optional<std::string> identifier =
            EnterIdentifier(QStringLiteral("Add Weapon"),
                            QStringLiteral("Input New Weapons's Identifier:"), std::string());
        if (!identifier)
            return;
        document_.WeaponLines.Append(*identifier + std::string(DefaultTail));
        LoadWeapons();
        LoadedButtons(true);
        if (ui->cbWeapon->count() > 0) {
            SelectWeapon(FromBytes(*identifier));
            cbWeaponChange();
            ui->cbWeapon->setFocus(Qt::OtherFocusReason);
        }
        document_.Modified = true;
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
        for (const int index : document_.FindAll(oldIdentifier))
            document_.WeaponLines.Put(index,
                                      SetToken(document_.WeaponLines[index], 1, *newIdentifier));
        LoadWeapons();
        SelectWeapon(FromBytes(*newIdentifier));
        document_.Modified = true;
    });
}

void TfmMain::sbDeleteClick() {
    Handle([&] {
        const std::string identifier = SelectedIdentifier();
        const int answer = Confirm(QStringLiteral("Are you sure you want to delete \"") +
                                   FromBytes(identifier) + QLatin1Char('"'));
        if (answer == 1) {
            if (const int index = document_.FindFirst(identifier); index >= 0) {
                document_.WeaponLines.Delete(index);
                document_.Modified = true;
            }
        }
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

void TfmMain::sbHelpClick() {
    Handle([&] {
        Info(QStringLiteral("Sorry, no help section till the final release.\n\n"
                            "Expected soon after the Torvane PC release."));
    });
}

void TfmMain::sbAboutClick() {
    Handle([&] {
        Info(QStringLiteral("Armorist v0.9, the weapon statistics editor.\n"
                            "Written by the Armorist developers."));
    });
}

void TfmMain::sbCheckErrorsClick() {
    Handle([&] {
        Info(QStringLiteral("Not implemented in this version...\n\n"
                            "I don't know the bounds :("));
    });
}
