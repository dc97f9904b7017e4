// The message routines, the real boxes behind them, and the box for failures
// that no command handles.

#include "fileerrors.h"
#include "integerconversion.h"
#include "kit/bytetext.h"
#include "kit/failuretext.h"
#include "kit/qtmodaldialogs.h"
#include "windowtest.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#if defined(__unix__)
#include <sys/stat.h>
#endif

namespace {

// Scripted dialogs record each message and hand out the queued answers in order. Confirm turns
// Yes, No and Cancel into 1, 0 and 2, and the three confirms receive the three answers in turn, so
// Error and Info take none of them. That leaves five recorded messages: two plain ones and three
// questions.
TEST(MessageRoutines, UseTheirTitlesKindsAndAnswers) {
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* dialogs = scripted.get();
    // The editor takes ownership of the dialogs, so the raw pointer taken before the move is the
    // only way to read what they recorded.
    Editor editor(std::move(scripted));
    TfmMain& window = editor.MainWindow();
    dialogs->answers = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    window.Error("e");
    window.Info("i");
    EXPECT_EQ(window.Confirm("c1"), 1);
    EXPECT_EQ(window.Confirm("c2"), 0);
    EXPECT_EQ(window.Confirm("c3"), 2);
    // ASSERT rather than EXPECT, so that the index checks below never read past the end of the
    // list.
    ASSERT_EQ(dialogs->messages.size(), 5u);
    EXPECT_EQ(dialogs->messages[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs->messages[0].title, "Error");
    EXPECT_EQ(dialogs->messages[1].kind, MessageKind::Information);
    EXPECT_EQ(dialogs->messages[1].title, "Information");
    // Entries 2 to 4 are the three confirms, in the order they were asked.
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(dialogs->messages[i].kind, MessageKind::Question);
        EXPECT_EQ(dialogs->messages[i].title, "Confirm");
    }
}

// Drives the real boxes: once the modal box is up, the action answers it.
class RealBoxes : public testing::Test {
protected:
    // The editor owns real Qt boxes here, and the main window is shown before any box is opened
    // over it.
    RealBoxes()
        : editor(std::make_unique<QtModalDialogs>())
        , window(editor.MainWindow()) {
        window.show();
    }

    // QTimer::singleShot(0) runs the action on the first turn of an event loop. That turn comes
    // inside the modal box's own loop, so WhenShown must be called before the call that opens the
    // box. The watchdog uses the box as its context object, so it is dropped if the box is
    // destroyed first. If the box is still there after five seconds, the test fails and the box is
    // closed instead of blocking forever.
    void WhenShown(std::function<void(QWidget*)> action) {
        // The action is captured by value, because WhenShown returns long before the timer fires.
        QTimer::singleShot(0, [action] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                ADD_FAILURE() << "no modal box";
                return;
            }
            action(box);
            // A box that the action did not answer must not hang the test.
            QTimer::singleShot(5000, box, [box] {
                ADD_FAILURE() << "the box was not answered";
                box->close();
            });
        });
    }

    // Answers the box with one key click. The int is cast back to Qt::Key for QTest.
    void WhenShownPress(int key) {
        WhenShown([key](QWidget* box) { QTest::keyClick(box, static_cast<Qt::Key>(key)); });
    }

    // The editor is declared before window, so it is built first and window can bind to its main
    // window in the initializer list.
    Editor editor;
    TfmMain& window;
};

// Each answer is paired by index with the value Confirm must return. Y and N pick their buttons,
// and Enter picks Yes as the default button. Escape, the Cancel button and the close box all give
// Cancel.
TEST_F(RealBoxes, ConfirmAnswersByKeyButtonAndCloseBox) {
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> answers{
        {"Y",
         [](QWidget* box) {
             QTest::keyClick(box, Qt::Key_Y);
         }},
        {"N",
         [](QWidget* box) {
             QTest::keyClick(box, Qt::Key_N);
         }},
        {"Enter",
         [](QWidget* box) {
             QTest::keyClick(box, Qt::Key_Return);
         }},
        {"Escape",
         [](QWidget* box) {
             QTest::keyClick(box, Qt::Key_Escape);
         }},
        {"Cancel",
         [](QWidget* box) {
             // The Cancel button is found by its caption, since it has no mnemonic key.
             for (QPushButton* button : box->findChildren<QPushButton*>()) {
                 if (button->text() == "Cancel")
                     QTest::mouseClick(button, Qt::LeftButton);
             }
         }},
        {"CloseBox",
         [](QWidget* box) {
             box->close();
         }},
    };
    // Y gives 1, N gives 0 and Enter gives 1. Escape, Cancel and CloseBox each give 2.
    const std::vector<int> expected{1, 0, 1, 2, 2, 2};
    // Each round queues its answer before Confirm opens the box it answers.
    for (std::size_t i = 0; i < answers.size(); ++i) {
        WhenShown(answers[i].second);
        EXPECT_EQ(window.Confirm("Save?"), expected[i]) << answers[i].first;
    }
}

