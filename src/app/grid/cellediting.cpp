#include "grid/cellediting.h"

#include "kit/bytetext.h"
#include "kit/inputfilters.h"
#include "grid/weapongridmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>

using namespace weapondata;

bool IsTypedIntoCell(ValueKind kind) {
    return kind == ValueKind::Decimal || kind == ValueKind::Integer || kind == ValueKind::Name ||
           kind == ValueKind::Flags;
}

FilteredCellEdit::FilteredCellEdit(ValueKind kind, QWidget* parent)
    : QLineEdit(parent)
    , kind_(kind) {
    setMaxLength(NoTextLimit);
    setFrame(false);
    // Typed characters are filtered one by one; an input method would
    // bypass the filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool FilteredCellEdit::TakesKey(ValueKind kind, const QKeyEvent& event) {
    if (KeyActionOf(event) != BoxKeyAction::Type)
        return true;
    return AcceptsCharacter(kind, TypedCharacter(event));
}

void FilteredCellEdit::keyPressEvent(QKeyEvent* event) {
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

void FilteredCellEdit::InsertFiltered(const QString& text) {
    QString kept = KeptCharacters(kind_, text);
    // The decimal box's rule for "-": one the value holds stays, one the edit
    // brings only in front.
    if (kind_ == ValueKind::Decimal)
        kept = KeptMinusSigns(*this, kept);
    if (kept.isEmpty())
        return;
    insert(kept);
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    const RecordField& field = FieldInfo(WeaponGridModel::FieldOfColumn(index.column()));
    if (field.kind == ValueKind::FireType) {
        auto* list = new QComboBox(parent);
        for (const FireTypeChoice& choice : FireTypeChoices)
            list->addItem(FromBytes(choice.keyword));
        list->setToolTip(QStringLiteral("Fire type"));
        return list;
    }
    if (IsTypedIntoCell(field.kind))
        return new FilteredCellEdit(field.kind, parent);
    // An identifier is taken or refused by the rule of Rename, once it is
    // entered; any text can be typed.
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(NoTextLimit);
    edit->setFrame(false);
    return edit;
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
    if (identifier && nextIdentifier_)
        edit->setText(*std::exchange(nextIdentifier_, std::nullopt));
    else
        edit->setText(text);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor))
        model->setData(index, list->currentIndex(), Qt::EditRole);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}
