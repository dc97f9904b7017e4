// The weapon list commands: add, duplicate, rename and delete, and the
// history's undo and redo. Each shows the weapon it changed in every window.

#include "editor/editor.h"
#include "kit/bytetext.h"
#include "kit/identifiermessages.h"
#include "mainwindow/fmmain.h"
#include "selectororder.h"
#include "tokenizer.h"

using namespace weapondata;

// Asks for an identifier and hands it to the command, which applies the
// identifier rule and the in-use check. After a refusal the dialog asks again
// with the refused text, to be corrected. Nothing when the user cancels.
std::optional<std::string>
Editor::EnterIdentifier(const QString& title, const QString& prompt,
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
        const std::string typedText(typedBytes.constData(),
                                    static_cast<std::size_t>(typedBytes.size()));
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

void Editor::AddWeapon() {
    if (!document_.IsOpen())
        return;
    const std::optional<std::string> identifier = EnterIdentifier(
        QStringLiteral("Add Weapon"), QStringLiteral("Input New Weapons's Identifier:"),
        [this](const std::string& typed) { return document_.AddWeapon(typed); });
    if (!identifier)
        return;
    main_->ShowWeaponOfLine(document_.WeaponLines().Count() - 1);
    main_->FocusSelector();
}

void Editor::DuplicateWeapon() {
    const int original = current_.Line();
    if (original < 0)
        return;
    // The copy is of the weapon as the windows show it, typing included.
    const std::optional<std::string> identifier = EnterIdentifier(
        QStringLiteral("Duplicate Weapon"), QStringLiteral("Identifier of the copy:"),
        [&](const std::string& typed) { return document_.DuplicateWeapon(original, typed); });
    if (!identifier)
        return;
    main_->ShowWeaponOfLine(original + 1);
}

void Editor::RenameWeapon() {
    const int line = current_.Line();
    if (line < 0)
        return;
    const QString oldIdentifier = FromBytes(TokenView(document_.WeaponLines()[line], Identifier));
    EnterIdentifier(QStringLiteral("Weapon Rename"),
                    QStringLiteral("Rename \"") + oldIdentifier + QStringLiteral("\" to:"),
                    [&](const std::string& typed) { return document_.RenameWeapon(line, typed); });
}

void Editor::DeleteWeapon() {
    const int line = current_.Line();
    if (line < 0)
        return;
    const int answer =
        Confirm(QStringLiteral("Are you sure you want to delete \"") +
                FromBytes(TokenView(document_.WeaponLines()[line], Identifier)) + QLatin1Char('"'));
    if (answer == 1)
        document_.DeleteWeapon(line);
    // Whatever the answer, the first weapon of the selector is shown.
    const std::vector<int> order = SelectorOrder(document_.WeaponLines());
    if (!order.empty())
        main_->ShowWeaponOfLine(order.front());
}

void Editor::Undo() {
    if (const std::optional<int> index = document_.Undo())
        main_->ShowWeaponOfLine(*index);
}

void Editor::Redo() {
    if (const std::optional<int> index = document_.Redo())
        main_->ShowWeaponOfLine(*index);
}