TEST_F(RealBoxes, ConfirmShowsYesNoCancelWithYesAsDefault) {
    WhenShown([](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Confirm");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->text(), "Delete \"AK47\"\nfor good");
        QStringList captions;
        for (QAbstractButton* button : box->buttons())
            captions << button->text();
        // Sorting makes the comparison independent of the order in which the box lays out its
        // buttons.
        captions.sort();
        // The ampersands are the Y and N mnemonics that the key test above relies on.
        EXPECT_EQ(captions, (QStringList{"&No", "&Yes", "Cancel"}));
        EXPECT_EQ(box->defaultButton()->text(), "&Yes");
        EXPECT_EQ(box->escapeButton()->text(), "Cancel");
        // Closing the box counts as Cancel, hence the 2 below.
        box->close();
    });
    // The quotes and the line break must reach the box text unchanged.
    EXPECT_EQ(window.Confirm("Delete \"AK47\"\nfor good"), 2);
}

TEST_F(RealBoxes, ErrorAndInfoHaveTheirIconAndOk) {
    // Each row opens one kind of box and gives the title and icon it must have.
    const std::vector<std::tuple<std::function<void()>, QString, QMessageBox::Icon>> table{
        {[&] { window.Error("bad"); }, "Error", QMessageBox::Critical},
        {[&] { window.Info("good"); }, "Information", QMessageBox::Information},
    };
    for (const auto& [show, title, icon] : table) {
        // The structured bindings are copied into the closure by init-capture, so the check has
        // its own title and icon when it runs inside the box's loop.
        WhenShown([title = title, icon = icon](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), title);
            EXPECT_EQ(box->icon(), icon);
            EXPECT_EQ(box->buttons().size(), 1);
            // With only an OK button, Escape is enough to close the box.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // show() blocks until the queued check has answered the box.
        show();
    }
}

TEST_F(RealBoxes, TextInputReturnsTheTextOnlyOnOk) {
    // The dialogs are called directly here, without going through the window.
    QtModalDialogs dialogs;
    WhenShown([](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Add Weapon");
        EXPECT_EQ(dialog->labelText(), "Input New Weapons's Identifier:");
        auto* edit = dialog->findChild<QLineEdit*>();
        // An empty initial text is passed in, so the field must start empty.
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_EQ(edit->maxLength(), NoTextLimit);
        // The blanks around the text are part of the answer: the typed text is returned without
        // trimming.
        QTest::keyClicks(edit, " ak 47 ");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.AskText("Add Weapon", "Input New Weapons's Identifier:", QString()),
              std::optional<QString>(" ak 47 "));
    // Text typed before Escape is thrown away, and the answer is no text at all.
    WhenShown([](QWidget* widget) {
        QTest::keyClicks(widget->findChild<QLineEdit*>(), "x");
        QTest::keyClick(widget, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.AskText("Add Weapon", "?", QString()), std::nullopt);
}

TEST_F(RealBoxes, AYesNoQuestionAnswersNoOnEscapeAndTheCloseBox) {
    QtModalDialogs dialogs;
    // A Yes/No question has only two buttons. Enter picks Yes, and Escape and the close box both
    // count as No.
    const std::vector<std::pair<std::function<void(QWidget*)>, MessageAnswer>> table{
        {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }, MessageAnswer::Yes},
        {[](QWidget* box) { QTest::keyClick(box, Qt::Key_N); }, MessageAnswer::No},
        {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }, MessageAnswer::No},
        {[](QWidget* box) { box->close(); }, MessageAnswer::No},
    };
    for (const auto& [answer, expected] : table) {
        // Capturing the table's function by reference holds up because ShowMessage runs the check
        // before this iteration ends.
        WhenShown([&answer = answer](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->buttons().size(), 2);
            answer(box);
        });
        EXPECT_EQ(dialogs.ShowMessage(MessageKind::YesNoQuestion, "Confirm", "Save over it?"),
                  expected);
    }
}

// A question whose Yes would lose something: Enter answers No.
TEST_F(RealBoxes, ACautiousQuestionAnswersNoOnEnter) {
    // Unlike the plain Yes/No question, Enter here picks No. Only the explicit Y key gives Yes.
    QtModalDialogs dialogs;
    const std::vector<std::pair<std::function<void(QWidget*)>, MessageAnswer>> table{
        {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }, MessageAnswer::No},
        {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Y); }, MessageAnswer::Yes},
        {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }, MessageAnswer::No},
    };
    for (const auto& [answer, expected] : table) {
        WhenShown([&answer = answer](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->buttons().size(), 2);
            answer(box);
        });
        EXPECT_EQ(dialogs.ShowMessage(MessageKind::CautiousQuestion, "Confirm", "Save over it?"),
                  expected);
    }
}

