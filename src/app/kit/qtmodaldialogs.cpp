#include "kit/qtmodaldialogs.h"

#include "kit/bytetext.h"
#include "kit/fittingmessagebox.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Question:
    case MessageKind::YesNoQuestion:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The width at which a window manager shows the title whole: the title in a
// bold face, and room for the window's icon and three buttons.
int TitleBarWidth(const QWidget& window, const QString& title) {
    QFont titleFont = window.font();
    titleFont.setBold(true);
    const int titleBarHeight = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(titleFont).horizontalAdvance(title) + 4 * titleBarHeight;
}

// Each dialog lives for one question and is gone when it is answered.
std::optional<QString> AskPath(QWidget* parent, const FileDialogSettings& settings,
                               QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(settings.filter);
    dialog.setDefaultSuffix(settings.defaultSuffix);
    if (!settings.proposedName.isEmpty())
        dialog.selectFile(settings.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

MessageAnswer QtModalDialogs::ShowMessage(MessageKind kind, const QString& title,
                                          const QString& text) {
    // Without a parent the box is centred on the screen; application-modal so
    // that the window takes no input while it is open.
    FittingMessageBox box(IconOf(kind), title, text);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    if (kind == MessageKind::Error || kind == MessageKind::Information) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    if (kind == MessageKind::Question)
        box.setEscapeButton(box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole));
    else
        box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() == yes)
        return MessageAnswer::Yes;
    if (box.clickedButton() == no)
        return MessageAnswer::No;
    return MessageAnswer::Cancel;
}

std::optional<QString> QtModalDialogs::AskText(const QString& title, const QString& prompt,
                                               const QString& initialText) {
    // Centred on the screen like the message boxes.
    QInputDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        // The dialog's layout sizes it around the edit line, whatever its
        // own minimum says.
        edit->setMinimumWidth(TitleBarWidth(dialog, title));
        edit->setMaxLength(NoTextLimit); // a refused text is shown whole
        edit->setText(initialText);
        edit->selectAll();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtModalDialogs::AskOpenPath(QWidget* parent,
                                                   const FileDialogSettings& settings) {
    return AskPath(parent, settings, QFileDialog::AcceptOpen);
}

std::optional<QString> QtModalDialogs::AskSavePath(QWidget* parent,
                                                   const FileDialogSettings& settings) {
    return AskPath(parent, settings, QFileDialog::AcceptSave);
}
