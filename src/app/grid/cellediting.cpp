/*
 * Supplies the grid's cell editors. CellDelegate builds a FilteredCellEdit for kinds that
 * IsTypedIntoCell accepts, a QComboBox of the fire-type keywords for FireType, and a plain
 * QLineEdit for any other field. setEditorData fills the editor from the model's edit role and
 * records the starting text. setModelData and the event filter both ask Refusal before a typed
 * cell's text may leave the editor. open_ follows the editor created last, and destroyEditor
 * clears it.
 */
#include "grid/cellediting.h"

#include "grid/weapongridmodel.h"
#include "kit/bytetext.h"
#include "kit/inputfilters.h"
#include "kit/refusalmark.h"
#include "valuerules.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>

using namespace weapondata;

bool IsTypedIntoCell(ValueKind kind) {
    return kind == ValueKind::Decimal || kind == ValueKind::Integer || kind == ValueKind::Name ||
           kind == ValueKind::Flags;
}

FilteredCellEdit::FilteredCellEdit(Field field, QWidget* parent)
    : QLineEdit(parent)
    , field_(field)
    , kind_(FieldInfo(field).kind) {
    setMaxLength(NoTextLimit);
    setFrame(false);
    // Typed characters are filtered one by one; an input method would
    // bypass the filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Keys that do not type a character, such as paste, undo or box editing, count as taken. A typed
// character is taken only when AcceptsCharacter allows it for the kind.
bool FilteredCellEdit::TakesKey(ValueKind kind, const QKeyEvent& event) {
    if (KeyActionOf(event) != BoxKeyAction::Type)
        return true;
    return AcceptsCharacter(kind, TypedCharacter(event));
}

void FilteredCellEdit::keyPressEvent(QKeyEvent* event) {
    // Paste is routed through InsertFiltered, so clipboard text passes the same filter as typing
    // instead of being inserted whole by QLineEdit. Drop keys are swallowed, and every other key
    // falls through to QLineEdit.
    switch (KeyActionOf(*event)) {
    case BoxKeyAction::Paste:
        InsertFiltered(QApplication::clipboard()->text());
        event->accept();
        return;
    case BoxKeyAction::Drop:
        event->accept();
        return;
    case BoxKeyAction::Type:
        if (!AcceptsCharacter(kind_, TypedCharacter(*event))) {
            event->accept(); // a refused character never reaches the cell
            return;
        }
        // A "-" that a decimal box would not keep is not typed either.
        if (kind_ == ValueKind::Decimal && TypedCharacter(*event) != Backspace &&
            KeptMinusSigns(*this, event->text()) != event->text()) {
            // The character goes through FilteredInsertion, which may keep less of it than was
            // typed or nothing at all.
            InsertFiltered(event->text());
            event->accept();
            return;
        }
        break;
    case BoxKeyAction::BoxEditing:
    case BoxKeyAction::Undo:
    case BoxKeyAction::Redo:
    case BoxKeyAction::PutBack:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

QString FilteredCellEdit::Refusal() const {
    // Flags are judged by the document, which reads them as 32 bits.
    const QString typed = text();
    // Clearing the text, or leaving the starting value unchanged, is never refused. So an editor
    // opened on a value the rules would now reject can still be closed without change.
    if (kind_ == ValueKind::Flags || typed.isEmpty() || typed == cellValue_)
        return QString();
    // The typed text is turned into bytes, judged by ValueRefusal for this field, and the message
    // is turned back into text.
    return FromBytes(ValueRefusal(FieldInfo(field_), ToBytes(typed)));
}

void FilteredCellEdit::InsertFiltered(const QString& text) {
    const QString kept = FilteredInsertion(*this, kind_, text);
    if (kept.isEmpty())
        return;
    insert(kept);
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    const RecordField& field = FieldInfo(WeaponGridModel::FieldOfColumn(index.column()));
    if (field.kind == ValueKind::FireType) {
        auto* list = new QComboBox(parent);
        // open_ is set for every editor made here, before it is returned, so OpenEditor reports
        // each one.
        open_ = list;
        for (const FireTypeChoice& choice : FireTypeChoices)
            list->addItem(FromBytes(choice.keyword));
        list->setToolTip(QStringLiteral("Fire type"));
        return list;
    }
    if (IsTypedIntoCell(field.kind)) {
        open_ = new FilteredCellEdit(field.field, parent);
        return open_;
    }
    // An identifier is taken or refused by the rule of Rename, once it is
    // entered; any text can be typed.
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(NoTextLimit);
    edit->setFrame(false);
    open_ = edit;
    return edit;
}

void CellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Only the tracked editor clears open_. Destroying an older editor after a newer one opened
    // leaves the newer one tracked.
    if (editor == open_)
        open_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(FireTypeIndexOf(ToBytes(text)));
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    const bool identifier = WeaponGridModel::FieldOfColumn(index.column()) == Identifier;
    // std::exchange empties the pending identifier, so only the first identifier editor after
    // StartNextIdentifierWith shows the refused text. Later editors start from the cell.
    if (identifier && nextIdentifier_)
        edit->setText(*std::exchange(nextIdentifier_, std::nullopt));
    else
        edit->setText(text);
    // The model's text is recorded, because Refusal lets that unchanged value through.
    if (auto* typed = qobject_cast<FilteredCellEdit*>(editor))
        typed->SetCellValue(text);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    if (auto* typed = qobject_cast<FilteredCellEdit*>(editor)) {
        if (const QString refusal = typed->Refusal(); !refusal.isEmpty()) {
            // Returning before setData leaves the model's value as it was. The editor keeps the
            // refused text, marked with the reason.
            MarkRefused(*typed, refusal);
            return;
        }
        ClearRefusedMark(*typed);
    }
    // The combo box writes its index, not its keyword text.
    if (auto* list = qobject_cast<QComboBox*>(editor))
        model->setData(index, list->currentIndex(), Qt::EditRole);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* typed = qobject_cast<FilteredCellEdit*>(object);
    if (!typed)
        return QStyledItemDelegate::eventFilter(object, event);
    // Return, Enter, Tab and Backtab count as leaving. Every other key does not, so Escape reaches
    // the base filter and closes the editor unwritten.
    bool leaving = event->type() == QEvent::FocusOut;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        leaving = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                  key == Qt::Key_Backtab;
    }
    if (leaving) {
        if (const QString refusal = typed->Refusal(); !refusal.isEmpty()) {
            MarkRefused(*typed, refusal);
            // The key goes nowhere; the focus goes where the user moved it,
            // and the editor stays open with the text.
            return event->type() == QEvent::KeyPress;
        }
    }
    // Text that is accepted, and every event that is not a leave, go on to the base filter, which
    // commits or closes as usual.
    return QStyledItemDelegate::eventFilter(object, event);
}