// Choosing another existing file in the save dialog asks before replacing it.
TEST_F(RealBoxes, TheSaveDialogAsksBeforeReplacingAFile) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("other.dat"), "another table");
    QtModalDialogs dialogs;
    const FileDialogSettings settings{"Weapons Statistics File (*.dat)", QString(), "DAT"};
    // The first round refuses to replace the existing file and the second agrees.
    for (const bool replace : {false, true}) {
        bool asked = false;
        // The dialog is pointed at the folder holding other.dat, and then the name is typed and
        // confirmed. The inner timer is queued first, so it runs inside the replace question's
        // modal loop that Return opens.
        WhenShown([&](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QString::fromStdString(dir.Path().string()));
            // If no question box is active at this point, asked stays false and the test fails.
            QTimer::singleShot(0, [&, dialog] {
                auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                asked = question != nullptr;
                if (question)
                    QTest::keyClick(question, replace ? Qt::Key_Y : Qt::Key_N);
                // After No the file dialog stays open, so it is rejected on a later turn. That
                // ends AskSavePath with no path.
                if (!replace)
                    QTimer::singleShot(0, dialog, &QDialog::reject);
            });
            // The name field is found by its object name in the widget-based file dialog.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            QTest::keyClicks(name, "other.dat");
            QTest::keyClick(name, Qt::Key_Return);
        });
        const std::optional<QString> path = dialogs.AskSavePath(&window, settings);
        EXPECT_TRUE(asked) << replace;
        // When the user agrees, the full path of the existing file is returned.
        if (replace)
            EXPECT_EQ(path, QString::fromStdString(dir.File("other.dat")));
        else
            EXPECT_EQ(path, std::nullopt);
    }
}

class UnhandledFailures : public WindowTest {};

// The failure escapes the load unhandled. Exactly one error box comes up, titled with the
// application's name, and its text ends in a full stop.
TEST_F(UnhandledFailures, AreShownInTheApplicationBoxWithAFullStop) {
    // A Flags field that is no integer fails the load after the fields were
    // filled; the failure ends up in the application's box.
    LoadFile(Record("AK47", "INSTANT_HIT", "abc") + "\r\n");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs->messages[0].title, "Armorist");
    EXPECT_EQ(dialogs->messages[0].text, "'abc' is not a valid integer value.");
}

// A full stop is added only when the last character sorts after '.'. The name ending in 't' and
// the one ending in '/' both get one. The '-' sorts before '.' and gets none, and a text already
// ending in '.' is left alone, as is a trailing blank. Text ending in a byte above 127 gets the
// stop, whether it came from the conversion text (Latin-1) or the file name (UTF-8).
TEST(FailureBoxText, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
    using weapondata::ConversionError;
    using weapondata::FileOpenError;
    EXPECT_EQ(FailureBoxText(ConversionError("abc")), "'abc' is not a valid integer value.");
    EXPECT_EQ(FailureBoxText(ConversionError("\xE9")),
              QString::fromLatin1("'\xE9' is not a valid integer value."));
    EXPECT_EQ(FailureBoxText(FileOpenError("/tables/weapon.dat")),
              "Cannot open file /tables/weapon.dat.");
    EXPECT_EQ(FailureBoxText(FileOpenError("/tables/weapon-")), "Cannot open file /tables/weapon-");
    EXPECT_EQ(FailureBoxText(FileOpenError("/tables/weapon.")), "Cannot open file /tables/weapon.");
    EXPECT_EQ(FailureBoxText(FileOpenError("/tables/")), "Cannot open file /tables/.");
    EXPECT_EQ(FailureBoxText(FileOpenError("/t/\xC3\xA9")),
              QString::fromUtf8("Cannot open file /t/\xC3\xA9."));
    EXPECT_EQ(FailureBoxText(std::runtime_error("ends in a blank ")), "ends in a blank ");
}

#if defined(__unix__)
// The load of a named pipe fails with the open-file message. The document that was loaded before
// keeps its lines, its file name, its window title and its selection.
TEST_F(UnhandledFailures, AFileThatCannotBeReadLeavesTheDocumentAsItWas) {
    const QString previous = LoadFile(Record("AK47") + "\r\n");
    const std::string pipe = folder.File("pipe.dat");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // The scripted open dialog answers the Load button with the pipe's path.
    dialogs->openPaths.push_back(QString::fromStdString(pipe));
    Click("sbLoad");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "Armorist");
    EXPECT_EQ(dialogs->messages[0].text, QString::fromStdString("Cannot open file " + pipe + "."));
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
    EXPECT_EQ(Document().CurrentFileName(), previous.toStdString());
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - weapon.dat");
    EXPECT_EQ(Selector()->currentText(), "AK47");
}
#endif

} // namespace
