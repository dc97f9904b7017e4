#pragma once

// Every modal interaction of the window goes through this interface: message
// boxes, the text-input dialog and the file dialogs. The window owns one; tests
// put in one that answers from a script.

#include <QString>
#include <optional>

class QWidget;

enum class MessageKind {
    Error,         // error icon, OK
    Information,   // information icon, OK
    Question,      // question icon, Yes / No / Cancel
    YesNoQuestion, // question icon, Yes / No
};

enum class MessageAnswer { Ok, Yes, No, Cancel };

struct FileDialogSettings {
    QString filter;        // e.g. "Weapon Statistics File (*.dat)"
    QString proposedName;  // empty: the name box starts empty
    QString defaultSuffix; // added to a typed name without one
};

class ModalDialogs {
public:
    virtual ~ModalDialogs() = default;

    // Shows a message box and returns the button that closed it. For a
    // question, Escape and the close box answer Cancel; for a Yes/No
    // question, No.
    virtual MessageAnswer ShowMessage(MessageKind kind, const QString& title,
                                      const QString& text) = 0;

    // Asks for one line of text, which starts as the initial text, all of it
    // selected; nothing unless the user confirms with OK.
    virtual std::optional<QString> AskText(const QString& title, const QString& prompt,
                                           const QString& initialText) = 0;

    // Asks for a file to open (a name that does not exist is accepted too).
    virtual std::optional<QString> AskOpenPath(QWidget* parent,
                                               const FileDialogSettings& settings) = 0;

    // Asks for a file to write; choosing an existing file asks before it is
    // replaced.
    virtual std::optional<QString> AskSavePath(QWidget* parent,
                                               const FileDialogSettings& settings) = 0;
};
