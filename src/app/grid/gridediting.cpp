// Editing in the grid of all weapons: a cell, many number cells at once, the
// spreadsheet clipboard, undo and redo. Every edit goes to the document, after
// a value still typed in the main window, as one step of its history, and is
// taken whole or refused whole.

#include "grid/cellediting.h"
#include "grid/weapongrid.h"
#include "grid/weapongridmodel.h"
#include "grid/weapongridorder.h"
#include "kit/bytetext.h"
#include "kit/identifiermessages.h"
#include "numbercommands.h"
#include "tabseparated.h"
#include "tokenizer.h"
#include "valuerules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <map>

using namespace weapondata;

namespace {

constexpr qsizetype CellsListed = 10;

// Selections of fewer cells stay while an edit is made.
constexpr std::size_t CellsSetAside = 1000;

// The first lines, each after a line break, and how many more there are.
QString FirstLines(const QStringList& lines) {
    QString text;
    for (qsizetype i = 0; i < lines.size() && i < CellsListed; ++i)
        text += QLatin1Char('\n') + lines[i];
    if (lines.size() > CellsListed)
        text += QStringLiteral("\nand %1 more").arg(lines.size() - CellsListed);
    return text;
}

// A pasted cell's text without the blanks around it.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Why a field cannot take a pasted text; empty when it can. Identifiers are
// judged by the document, with the in-use check.
QString PasteRefusal(const RecordField& field, std::string_view text) {
    if (field.kind == ValueKind::Identifier || IsWellFormedValue(field.kind, text))
        return QString();
    switch (field.kind) {
    case ValueKind::FireType:
        return FromBytes(field.name) + QStringLiteral(" '") + FromBytes(text) +
               QStringLiteral("' is not one of MELEE, INSTANT_HIT, PROJECTILE, AREA_EFFECT");
    case ValueKind::Flags:
        return FromBytes(field.name) + QStringLiteral(" '") + FromBytes(text) +
               QStringLiteral("' is not a number the editor reads as flags");
    default:
        return FromBytes(NotWellFormedMessage(field, text));
    }
}

QString IdentifierRefusalOf(const std::string& typed, EditOutcome outcome) {
    const std::string stored = WeaponDocument::StoredIdentifier(typed);
    if (outcome == EditOutcome::IdentifierInUse)
        return IdentifierInUse(stored);
    return IdentifierRefusal(
        QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size())));
}

} // namespace

int WeaponGrid::LineOf(const ViewCell& cell) const {
    return order_->mapToSource(order_->index(cell.row, cell.column)).row();
}

QString WeaponGrid::CellName(int line, Field field) const {
    return FromBytes(TokenView(document_.WeaponLines()[line], Identifier)) + QStringLiteral(", ") +
           FromBytes(FieldInfo(field).name);
}

std::vector<WeaponGrid::ViewCell> WeaponGrid::SelectedCells() const {
    std::vector<ViewCell> cells;
    for (const QItemSelectionRange& range : identifiers_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column)
                cells.push_back({row, column});
        }
    }
    if (cells.empty()) {
        if (const QModelIndex current = identifiers_->currentIndex(); current.isValid())
            cells.push_back({current.row(), current.column()});
    }
    // Ranges chosen one by one may overlap.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

// One cell --------------------------------------------------------------------------

void WeaponGrid::CommitCell(int line, Field field, const FieldValue& value) {
    Guarded([&] {
        // The main window's typing goes first; this cell's is being written.
        committing_ = true;
        const bool written = editor_.WriteTyping();
        committing_ = false;
        if (!written)
            return;
        const EditOutcome outcome = document_.SetField(line, field, value);
        if (outcome != EditOutcome::InvalidIdentifier && outcome != EditOutcome::IdentifierInUse)
            return;
        // The editor is closing now; the refusal is told once it is gone.
        const std::string typed = std::get<std::string>(value);
        QTimer::singleShot(
            0, this, [this, line, typed, outcome] { AskIdentifierAgain(line, typed, outcome); });
    });
}

// As Rename does: the message, then the cell is edited again with the refused
// text, to be corrected; Escape keeps the identifier as it was.
void WeaponGrid::AskIdentifierAgain(int line, const std::string& typed, EditOutcome outcome) {
    Error(IdentifierRefusalOf(typed, outcome));
    if (line >= model_->rowCount())
        return;
    const QModelIndex cell = order_->mapFromSource(model_->index(line, 0));
    if (!cell.isValid())
        return;
    activateWindow();
    identifiers_->setFocus(Qt::OtherFocusReason);
    identifiers_->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    identifierDelegate_->StartNextIdentifierWith(
        QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())));
    identifiers_->edit(cell);
}

// Many number cells -------------------------------------------------------------------

