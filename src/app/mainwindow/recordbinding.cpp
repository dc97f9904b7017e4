// The selected weapon and the record controls: the selector, showing the
// chosen weapon in the record panel and writing the panel back.

#include "editor/editor.h"
#include "integerconversion.h"
#include "kit/bytetext.h"
#include "kit/textwidth.h"
#include "mainwindow/fmmain.h"
#include "selectororder.h"
#include "tokenizer.h"
#include "ui_fmmain.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStringListModel>
#include <QStyle>

using namespace weapondata;

void TfmMain::BindRecordControls() {
    panel_.Bind(*this, *ui->cbFireType);
    for (QWidget* control : panel_.Controls())
        control->installEventFilter(this);
}

int TfmMain::SelectedLine() const {
    const int entry = ui->cbWeapon->currentIndex();
    if (entry < 0 || static_cast<std::size_t>(entry) >= selectorLines_.size())
        return -1;
    return selectorLines_[static_cast<std::size_t>(entry)];
}

void TfmMain::SelectLine(int line) {
    if (line < 0 || static_cast<std::size_t>(line) >= selectorEntries_.size())
        ui->cbWeapon->setCurrentIndex(-1);
    else
        ui->cbWeapon->setCurrentIndex(selectorEntries_[static_cast<std::size_t>(line)]);
}

void TfmMain::cbWeaponChange() {
    editor_.Handle([&] {
        const int index = SelectedLine();
        if (index < 0)
            return;
        // The typing for the weapon shown so far goes to that weapon; a text
        // that is no value of its field keeps that weapon shown.
        if (index != panel_.Index() && !editor_.WriteTyping()) {
            SelectLine(panel_.Index());
            return;
        }
        // Let waiting repaints and other window events run first. User input
        // waits: a selection changed in here would be filled with the values
        // of the weapon found above.
        editor_.OutsideHandlers(
            [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        panel_.SetIndex(index);
        // Every other window follows the choice, also when its Flags cannot
        // be shown here and the failure box tells so.
        editor_.Current().Choose(index, currentListener_);
        const std::string line = document_.WeaponLines().Get(index);
        ShowRecord(line);
    });
}

void TfmMain::ShowRecord(const std::string& line) {
    panel_.Show(line);
    // DoFlags fails on a Flags field that is no integer and leaves no box
    // checked; that is how the weapon is then shown.
    DoFlags(GetToken(line, Flags));
    panel_.TakeFlagsAsShown();
}

void TfmMain::DoFlags(const std::string& Flags) {
    panel_.ShowFlagBits(0);
    panel_.ShowFlagBits(static_cast<std::uint32_t>(StrToInt(Flags)));
}

void TfmMain::ForgetBoxHistory(QLineEdit* box) {
    // Setting the text, even the same, empties the history.
    box->setText(box->text());
}

void TfmMain::SaveCurrent() {
    const int index = panel_.Index();
    weapondata::RecordEdit edit = panel_.Edit(document_.WeaponLines());
    if (index >= 0 && index < document_.WeaponLines().Count())
        panel_.KeepRefusedTexts(edit, document_.WeaponLines()[index]);
    const std::optional<std::string> line = document_.PutRecord(edit, index);
    if (!line)
        return;
    // The boxes show what was written: an emptied box its value again, a
    // pasted value without its blanks.
    panel_.ShowFieldTexts(*line);
    panel_.TakeFlagsAsShown();
}

// A value typed into a record control is a change even before the control is
// left: a command that drops or refills the controls writes it back first.
bool TfmMain::CommitPendingEdit() {
    if (document_.DiffersFromRecord(panel_.Edit(document_.WeaponLines()), panel_.Index()))
        SaveCurrent();
    return panel_.RefusedBox() == nullptr;
}

bool TfmMain::WriteTyping(QString& refusal) {
    if (CommitPendingEdit())
        return true;
    refusal = panel_.RefusedBox()->toolTip();
    return false;
}

void TfmMain::ShowRefusedTyping() {
    QLineEdit* box = panel_.RefusedBox();
    if (!box)
        return;
    raise();
    activateWindow();
    EnterControl(box);
}

// The selector's list opens wide enough to show its widest identifier whole,
// also where the style does not widen it by itself: the text with the margins
// of a row, the list's frame and a scroll bar.
void TfmMain::FitSelectorList(const QStringList& entries) {
    QAbstractItemView* list = ui->cbWeapon->view();
    QStyle* style = list->style();
    const int rowMargins =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    list->setMinimumWidth(WidestTextWidth(list->fontMetrics(), entries) + rowMargins +
                          2 * list->frameWidth() +
                          style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
}

void TfmMain::LoadWeapons() {
    // The entries are replaced at once; none is selected afterwards, and an
    // empty selector is disabled.
    const LineList& lines = document_.WeaponLines();
    selectorLines_ = SelectorOrder(lines);
    selectorEntries_.assign(selectorLines_.size(), -1);
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(selectorLines_.size()));
    for (std::size_t entry = 0; entry < selectorLines_.size(); ++entry) {
        selectorEntries_[static_cast<std::size_t>(selectorLines_[entry])] = static_cast<int>(entry);
        entries.append(FromBytes(TokenView(lines[selectorLines_[entry]], Identifier)));
    }
    weaponModel_->setStringList(entries);
    FitSelectorList(entries);
    ui->cbWeapon->setCurrentIndex(-1);
    ui->cbWeapon->setEnabled(ui->cbWeapon->count() > 0);
}
