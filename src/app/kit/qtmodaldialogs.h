/*
 * The four overrides each answer one kind of modal question with a Qt box or dialog that lives
 * only for that call, from message boxes sized by FittingMessageBox to the open and save file
 * dialogs.
 */
#pragma once

// The modal interaction of the window with Qt's own boxes and dialogs.

#include "kit/modaldialogs.h"

class QtModalDialogs : public ModalDialogs {
public:
    MessageAnswer ShowMessage(MessageKind kind, const QString& title, const QString& text) override;
    std::optional<QString> AskText(const QString& title, const QString& prompt,
                                   const QString& initialText) override;
    std::optional<QString> AskOpenPath(QWidget* parent,
                                       const FileDialogSettings& settings) override;
    std::optional<QString> AskSavePath(QWidget* parent,
                                       const FileDialogSettings& settings) override;
};
