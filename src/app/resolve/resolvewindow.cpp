/*
 * Lets the user settle each merge conflict in a weapon table, one row per conflict, before the
 * table is opened. ForText builds the dialog, whose constructor reads the text into a
 * ConflictedTable, and returns it only when that table reads, has rows and has no other blocks;
 * Build then lays out the list, the value box and the buttons. Keys reach RunOwn through the
 * editor's commands, and Enter in the value box reaches DecideTyped. Each decision is recorded in
 * table_, written into the row's Decision column, and moves the current row on. Open Table is
 * enabled, and accepts, only once every row is decided.
 */
#include "resolve/resolvewindow.h"

#include "editor/editor.h"
#include "kit/bytetext.h"
#include "valuerules.h"
#include "weaponrecord.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

using weaponcompare::Conflict;
using weaponcompare::Decision;

// Follows the order of the header labels set in Build. DecisionColumn is last, so FitColumns
// leaves it to take the rest of the width.
enum Column { WeaponColumn, FieldColumn, OursColumn, BaseColumn, TheirsColumn, DecisionColumn };

// A row's three sides in words: a field's values, or what each side did to a
// weapon that one side removed.
struct SideTexts {
    QString field;
    QString ours;
    QString base;
    QString theirs;
};

// For a removed weapon the field reads "whole weapon", the removing side "removed" and the base
// "as it was". A field conflict with no base value was added by both sides.
SideTexts TextsOf(const Conflict& conflict) {
    switch (conflict.kind) {
    case Conflict::Kind::RemovedByOurs:
        return {QStringLiteral("whole weapon"), QStringLiteral("removed"),
                QStringLiteral("as it was"), QStringLiteral("changed")};
    case Conflict::Kind::RemovedByTheirs:
        return {QStringLiteral("whole weapon"), QStringLiteral("changed"),
                QStringLiteral("as it was"), QStringLiteral("removed")};
    case Conflict::Kind::Field:
        break;
    }
    return {FromBytes(weapondata::FieldInfo(conflict.field).name), FromBytes(conflict.ours),
            conflict.base ? FromBytes(*conflict.base) : QStringLiteral("(added in both)"),
            FromBytes(conflict.theirs)};
}

// An undecided row shows an empty cell, and a typed decision shows the value that was typed.
QString DecisionText(const Decision& decision) {
    switch (decision.side) {
    case Decision::Side::Undecided:
        return QString();
    case Decision::Side::Ours:
        return QStringLiteral("ours");
    case Decision::Side::Base:
        return QStringLiteral("base");
    case Decision::Side::Theirs:
        return QStringLiteral("theirs");
    case Decision::Side::Typed:
        return FromBytes(decision.typed);
    }
    // Reached only for a side outside the enumerators.
    return QString();
}

} // namespace

// Returns nullptr when the text does not read as a conflicted table, has no conflicts, or holds
// other blocks. Build therefore always runs with table_ set and at least one row.
std::unique_ptr<ResolveWindow> ResolveWindow::ForText(Editor& editor, const std::string& path,
                                                      std::string text,
                                                      const weapondata::FileVersion& version,
                                                      const QString& fileName, QWidget* parent) {
    std::unique_ptr<ResolveWindow> window(
        new ResolveWindow(path, std::move(text), version, parent));
    const std::optional<weaponcompare::ConflictedTable>& table = window->table_;
    if (!table || table->Rows().empty() || !table->OtherBlocks().empty())
        return nullptr;
    window->Build(editor, fileName);
    return window;
}

// Each column as wide as its widest text, measured once: the header's own
// fitting measures every row again on each change, which a thousand rows
// make slow.
void ResolveWindow::FitColumns() {
    const QFontMetrics metrics = rows_->fontMetrics();
    // The focus frame's margin plus one, on both sides, plus four pixels. For example, a metric of
    // 2 gives 2*(2+1)+4 = 10.
    const int margin =
        2 * (rows_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows_) + 1) + 4;
    QHeaderView* header = rows_->header();
    const int rowCount = rows_->topLevelItemCount();
    // The last column takes the rest of the width.
    for (int column = 0; column + 1 < rows_->columnCount(); ++column) {
        std::vector<QString> texts;
        texts.reserve(static_cast<std::size_t>(rowCount));
        for (int row = 0; row < rowCount; ++row)
            texts.push_back(rows_->topLevelItem(row)->text(column));
        // In a proportional font a longer text is all but always the wider;
        // the longest few are measured.
        constexpr std::size_t Measured = 64;
        const auto longer = [](const QString& a, const QString& b) {
            return a.size() > b.size();
        };
        // With the longer-first comparison, nth_element puts the 64 longest texts ahead of the
        // rest, and resize drops the others. With 1000 rows only 64 are measured; with 64 or
        // fewer, every row is.
        if (texts.size() > Measured) {
            std::nth_element(texts.begin(), texts.begin() + Measured, texts.end(), longer);
            texts.resize(Measured);
        }
        // Starting from the header's size hint keeps a column at least as wide as its label.
        int width = header->sectionSizeHint(column);
        for (const QString& text : texts)
            width = std::max(width, metrics.horizontalAdvance(text) + margin);
        header->resizeSection(column, width);
    }
}

