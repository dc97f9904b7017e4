// Editing in the record boxes beyond typing: paste by any means, undo and
// redo, Escape and the box's own menu. Pasted text passes the box's filters
// as typed text does; undo and redo bring back texts the box held before.

#include "kit/bytetext.h"
#include "kit/inputfilters.h"
#include "kit/refusalmark.h"
#include "mainwindow/fmmain.h"
#include "tokenizer.h"
#include "weapondocument.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

using namespace weapondata;

namespace {

// The box ends a step of its undo history when its caret moves, or when it
// is cleared; so an insertion made from here is undone and redone on its own,
// as a paste is.
void EndUndoStep(QLineEdit* box) {
    if (box->text().isEmpty()) {
        box->clear(); // no change: the step ends and nothing else happens
        return;
    }
    const int caret = box->cursorPosition();
    box->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    box->setCursorPosition(caret);
}

} // namespace

void TfmMain::InsertIntoBox(QLineEdit* box, ValueKind kind, const QString& text) {
    const QString insertion = FilteredInsertion(*box, kind, text);
    if (KeptCharacters(kind, text).isEmpty() && !text.isEmpty())
        return; // as when they are typed, refused characters change nothing
    const QString before = box->text();
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int length = box->hasSelectedText() ? box->selectionLength() : 0;
    if (TextWithInsertion(*box, insertion) == before)
        return;
    EndUndoStep(box);
    box->setSelection(start, length);
    box->insert(insertion);
    EndUndoStep(box);
}

void TfmMain::PasteIntoBox(QLineEdit* box, QClipboard::Mode mode) {
    if (const std::optional<Field> field = panel_.FieldOfBox(box))
        InsertIntoBox(box, FieldInfo(*field).kind, QGuiApplication::clipboard()->text(mode));
}

// Nothing is written: the line keeps its value and the box shows it again.
void TfmMain::PutBackLineValue(QLineEdit* box, Field field) {
    ClearRefusedMark(*box);
    const int shown = panel_.Index();
    if (shown >= 0 && shown < document_.WeaponLines().Count())
        box->setText(FromBytes(TokenView(document_.WeaponLines()[shown], field)));
}

// The box's menu with the entries of a text box's standard menu, built here
// so that paste, undo and redo go the ways the keys go.
void TfmMain::ShowBoxMenu(QLineEdit* box, const QPoint& globalPosition) {
    QMenu menu;
    const auto add = [&](const QString& text, std::optional<QKeySequence::StandardKey> key,
                         bool enabled, const std::function<void()>& run) {
        QAction* action = menu.addAction(
            key ? text + QLatin1Char('\t') + QKeySequence(*key).toString(QKeySequence::NativeText)
                : text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, run);
    };
    const bool selected = box->hasSelectedText();
    add(QStringLiteral("&Undo"), QKeySequence::Undo, box->isUndoAvailable(),
        [box] { box->undo(); });
    add(QStringLiteral("&Redo"), QKeySequence::Redo, box->isRedoAvailable(),
        [box] { box->redo(); });
    menu.addSeparator();
    add(QStringLiteral("Cu&t"), QKeySequence::Cut, selected, [box] { box->cut(); });
    add(QStringLiteral("&Copy"), QKeySequence::Copy, selected, [box] { box->copy(); });
    add(QStringLiteral("&Paste"), QKeySequence::Paste,
        !QGuiApplication::clipboard()->text().isEmpty(),
        [this, box] { PasteIntoBox(box, QClipboard::Clipboard); });
    add(QStringLiteral("Delete"), std::nullopt, selected, [box] { box->del(); });
    menu.addSeparator();
    add(QStringLiteral("Select All"), QKeySequence::SelectAll,
        !box->text().isEmpty() && box->selectedText() != box->text(), [box] { box->selectAll(); });
    menu.exec(globalPosition);
}
