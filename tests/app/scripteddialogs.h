#pragma once

// Answers the window's boxes and dialogs from a script and records every one
// that was shown, so tests can check texts and order.

#include "kit/modaldialogs.h"

#include <deque>
#include <gtest/gtest.h>
#include <optional>

struct ShownMessage {
    MessageKind kind;
    QString title;
    QString text;
};

struct ShownTextInput {
    QString title;
    QString prompt;
    QString initialText;
};

class ScriptedDialogs : public ModalDialogs {
public:
    // Answers for questions, in order; boxes with only OK need none.
    std::deque<MessageAnswer> answers;
    // Texts for the input dialog; nothing means Cancel.
    std::deque<std::optional<QString>> texts;
    // Paths for the open and save dialogs; nothing means Cancel.
    std::deque<std::optional<QString>> openPaths;
    std::deque<std::optional<QString>> savePaths;

    // When set, the message boxes and the text dialog are shown by it, and
    // the user answers them; they are recorded all the same.
    ModalDialogs* shown = nullptr;

    std::vector<ShownMessage> messages;
    std::vector<ShownTextInput> textInputs;
    std::vector<FileDialogSettings> openDialogs;
    std::vector<FileDialogSettings> saveDialogs;

    MessageAnswer ShowMessage(MessageKind kind, const QString& title,
                              const QString& text) override {
        messages.push_back({kind, title, text});
        if (shown)
            return shown->ShowMessage(kind, title, text);
        if (kind == MessageKind::Error || kind == MessageKind::Information)
            return MessageAnswer::Ok;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return MessageAnswer::Cancel;
        }
        return Take(answers);
    }

    std::optional<QString> AskText(const QString& title, const QString& prompt,
                                   const QString& initialText) override {
        textInputs.push_back({title, prompt, initialText});
        if (shown)
            return shown->AskText(title, prompt, initialText);
        return TakeOrCancel(texts, "text input");
    }

    std::optional<QString> AskOpenPath(QWidget*, const FileDialogSettings& settings) override {
        openDialogs.push_back(settings);
        return TakeOrCancel(openPaths, "open dialog");
    }

    std::optional<QString> AskSavePath(QWidget*, const FileDialogSettings& settings) override {
        saveDialogs.push_back(settings);
        return TakeOrCancel(savePaths, "save dialog");
    }

    // The texts of every box shown so far, in order.
    std::vector<QString> MessageTexts() const {
        std::vector<QString> texts;
        for (const ShownMessage& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    bool AllAnswersUsed() const {
        return answers.empty() && texts.empty() && openPaths.empty() && savePaths.empty();
    }

private:
    template <typename T> static T Take(std::deque<T>& queue) {
        T value = queue.front();
        queue.pop_front();
        return value;
    }

    static std::optional<QString> TakeOrCancel(std::deque<std::optional<QString>>& queue,
                                               const char* what) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        return Take(queue);
    }
};