void WeaponGrid::RunNumberCommand(NumberCommand command) {
    if (!CellsHaveFocus())
        return;
    Guarded([&] {
        static const std::map<NumberCommand, std::pair<QString, QString>> texts{
            {NumberCommand::SetTo, {QStringLiteral("Set to"), QStringLiteral("Value for %1:")}},
            {NumberCommand::ScaleBy,
             {QStringLiteral("Scale by"), QStringLiteral("Factor for %1 (1.2 is 20 % more):")}},
            {NumberCommand::Add,
             {QStringLiteral("Add"), QStringLiteral("Amount to add to %1 (below 0 to subtract):")}},
        };
        // Named, not bound, so that the lambda below can take the title.
        const QString& title = texts.at(command).first;
        const QString& prompt = texts.at(command).second;
        const std::vector<ViewCell> cells = SelectedCells();
        if (cells.empty())
            return;
        const auto failed = [&](const QStringList& refusals) {
            Error(title +
                  QStringLiteral(" changed nothing: %1 of the %2 selected cells cannot "
                                 "take it.\n")
                      .arg(refusals.size())
                      .arg(cells.size()) +
                  FirstLines(refusals));
        };
        std::vector<std::pair<int, Field>> targets;
        targets.reserve(cells.size());
        QStringList refusals;
        for (const ViewCell& cell : cells) {
            const int line = LineOf(cell);
            const Field field = WeaponGridModel::FieldOfColumn(cell.column);
            targets.emplace_back(line, field);
            if (!IsNumberField(FieldInfo(field)))
                refusals << CellName(line, field) + QStringLiteral(": ") +
                                FromBytes(NotANumberRefusal(model_->CellText(line, cell.column)));
        }
        if (!refusals.isEmpty()) {
            failed(refusals);
            return;
        }

        const QString cellWords = cells.size() == 1
                                      ? QStringLiteral("the selected cell")
                                      : QStringLiteral("the %1 selected cells").arg(cells.size());
        QString refused;
        std::string operand;
        ExactNumber number;
        // Whatever the answer, the keys go on in the cells the command was
        // for, not wherever a dialog left the focus.
        struct BackToCells {
            WeaponGrid& grid;
            ~BackToCells() {
                grid.activateWindow();
                grid.FocusCurrentCell();
            }
        } backToCells{*this};
        for (;;) {
            const std::optional<QString> typed =
                editor_.Dialogs().AskText(title, prompt.arg(cellWords), refused);
            if (!typed)
                return;
            operand = ToBytes(typed->trimmed());
            if (command == NumberCommand::SetTo)
                break;
            if (const std::optional<ExactNumber> parsed = ParseExactNumber(operand)) {
                number = *parsed;
                break;
            }
            Error(QLatin1Char('\'') + *typed +
                  QStringLiteral("' is not a number. A number has digits, at most one \".\" and "
                                 "a \"-\" in front."));
            refused = *typed;
        }

        std::vector<FieldAssignment> assignments;
        assignments.reserve(targets.size());
        for (const auto& [line, field] : targets) {
            const std::string_view text = TokenView(document_.WeaponLines()[line], field);
            const NumberResult result =
                command == NumberCommand::SetTo     ? SetNumber(FieldInfo(field), text, operand)
                : command == NumberCommand::ScaleBy ? ScaleNumber(FieldInfo(field), text, number)
                                                    : AddNumber(FieldInfo(field), text, number);
            if (!result.refusal.empty())
                refusals << CellName(line, field) + QStringLiteral(": ") +
                                FromBytes(result.refusal);
            else if (result.text != text)
                assignments.push_back({line, field, result.text});
        }
        if (!refusals.isEmpty()) {
            failed(refusals);
            return;
        }
        WithSelectionAside([&] { document_.SetFields(assignments); }, true);
    });
}

// The clipboard ------------------------------------------------------------------------

void WeaponGrid::CopyCells() {
    if (!CellsHaveFocus())
        return;
    Guarded([&] {
        const std::vector<ViewCell> cells = SelectedCells();
        if (cells.empty())
            return;
        // The block around the selection; cells in it that are not selected
        // stay empty.
        int top = cells.front().row, bottom = top, left = cells.front().column, right = left;
        for (const ViewCell& cell : cells) {
            bottom = std::max(bottom, cell.row);
            left = std::min(left, cell.column);
            right = std::max(right, cell.column);
        }
        CellRows rows(static_cast<std::size_t>(bottom - top + 1),
                      std::vector<std::string>(static_cast<std::size_t>(right - left + 1)));
        for (const ViewCell& cell : cells) {
            rows[static_cast<std::size_t>(cell.row - top)]
                [static_cast<std::size_t>(cell.column - left)] =
                    std::string(model_->CellText(LineOf(cell), cell.column));
        }
        QGuiApplication::clipboard()->setText(FromBytes(TabSeparatedText(rows)));
    });
}