// table_ is read from the stored text_, so text_ must be initialized before table_.
ResolveWindow::ResolveWindow(const std::string& path, std::string text,
                             const weapondata::FileVersion& version, QWidget* parent)
    : QDialog(parent)
    , path_(path)
    , text_(std::move(text))
    , version_(version)
    , table_(weaponcompare::ConflictedTable::Read(text_)) {}

void ResolveWindow::Build(Editor& editor, const QString& fileName) {
    setObjectName(QStringLiteral("ResolveConflicts"));
    setWindowTitle(QStringLiteral("Resolve Conflicts - ") + fileName);
    // Picks the wording: 1 gives "one merge conflict", 3 gives "3 merge conflicts".
    const int count = static_cast<int>(table_->Rows().size());
    // The keys are read from the command registry, so the instructions name whatever keys the
    // commands currently have.
    auto* about = new QLabel(
        QLatin1Char('\'') + fileName + QStringLiteral("' is a weapon table with ") +
            (count == 1 ? QStringLiteral("one merge conflict")
                        : QString::number(count) + QStringLiteral(" merge conflicts")) +
            QStringLiteral(". Decide each: %1 takes ours, %2 theirs, %3 the base, or type a value "
                           "and press Enter. %4 or %5 takes every conflict from one side. Open "
                           "Table opens the weapon table as decided; it is saved only when you "
                           "save it.")
                .arg(CommandRegistry::KeysText(CommandInfoOf(CommandId::TakeOurs)),
                     CommandRegistry::KeysText(CommandInfoOf(CommandId::TakeTheirs)),
                     CommandRegistry::KeysText(CommandInfoOf(CommandId::TakeBase)),
                     CommandRegistry::KeysText(CommandInfoOf(CommandId::TakeAllOurs)),
                     CommandRegistry::KeysText(CommandInfoOf(CommandId::TakeAllTheirs))),
        this);
    about->setWordWrap(true);

    rows_ = new QTreeWidget(this);
    rows_->setObjectName(QStringLiteral("conflicts"));
    rows_->setRootIsDecorated(false);
    rows_->setUniformRowHeights(true);
    rows_->setHeaderLabels({QStringLiteral("Weapon"), QStringLiteral("Field"),
                            QStringLiteral("Ours"), QStringLiteral("Base"),
                            QStringLiteral("Theirs"), QStringLiteral("Decision")});
    // One item per conflict, in table order, so a row's index is its conflict's index in
    // table_->Rows(). DecideCurrent, DecideTyped and ShowDecision all rely on that.
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    for (const Conflict& conflict : table_->Rows()) {
        const SideTexts texts = TextsOf(conflict);
        items.push_back(new QTreeWidgetItem({FromBytes(conflict.identifier), texts.field,
                                             texts.ours, texts.base, texts.theirs, QString()}));
    }
    rows_->addTopLevelItems(items);
    // Runs after the items are added, so the widths come from their texts; the Decision column is
    // still empty here.
    FitColumns();
    // ForText guarantees at least one row, so item 0 exists.
    rows_->setCurrentItem(rows_->topLevelItem(0));

    auto* valueLabel = new QLabel(QStringLiteral("&Value:"), this);
    value_ = new QLineEdit(this);
    value_->setObjectName(QStringLiteral("value"));
    // The "&" in the label makes Alt+V move the focus to the value box.
    valueLabel->setBuddy(value_);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(valueLabel);
    valueRow->addWidget(value_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    open_ = buttons->addButton(QStringLiteral("Open Table"), QDialogButtonBox::AcceptRole);
    open_->setObjectName(QStringLiteral("openTable"));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    // Enter decides a row by its typed value; only Ctrl+Return opens.
    for (QPushButton* button : {open_, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Open Table goes through OpenTable, which checks AllDecided again.
    connect(open_, &QPushButton::clicked, this, &ResolveWindow::OpenTable);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(rows_, 1);
    layout->addLayout(valueRow);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    // The commands of every window, and O, T and B on the list.
    editor.AddCommands(
        *this, CommandPlace::Resolve, [this](CommandId id) { RunOwn(id); }, rows_);
    connect(value_, &QLineEdit::returnPressed, this, &ResolveWindow::DecideTyped);
    // A refusal message is cleared when the current row changes, so it never stands beside a row
    // it was not about.
    connect(rows_, &QTreeWidget::currentItemChanged, this, [this] { status_->clear(); });

    // Open Table starts disabled unless every row is already decided.
    ShowReady();
    resize(720, 420);
    rows_->setFocus(Qt::OtherFocusReason);
}

// Any other command id does nothing here.
void ResolveWindow::RunOwn(CommandId command) {
    switch (command) {
    case CommandId::TakeOurs:
        DecideCurrent(Decision::Side::Ours);
        break;
    case CommandId::TakeTheirs:
        DecideCurrent(Decision::Side::Theirs);
        break;
    case CommandId::TakeBase:
        DecideCurrent(Decision::Side::Base);
        break;
    case CommandId::TakeAllOurs:
        DecideAll(Decision::Side::Ours);
        break;
    case CommandId::TakeAllTheirs:
        DecideAll(Decision::Side::Theirs);
        break;
    case CommandId::OpenTable:
        OpenTable();
        break;
    default:
        break;
    }
}

// The row is -1 when no item is current. Any refusal from Decide is reported as a weapon that both
// sides added and the base lacks. On success the next row becomes current, unless this was the
// last row.
void ResolveWindow::DecideCurrent(Decision::Side side) {
    const int row = rows_->indexOfTopLevelItem(rows_->currentItem());
    if (row < 0)
        return;
    if (!table_->Decide(static_cast<std::size_t>(row), {side, {}})) {
        status_->setText(QStringLiteral("The base does not have ") +
                         FromBytes(table_->Rows()[static_cast<std::size_t>(row)].identifier) +
                         QStringLiteral("; both sides added it."));
        return;
    }
    ShowDecision(row);
    if (row + 1 < rows_->topLevelItemCount())
        rows_->setCurrentItem(rows_->topLevelItem(row + 1));
    ShowReady();
}

// A refused value gets one of two messages. A whole-weapon conflict cannot take a typed value. A
// field conflict names the value, the field's kind and the field.
void ResolveWindow::DecideTyped() {
    const int row = rows_->indexOfTopLevelItem(rows_->currentItem());
    if (row < 0)
        return;
    const Conflict& conflict = table_->Rows()[static_cast<std::size_t>(row)];
    const std::string typed = ToBytes(value_->text());
    if (!table_->Decide(static_cast<std::size_t>(row), {Decision::Side::Typed, typed})) {
        status_->setText(
            conflict.kind != Conflict::Kind::Field
                ? QStringLiteral("A whole weapon is decided by O, T or B, not by a value.")
                : QLatin1Char('\'') + value_->text() + QStringLiteral("' is not a ") +
                      FromBytes(weapondata::KindWords(weapondata::FieldInfo(conflict.field).kind)) +
                      QStringLiteral(" for ") +
                      FromBytes(weapondata::FieldInfo(conflict.field).name) + QLatin1Char('.'));
        return;
    }
    // On success the box is emptied and the focus goes back to the list, where O, T and B work on
    // the next row.
    value_->clear();
    ShowDecision(row);
    if (row + 1 < rows_->topLevelItemCount())
        rows_->setCurrentItem(rows_->topLevelItem(row + 1));
    rows_->setFocus(Qt::OtherFocusReason);
    ShowReady();
}

void ResolveWindow::DecideAll(Decision::Side side) {
    // Every row's Decision column is refreshed, because the table decides them all at once.
    table_->DecideAll(side);
    for (int row = 0; row < rows_->topLevelItemCount(); ++row)
        ShowDecision(row);
    ShowReady();
}

void ResolveWindow::ShowDecision(int row) {
    rows_->topLevelItem(row)->setText(
        DecisionColumn, DecisionText(table_->DecisionAt(static_cast<std::size_t>(row))));
}

// Called after each decision, so the button follows the table's state.
void ResolveWindow::ShowReady() {
    open_->setEnabled(table_->AllDecided());
}

// Checked again here because the OpenTable command reaches this through RunOwn even while the
// button is disabled.
void ResolveWindow::OpenTable() {
    if (table_->AllDecided())
        accept();
}