void WeaponGrid::PasteCells() {
    if (!CellsHaveFocus())
        return;
    Guarded([&] {
        // Characters beyond Latin-1 come as "?", which no field takes.
        const CellRows rows = ParseTabSeparated(ToBytes(QGuiApplication::clipboard()->text()));
        const QModelIndex current = identifiers_->currentIndex();
        if (rows.empty() || !current.isValid())
            return;
        // Where each pasted text goes: one text into every selected cell, or
        // the block from the current cell on.
        std::vector<std::pair<ViewCell, std::string>> targets;
        const std::vector<ViewCell> selected = SelectedCells();
        if (rows.size() == 1 && rows.front().size() == 1 && selected.size() > 1) {
            for (const ViewCell& cell : selected)
                targets.emplace_back(cell, rows.front().front());
        } else {
            const int height = static_cast<int>(rows.size());
            const int width = static_cast<int>(rows.front().size());
            const int roomDown = order_->rowCount() - current.row();
            const int roomRight = RecordFieldCount - current.column();
            if (height > roomDown || width > roomRight) {
                Error(QStringLiteral("Nothing was pasted: the text has %1 rows of %2 cells, and "
                                     "from %3 there is room for %4 rows of %5 cells.")
                          .arg(height)
                          .arg(width)
                          .arg(CellName(LineOf({current.row(), current.column()}),
                                        WeaponGridModel::FieldOfColumn(current.column())))
                          .arg(roomDown)
                          .arg(roomRight));
                return;
            }
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column)
                    targets.emplace_back(
                        ViewCell{current.row() + row, current.column() + column},
                        rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
            }
        }
        std::vector<FieldAssignment> assignments;
        std::vector<QString> names; // of the cell of each assignment
        for (const auto& [cell, pasted] : targets) {
            const std::string_view text = Trimmed(pasted);
            // An empty cell leaves the field as it is, as an emptied box does.
            if (text.empty())
                continue;
            const int line = LineOf(cell);
            const Field field = WeaponGridModel::FieldOfColumn(cell.column);
            if (const QString refusal = PasteRefusal(FieldInfo(field), text); !refusal.isEmpty()) {
                Error(QStringLiteral("Nothing was pasted: ") + CellName(line, field) +
                      QStringLiteral(": ") + refusal);
                return;
            }
            assignments.push_back({line, field, std::string(text)});
            names.push_back(CellName(line, field));
        }
        std::size_t refusedAt = 0;
        EditOutcome outcome = EditOutcome::Unchanged;
        WithSelectionAside([&] { outcome = document_.SetFields(assignments, &refusedAt); }, true);
        if (outcome == EditOutcome::InvalidIdentifier || outcome == EditOutcome::IdentifierInUse)
            Error(
                QStringLiteral("Nothing was pasted: ") + names[refusedAt] + QStringLiteral(":\n") +
                IdentifierRefusalOf(std::get<std::string>(assignments[refusedAt].value), outcome));
    });
}

// Large selections ------------------------------------------------------------------------

void WeaponGrid::WithSelectionAside(const std::function<void()>& edit, bool again) {
    QItemSelectionModel& selection = *identifiers_->selectionModel();
    const std::vector<ViewCell> selected = SelectedCells();
    if (selected.size() < CellsSetAside) {
        edit();
        return;
    }
    // The cells by line and column, which an edit does not move.
    std::vector<std::pair<int, int>> cells;
    cells.reserve(selected.size());
    for (const ViewCell& cell : selected)
        cells.emplace_back(LineOf(cell), cell.column);
    selection.clearSelection();
    edit();
    if (!again)
        return;
    // Where the cells are now, column by column, as runs of rows.
    std::vector<std::pair<int, int>> shown; // column, row
    shown.reserve(cells.size());
    for (const auto& [line, column] : cells) {
        if (line >= model_->rowCount())
            continue;
        const QModelIndex cell = order_->mapFromSource(model_->index(line, column));
        if (cell.isValid())
            shown.emplace_back(column, cell.row());
    }
    std::sort(shown.begin(), shown.end());
    QItemSelection ranges;
    for (std::size_t first = 0; first < shown.size();) {
        std::size_t last = first;
        while (last + 1 < shown.size() && shown[last + 1].first == shown[first].first &&
               shown[last + 1].second == shown[last].second + 1)
            ++last;
        ranges.append(QItemSelectionRange(order_->index(shown[first].second, shown[first].first),
                                          order_->index(shown[last].second, shown[last].first)));
        first = last + 1;
    }
    selection.select(ranges, QItemSelectionModel::Select);
}
