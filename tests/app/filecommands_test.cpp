// New, Load, Close, Save, Save As and the questions about unsaved changes.

#include "fileservices.h"
#include "gitrepository.h"
#include "tokenizer.h"
#include "windowtest.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// The system's words for an error, as the window shows them.
QString SystemReason(int error) {
    // std::system_category().message gives the platform's text for an errno value, and
    // fromLocal8Bit decodes it in the locale's encoding. The expected message therefore ends with
    // the same words the window shows for that error.
    return QString::fromLocal8Bit(std::system_category().message(error));
}

// The fixture adds two checks of the states the file commands end in, plus helpers that set up a
// changed document. The dialogs stub answers from the answers, paths and texts queued before each
// click, taken in order.
class FileCommands : public WindowTest {
protected:
    // This is the state after Close or after a refused load at start-up: no lines, no file name,
    // not modified, the bare title, the NoDocumentState buttons and an empty selector.
    void ExpectNoDocument() {
        EXPECT_TRUE(Lines().empty());
        EXPECT_TRUE(Document().CurrentFileName().empty());
        EXPECT_FALSE(Document().Modified());
        EXPECT_EQ(window->windowTitle(), "Armorist v0.9");
        EXPECT_EQ(Enabled(), NoDocumentState);
        EXPECT_EQ(Selector()->count(), 0);
    }

    // This differs from ExpectNoDocument only in the title, which names Untitled.dat, and in the
    // EmptyDocumentState buttons: a document exists but holds no weapon.
    void ExpectUntitledEmpty() {
        EXPECT_TRUE(Lines().empty());
        EXPECT_TRUE(Document().CurrentFileName().empty());
        EXPECT_FALSE(Document().Modified());
        EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - Untitled.dat");
        EXPECT_EQ(Enabled(), EmptyDocumentState);
        EXPECT_EQ(Selector()->count(), 0);
    }

    // A loaded document with one unsaved change.
    QString LoadModified() {
        // The path is returned so a test can read the file back or compare it with the document's
        // file name.
        const QString path = LoadFile(Record("AK47") + "\r\n");
        MakeAChange();
        return path;
    }

    // An untitled document that holds weapon A, added by the user.
    void NewWithAWeapon() {
        Click("sbNew");
        // The text queued before Add is what the add prompt returns, so the new weapon is named A.
        dialogs->texts.push_back("A");
        Click("sbAdd");
        ASSERT_TRUE(Document().Modified());
    }

    // This is the question for a document with a file name. An untitled one is asked "Do you wish
    // to save Untitled.dat?" instead, as the tests below expect.
    QString Question(const char* name) const {
        return QString("Do you wish to save changes to '%1'").arg(name);
    }
};

TEST_F(FileCommands, NewWithoutChangesAsksNothing) {
    Click("sbNew");
    EXPECT_TRUE(dialogs->messages.empty());
    ExpectUntitledEmpty();
}

TEST_F(FileCommands, NewWithChangesAnsweredNoDropsTheDocument) {
    LoadModified();
    dialogs->answers = {MessageAnswer::No};
    Click("sbNew");
    // With No, the question is the only message and nothing is written. The changed document is
    // dropped for an empty untitled one.
    EXPECT_EQ(dialogs->MessageTexts(), std::vector<QString>{Question("weapon.dat")});
    ExpectUntitledEmpty();
}

TEST_F(FileCommands, NewWithChangesAnsweredCancelKeepsEverything) {
    const QString path = LoadModified();
    dialogs->answers = {MessageAnswer::Cancel};
    Click("sbNew");
    // Cancel leaves the lines, the file name, the modified flag and the buttons as they were.
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
    EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(Enabled(), WeaponsState);
}

TEST_F(FileCommands, NewAnsweredYesSavesFirst) {
    const QString path = LoadModified();
    dialogs->answers = {MessageAnswer::Yes};
    Click("sbNew");
    // Yes writes the pending change before New replaces the document. Saved reads the file's bytes
    // back, and WrittenFile builds the bytes expected for those lines.
    EXPECT_EQ(Saved(path), WrittenFile({Record("AK47")}));
    ExpectUntitledEmpty();
}

// The user asked to keep the document: when it could not be saved, it stays.
TEST_F(FileCommands, NewAnsweredYesKeepsTheDocumentWhenTheWriteFails) {
    const QString path = LoadModified();
    std::filesystem::remove(path.toStdString());
    // Replacing the file with a folder of the same name makes the write fail with EISDIR, whose
    // system text ends the error message.
    std::filesystem::create_directory(path.toStdString()); // a folder where the file was
    dialogs->answers = {MessageAnswer::Yes};
    Click("sbNew");
    EXPECT_EQ(dialogs->MessageTexts(),
              (std::vector<QString>{Question("weapon.dat"),
                                    "Unable to save to '" + path +
                                        "'\n\nThis file may be in use or write protected.\n" +
                                        SystemReason(EISDIR)}));
    // New stops after the failed save: the document, its file name, its modified flag and its
    // title stay.
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
    EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - weapon.dat");
    EXPECT_EQ(Enabled(), WeaponsState);
}

TEST_F(FileCommands, NewOnAnUntitledDocumentKeepsItWhenTheSaveDialogIsCancelled) {
    NewWithAWeapon();
    Click("sbMain");
    dialogs->answers = {MessageAnswer::Yes};
    // Yes on an untitled document opens the save dialog. The queued nullopt is that dialog
    // cancelled, which must stop New as Cancel does.
    dialogs->savePaths = {std::nullopt};
    Click("sbNew");
    EXPECT_EQ(dialogs->MessageTexts(), std::vector<QString>{"Do you wish to save Untitled.dat?"});
    EXPECT_EQ(dialogs->saveDialogs.size(), 1u);
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("A")});
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - Untitled.dat");
    EXPECT_EQ(Enabled(), WeaponsState);
    // An empty test folder proves the cancelled save wrote no file anywhere.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              0);
}

TEST_F(FileCommands, LoadShowsTheFirstWeaponInSelectorOrderAndFocusesTheSelector) {
    // The file starts with a comment line and holds its records out of order. The selector sorts
    // names without regard to case (alpha, Beta, zeta) and shows the first of that order rather
    // than the first record line.
    const QString path = LoadFile("# table\r\n" + Record("zeta") + "\r\n" + Record("Beta") +
                                  "\r\n" + Record("alpha", "PROJECTILE") + "\r\n");
    EXPECT_EQ(Entries(), (QStringList{"alpha", "Beta", "zeta"}));
    EXPECT_EQ(Selector()->currentText(), "alpha");
    // alpha's PROJECTILE fire type is shown as index 2 of the fire type list.
    EXPECT_EQ(Widget<QComboBox>("cbFireType")->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Selector());
    EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
    EXPECT_FALSE(Document().Modified());
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - weapon.dat");
    EXPECT_EQ(Enabled(), WeaponsState);
    // The open dialog is asked with the .dat filter, weapon.dat as the proposed name and DAT as
    // the default suffix.
    ASSERT_EQ(dialogs->openDialogs.size(), 1u);
    EXPECT_EQ(dialogs->openDialogs[0].filter, "Weapon Statistics File (*.dat)");
    EXPECT_EQ(dialogs->openDialogs[0].proposedName, "weapon.dat");
    EXPECT_EQ(dialogs->openDialogs[0].defaultSuffix, "DAT");
}

TEST_F(FileCommands, LoadNormalisesTheRecordLines) {
    // A tab or a run of blanks between fields becomes one blank. That rewriting alone does not
    // mark the document modified.
    LoadFile("B\tMELEE  1 2 3 4 5 6 7 8 9 10 11 12 A N 1 2 3 4 5\t\t64\r\n");
    EXPECT_EQ(Lines(),
              std::vector<std::string>{"B MELEE 1 2 3 4 5 6 7 8 9 10 11 12 A N 1 2 3 4 5 64"});
    EXPECT_FALSE(Document().Modified());
}

TEST_F(FileCommands, LoadOfAMissingFileChangesNothing) {
    const QString path = LoadModified();
    dialogs->answers = {MessageAnswer::No};
    // No answers the unsaved-changes question first, so the missing file is found only after that.
    // Its message still leaves the document, its change and its file name as they were.
    dialogs->openPaths.push_back(QString::fromStdString(folder.File("missing.dat")));
    Click("sbLoad");
    EXPECT_EQ(dialogs->MessageTexts(),
              (std::vector<QString>{Question("weapon.dat"), "Config file doesn't exist"}));
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
    EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
    EXPECT_EQ(Enabled(), WeaponsState);
}

// What stands at the path, when it is no file, is named; nothing changes.
TEST_F(FileCommands, LoadOfAFolderOrALoopOfLinksSaysWhatItIs) {
    const QString path = LoadModified();
    std::filesystem::create_directory(folder.File("folder.dat"));
    // The test makes a folder named like a table and a link that points at itself. Opening either
    // one fails, and the message names a different reason for each.
    std::filesystem::create_symlink("loop.dat", folder.File("loop.dat"));
    const std::vector<std::pair<std::string, QString>> table{
        {"folder.dat", "is a folder, not a file"},
        {"loop.dat", "too many levels of symbolic links"},
    };
    for (const auto& [name, reason] : table) {
        const std::string shown = folder.File(name);
        // Each pass queues No and the path again and clears the messages. Activate then brings the
        // main window back for the next Click.
        dialogs->answers = {MessageAnswer::No};
        dialogs->openPaths.push_back(QString::fromStdString(shown));
        dialogs->messages.clear();
        Click("sbLoad");
        EXPECT_EQ(dialogs->MessageTexts(),
                  (std::vector<QString>{Question("weapon.dat"), "Cannot open file " +
                                                                    QString::fromStdString(shown) +
                                                                    ": " + reason + "."}));
        Activate();
    }
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
    EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
}

// The refused file changes nothing: the open table, its unsaved changes and
// its history stay.
TEST_F(FileCommands, LoadOfAnInvalidFileLeavesTheOpenDocumentAsItWas) {
    const QString path = LoadModified();
    const std::vector<std::string> lines = Lines();
    dialogs->answers = {MessageAnswer::No};
    // The trailing blank gives the record an empty last field, which the checker refuses.
    LoadFile(Record("AK47") + " \r\n", "invalid.dat");
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_TRUE(dialogs->messages[1].text.startsWith("Invalid config file.\n\nLine 1: "));
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
    EXPECT_TRUE(Document().Modified());
    // CanUndo shows that the undo history survived the refused load as well as the lines did.
    EXPECT_TRUE(Document().CanUndo());
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - weapon.dat");
    EXPECT_EQ(Enabled(), WeaponsState);
    EXPECT_EQ(Selector()->currentText(), "AK47");
}

TEST_F(FileCommands, LoadOfAnInvalidFileAtStartUpLeavesNoDocument) {
    // With no document open there is no question to ask, so the refusal is the only message and no
    // document opens.
    LoadFile(Record("AK47") + " \r\n", "invalid.dat");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    ExpectNoDocument();
}

TEST_F(FileCommands, LoadAnsweredCancelOrWithTheDialogCancelledChangesNothing) {
    const QString path = LoadModified();
    dialogs->answers = {MessageAnswer::Cancel};
    Click("sbLoad");
    // Cancel on the question stops Load before its dialog, so the only open dialog is the one from
    // LoadModified's own load.
    EXPECT_EQ(dialogs->openDialogs.size(), 1u); // only the first load's
    dialogs->answers = {MessageAnswer::No};
    // nullopt is the open dialog cancelled after No was answered; the document must not be dropped
    // for that.
    dialogs->openPaths = {std::nullopt};
    Click("sbLoad");
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
    EXPECT_TRUE(Document().Modified());
    // Still modified: Close asks again.
    dialogs->answers = {MessageAnswer::Cancel};
    Click("sbClose");
    // There are three questions: one from each Load and one from Close, because the document
    // stayed modified throughout.
    EXPECT_EQ(dialogs->MessageTexts(),
              (std::vector<QString>{Question("weapon.dat"), Question("weapon.dat"),
                                    Question("weapon.dat")}));
    EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
}

TEST_F(FileCommands, LoadOfAFileWithoutWeaponsAfterADocumentWithWeapons) {
    LoadFile(Record("AK47") + "\r\n");
    // A file holding only a comment, a blank line and ENDWEAPONDATA loads as a titled document
    // with no weapons. The selector is emptied and disabled.
    const QString path = LoadFile("# nothing\r\n\r\nENDWEAPONDATA\r\n", "empty.dat");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - empty.dat");
    EXPECT_EQ(Selector()->count(), 0);
    EXPECT_FALSE(Selector()->isEnabled());
    // No button that needs a weapon stays enabled.
    EXPECT_EQ(Enabled(), EmptyDocumentState);
}

TEST_F(FileCommands, LoadOfAFileWithoutWeaponsAtStartUp) {
    // Even an empty file opens a titled document, unlike a refused one, which leaves no document.
    LoadFile("", "empty.dat");
    EXPECT_EQ(Enabled(), EmptyDocumentState);
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - empty.dat");
}

TEST_F(FileCommands, CloseAnsweredYesWithAFailedWriteKeepsTheDocumentOpen) {
    const QString path = LoadModified();
    std::filesystem::remove(path.toStdString());
    // As in the New test, a folder at the path makes the save fail, and Close then keeps the
    // document and its change.
    std::filesystem::create_directory(path.toStdString());
    dialogs->answers = {MessageAnswer::Yes};
    Click("sbClose");
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
    EXPECT_TRUE(Document().Modified());
    EXPECT_EQ(Enabled(), WeaponsState);
}

TEST_F(FileCommands, CloseAnsweredNoPassesToNoDocument) {
    LoadModified();
    dialogs->answers = {MessageAnswer::No};
    Click("sbClose");
    ExpectNoDocument();
}

TEST_F(FileCommands, SaveWritesTheFileEvenWithoutChanges) {
    const QString path = LoadFile(Record("AK47") + "\r\n");
    // Removing the file first shows that Save writes it even when nothing is modified.
    std::filesystem::remove(path.toStdString());
    Click("sbSave");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(Saved(path), WrittenFile({Record("AK47")}));
    EXPECT_FALSE(Document().Modified());
}

TEST_F(FileCommands, SaveOfAnUntitledDocumentOpensTheSaveDialogEachTime) {
    Click("sbNew");
    const std::string first = folder.File("first.dat");
    // The first Save gets first.dat and the second gets a cancelled dialog.
    dialogs->savePaths = {QString::fromStdString(first), std::nullopt};
    Click("sbSave");
    // The chosen file receives the empty table, yet the document stays untitled with its old
    // title, so the next Save asks for a name again.
    EXPECT_EQ(Saved(QString::fromStdString(first)), WrittenFile({}));
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - Untitled.dat");
    EXPECT_TRUE(Document().CurrentFileName().empty());
    Click("sbSave");
    ASSERT_EQ(dialogs->saveDialogs.size(), 2u);
    // The save dialog's filter says "Weapons" where the open dialog's says "Weapon", and no name
    // is proposed.
    EXPECT_EQ(dialogs->saveDialogs[0].filter, "Weapons Statistics File (*.dat)");
    EXPECT_TRUE(dialogs->saveDialogs[0].proposedName.isEmpty());
    EXPECT_EQ(dialogs->saveDialogs[0].defaultSuffix, "DAT");
}

TEST_F(FileCommands, SaveAsWritesACopyAndKeepsTheFileName) {
    const QString path = LoadModified();
    const QString copy = QString::fromStdString(folder.File("copy.dat"));
    // The copy goes over an existing file with other content, which must be replaced.
    WriteFile("copy.dat", "old content");
    dialogs->savePaths = {copy};
    Click("sbSaveAs");
    EXPECT_EQ(Saved(copy), WrittenFile({Record("AK47")}));
    EXPECT_EQ(Document().CurrentFileName(), path.toStdString());
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - weapon.dat");
    // The open file has not received the change: closing still asks.
    EXPECT_TRUE(Document().Modified());
    // The open file is removed and saved again. Save writes the change there, which clears the
    // flag, so closing then asks nothing.
    std::filesystem::remove(path.toStdString());
    Click("sbSave");
    EXPECT_EQ(Saved(path), WrittenFile({Record("AK47")}));
    EXPECT_FALSE(Document().Modified());
    EXPECT_TRUE(CloseBox());
}

// The system's reason stands on a line under the two sentences.
TEST_F(FileCommands, AFailedWriteShowsTwoSentencesAndTheReasonAndLeavesModifiedAsItWas) {
    LoadFile(Record("AK47") + "\r\n");
    ASSERT_FALSE(Document().Modified());
    // The folder "missing" does not exist, so the write fails with ENOENT.
    const QString target = QString::fromStdString(folder.File("missing/copy.dat"));
    dialogs->savePaths = {target};
    Click("sbSaveAs");
    EXPECT_EQ(dialogs->MessageTexts(),
              std::vector<QString>{"Unable to save to '" + target +
                                   "'\n\nThis file may be in use or write protected.\n" +
                                   SystemReason(ENOENT)});
    EXPECT_EQ(dialogs->messages[0].title, "Error");
    // A failed Save As leaves the flag as it was before, here unmodified.
    EXPECT_FALSE(Document().Modified());
    EXPECT_EQ(Lines(), std::vector<std::string>{Record("AK47")});
}

TEST_F(FileCommands, SavingOverAReadOnlyFileLeavesItWritable) {
    const QString path = LoadFile(Record("AK47") + "\r\n");
    // The file is made readable by its owner only. Save still replaces it, and the file written is
    // not read-only.
    std::filesystem::permissions(path.toStdString(), std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    ASSERT_TRUE(weapondata::IsReadOnly(path.toStdString()));
    Click("sbSave");
    EXPECT_FALSE(weapondata::IsReadOnly(path.toStdString()));
    EXPECT_EQ(Saved(path), WrittenFile({Record("AK47")}));
}

// One close of an untitled document: the answers and save paths queued for it, and whether the
// window is expected to close. name becomes the instance's test name.
struct CloseCase {
    const char* name;
    std::vector<MessageAnswer> answers;
    std::vector<std::optional<QString>> savePaths;
    bool closes;
};

class CloseQuery : public FileCommands, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuery, AsksAboutUnsavedChangesOfAnUntitledDocument) {
    NewWithAWeapon();
    dialogs->answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    for (const auto& path : GetParam().savePaths)
        dialogs->savePaths.push_back(path ? QString::fromStdString(folder.File("closed.dat"))
                                          : std::optional<QString>());
    EXPECT_EQ(CloseBox(), GetParam().closes);
    EXPECT_EQ(window->isVisible(), !GetParam().closes);
    // Each case asks exactly once, with the untitled form of the question.
    EXPECT_EQ(dialogs->MessageTexts(), std::vector<QString>{"Do you wish to save Untitled.dat?"});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuery,
    testing::Values(CloseCase{"Cancel", {MessageAnswer::Cancel}, {}, false},
                    CloseCase{"No", {MessageAnswer::No}, {}, true},
                    CloseCase{"YesDialogCancelled", {MessageAnswer::Yes}, {std::nullopt}, false},
                    CloseCase{"YesSaved", {MessageAnswer::Yes}, {QString("x")}, true}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(FileCommands, CloseQueryWithoutChangesAsksNothing) {
    LoadFile(Record("AK47") + "\r\n");
    EXPECT_TRUE(CloseBox());
    EXPECT_TRUE(dialogs->messages.empty());
}

// Closing the window with the focus still in the field.
TEST_F(FileCommands, AValueTypedButNotYetLeftCountsAsAChange) {
    LoadFile(Record("AK47") + "\r\n");
    Click("sbGeneral");
    ClickInto("edReload");
    Type("7"); // the focus stays in the box
    // While the focus stays in the box, the typed 7 has not reached the table.
    ASSERT_FALSE(Document().Modified());
    dialogs->answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(CloseBox());
    EXPECT_EQ(dialogs->MessageTexts(), std::vector<QString>{Question("weapon.dat")});
    // The close commits the box's value before asking, so field 5 of the line now holds 10007 and
    // the document counts as modified.
    EXPECT_EQ(weapondata::GetToken(Lines().front(), 5), "10007");
    EXPECT_TRUE(Document().Modified());
}

// The fire type list shows Melee for LASER and has the focus; Add writes
// back what the user changed, which is nothing.
TEST_F(FileCommands, AFocusedValueEqualToTheLineIsNoChange) {
    LoadFile(Record("AK47", "LASER") + "\r\n");
    Click("sbFiring");
    Press(Qt::Key_Backtab); // from the selector to the page's last control
    ASSERT_EQ(window->focusWidget(), Widget("cbFireType"));
    dialogs->texts = {"NEW"};
    Click("sbAdd");
    // DefaultTail is the rest of the added line after its name. The LASER line is written back
    // unchanged, and no question or message appears.
    EXPECT_EQ(Lines(), (std::vector<std::string>{Record("AK47", "LASER"), "NEW" + DefaultTail}));
    EXPECT_TRUE(dialogs->messages.empty());
}

// Another program wrote the file after it was loaded: saving over it asks,
// and No keeps both that program's file and the unsaved changes.
class ChangedOnDisk : public FileCommands, public testing::WithParamInterface<MessageAnswer> {};

TEST_P(ChangedOnDisk, SavingOverTheFileAsks) {
    const MessageAnswer answer = GetParam();
    {
        const QString path = LoadModified();
        const std::string theirs = Record("THEIRS") + "\r\n";
        // WriteBytes rewrites the file behind the document with a different record, as another
        // program would.
        testsupport::WriteBytes(path.toStdString(), theirs);
        dialogs->answers = {answer};
        Click("sbSave");
        ASSERT_EQ(dialogs->messages.size(), 1u);
        // The question is of the cautious kind, titled Confirm, and it is the only message.
        EXPECT_EQ(dialogs->messages[0].kind, MessageKind::CautiousQuestion);
        EXPECT_EQ(dialogs->messages[0].title, "Confirm");
        EXPECT_EQ(dialogs->messages[0].text, "'weapon.dat' has been changed by another program "
                                             "since it was loaded. Save over it?");
        if (answer == MessageAnswer::No) {
            // With No nothing is written: the file keeps the other program's bytes and the change
            // stays unsaved.
            EXPECT_EQ(Saved(path), theirs);
            EXPECT_TRUE(Document().Modified());
        } else {
            EXPECT_EQ(Saved(path), WrittenFile({Record("AK47")}));
            EXPECT_FALSE(Document().Modified());
            // After Yes, the bytes written become the ones remembered, so a second Save asks
            // nothing and the count stays at one.
            Click("sbSave"); // what was written is what is remembered
            EXPECT_EQ(dialogs->messages.size(), 1u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedOnDisk,
                         testing::Values(MessageAnswer::No, MessageAnswer::Yes),
                         [](const testing::TestParamInfo<MessageAnswer>& info) {
                             // Instances are named Yes and No after the answer given.
                             return std::string(info.param == MessageAnswer::Yes ? "Yes" : "No");
                         });

// The question says when the file now holds more than a table that a save
// would write over: a merge's conflict, or something that does not load.
TEST_F(FileCommands, SavingOverTheFileTellsWhatItNowHolds) {
    // Each row holds bytes another program leaves in the file and the clause the question adds for
    // them. Plain other records add no clause.
    const std::vector<std::pair<std::string, QString>> table{
        {"<<<<<<< ours\r\n" + Record("AK47") + "\r\n||||||| base\r\n=======\r\n" +
             Record("AK47", "MELEE") + "\r\n>>>>>>> theirs\r\n",
         "; it now holds a merge conflict"},
        {"broken line\r\n", "; it does not load as a weapon table now"},
        {Record("THEIRS") + "\r\n", ""},
    };
    for (const auto& [bytes, said] : table) {
        const QString path = LoadModified();
        testsupport::WriteBytes(path.toStdString(), bytes);
        dialogs->messages.clear();
        dialogs->answers = {MessageAnswer::No};
        // Ctrl+S runs Save File just as the button does.
        Press(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(dialogs->messages.size(), 1u) << bytes;
        EXPECT_EQ(dialogs->messages[0].text, "'weapon.dat' has been changed by another program "
                                             "since it was loaded" +
                                                 said + ". Save over it?");
        EXPECT_EQ(Saved(path), bytes);
        EXPECT_TRUE(Document().Modified());
        dialogs->answers = {MessageAnswer::No};
        // No to Close's question drops the document, so the next pass's LoadModified starts from
        // no document.
        Click("sbClose"); // the unsaved changes are not kept
    }
}

TEST_F(FileCommands, AFileRewrittenWithTheSameBytesIsNoChange) {
    const QString path = LoadModified();
    const std::string bytes = Saved(path);
    std::filesystem::remove(path.toStdString());
    // The file is removed and written again with the very bytes it held. Because the content is
    // the same, Save asks nothing and writes the change.
    testsupport::WriteBytes(path.toStdString(), bytes);
    Click("sbSave");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(Saved(path), WrittenFile({Record("AK47")}));
}

// The window's close from the task bar while another program's window is
// active still finds the value typed into the field that had the focus.
TEST_F(FileCommands, ClosingWhileAnotherWindowIsActiveAsksAboutATypedValue) {
    LoadFile(Record("AK47") + "\r\n");
    Click("sbGeneral");
    ClickInto("edReload");
    Type("7");
    // A second top-level widget takes the activation, so the main window loses it while the box
    // still holds the typed value.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(window->isActiveWindow());
    ASSERT_FALSE(Document().Modified()); // going to another window is no exit
    dialogs->answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(CloseBox());
    EXPECT_EQ(dialogs->MessageTexts(), std::vector<QString>{Question("weapon.dat")});
    // The close from outside still commits the typed 7 to field 5.
    EXPECT_EQ(weapondata::GetToken(Lines().front(), 5), "10007");
}

// A box toggled on a weapon whose Flags cannot be read is a change too.
TEST_F(FileCommands, AFlagToggledOnUnreadableFlagsIsAskedAbout) {
    // ZZZ's Flags field holds "abc". Choosing ZZZ shows a failure message, which is cleared so
    // only the close's question is counted.
    LoadFile(Record("AAA") + "\r\n" + Record("ZZZ", "MELEE", "abc") + "\r\n");
    Choose("ZZZ");
    dialogs->messages.clear(); // the failure box of the unreadable Flags
    Click("sbFlags");
    Toggle("cbHEAVY");
    dialogs->answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(CloseBox());
    EXPECT_EQ(dialogs->MessageTexts(), std::vector<QString>{Question("weapon.dat")});
    // Toggling HEAVY on the unreadable flags writes 512 into ZZZ's Flags field, and that counts as
    // a change.
    EXPECT_EQ(Lines()[1], Record("ZZZ", "MELEE", "512"));
}

// Any field the file holds is shown and written back whole.
TEST_F(FileCommands, ALongFieldIsNeitherCutWhenShownNorWhenSaved) {
    // A name of 40000 characters put into field 15 is shown in edAnimation1 without being cut.
    const std::string name(40000, 'A');
    const QString path = LoadFile(weapondata::SetToken(Record("GUN"), 15, name) + "\r\n");
    EXPECT_EQ(Edit("edAnimation1")->text().size(), 40000);
    Click("sbAnimation");
    ClickInto("edAnimation2");
    // Entering and leaving another field on the animation page, then saving, still writes the long
    // field back whole.
    Leave();
    Click("sbMain");
    Click("sbSave");
    EXPECT_EQ(Saved(path), WrittenFile({weapondata::SetToken(Record("GUN"), 15, name)}));
}

// A name the save dialog could only show with a replacement character has
// lost its bytes: nothing is written rather than another file.
TEST_F(FileCommands, SaveAsRefusesANameWhoseBytesTheDialogLost) {
    LoadModified();
    // The returned path holds U+FFFD where the dialog lost bytes of the name; Save As refuses it.
    const QString shown = QString::fromStdString(folder.File("weap")) +
                          QChar::ReplacementCharacter + QStringLiteral(".dat");
    dialogs->savePaths = {shown};
    Click("sbSaveAs");
    // This message has no line with a system reason, unlike the message for a failed write.
    EXPECT_EQ(dialogs->MessageTexts(),
              std::vector<QString>{"Unable to save to '" + shown +
                                   "'\n\nThis file may be in use or write protected."});
    EXPECT_TRUE(Document().Modified());
    // The folder still holds only weapon.dat from LoadModified, so no file was written under
    // another name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A file named from outside the open dialog (the command line, a drop) loads
// exactly as "Load File" does after its dialog. The program entry calls
// LoadFileFrom with the file of its command line; a drop is tested below.
TEST_F(FileCommands, AFileFromOutsideTheDialogLoadsAsLoadFileDoes) {
    const QString valid = WriteFile("weapon.dat", Record("AK47") + "\r\n");
    const QString invalid = WriteFile("invalid.dat", Record("AK47") + " \r\n");
    // With no document open, a missing file gives only the missing-file message, with no question
    // before it.
    window->LoadFileFrom(folder.File("missing.dat"));
    EXPECT_EQ(dialogs->MessageTexts(), std::vector<QString>{"Config file doesn't exist"});
    EXPECT_EQ(Enabled(), NoDocumentState);

    window->LoadFileFrom(valid.toStdString());
    EXPECT_EQ(Selector()->currentText(), "AK47");
    EXPECT_EQ(window->windowTitle(), "Armorist v0.9 - weapon.dat");
    EXPECT_EQ(Enabled(), WeaponsState);

    MakeAChange();
    dialogs->answers = {MessageAnswer::No};
    window->LoadFileFrom(invalid.toStdString());
    // There are three messages: the missing file's, then the question, then the refusal.
    ASSERT_EQ(dialogs->messages.size(), 3u);
    EXPECT_EQ(dialogs->messages[1].text, Question("weapon.dat"));
    EXPECT_TRUE(dialogs->messages[2].text.startsWith("Invalid config file."));
    EXPECT_EQ(Document().CurrentFileName(), valid.toStdString()); // as it was
    EXPECT_TRUE(Document().Modified());
}

// The refusal names the first offending lines in the checker's words.
TEST_F(FileCommands, AnInvalidFileIsRefusedWithTheReasons) {
    std::string text = "# seven bad lines\r\n";
    for (int i = 0; i < 7; ++i)
        text += (i == 0 ? Record("A") + " " : i == 1 ? " " + Record("B") : "X Y") + "\r\n";
    LoadFile(text, "invalid.dat");
    // The first five bad lines are named, each with its reason, and the two left over are counted
    // in "and 2 more".
    EXPECT_EQ(dialogs->MessageTexts(),
              std::vector<QString>{"Invalid config file.\n"
                                   "\n"
                                   "Line 2: record has 23 fields, expected 22 (the line ends with "
                                   "a blank or tab, so the last field is empty)\n"
                                   "Line 3: record has 23 fields, expected 22 (the line starts "
                                   "with a blank or tab, so the identifier (field 1) is empty)\n"
                                   "Line 4: record has 2 fields, expected 22\n"
                                   "Line 5: record has 2 fields, expected 22\n"
                                   "Line 6: record has 2 fields, expected 22\n"
                                   "and 2 more"});
    EXPECT_EQ(dialogs->messages[0].title, "Error");
}

TEST_F(FileCommands, ANulThatHidesLinesIsTheReason) {
    LoadFile(Record("A") + "\r\n" + std::string("\0", 1) + Record("B") + "\r\n", "nul.dat");
    EXPECT_EQ(dialogs->MessageTexts(),
              std::vector<QString>{"Invalid config file.\n\nLine 2: a NUL byte; the lines after "
                                   "it would be lost"});
    // Like any load refused at start-up, this one leaves no document.
    ExpectNoDocument();
}

// git's merge left a conflict block in the table: it opens in Resolve
// Conflicts, where the user takes theirs, opens the table and saves it; the
// merge then commits.
TEST_F(FileCommands, ATableWithAMergeConflictIsResolvedAndTheMergeCompletes) {
    const testsupport::GitRepository repository(folder.Path().string(), ARMORIST_TABLE_PROGRAM);
    repository.Write("weapon.dat", Record("AK47") + "\r\n" + Record("PISTOL") + "\r\n");
    repository.Commit("base");
    // Base holds PISTOL as Record gives it. main makes it MELEE and theirs makes it PROJECTILE, so
    // both sides change the same line.
    repository.Must({"branch", "theirs"});
    repository.Write("weapon.dat", Record("AK47") + "\r\n" + Record("PISTOL", "MELEE") + "\r\n");
    repository.Commit("a knife of a pistol");
    repository.Must({"checkout", "-q", "theirs"});
    repository.Write("weapon.dat",
                     Record("AK47") + "\r\n" + Record("PISTOL", "PROJECTILE") + "\r\n");
    repository.Commit("a pistol that shoots rockets");
    repository.Must({"checkout", "-q", "main"});
    // Status 1 from the merge means it stopped with a conflict left in weapon.dat.
    ASSERT_EQ(repository.Git({"merge", "--no-edit", "theirs"}).status, 1);

    dialogs->openPaths.push_back(QString::fromStdString(repository.File("weapon.dat")));
    Click("sbLoad");
    // No message appears: instead of being refused, the conflicted file opens Resolve Conflicts as
    // the active modal window.
    EXPECT_TRUE(dialogs->messages.empty());
    QWidget* resolve = QApplication::activeModalWidget();
    ASSERT_NE(resolve, nullptr) << "Resolve Conflicts did not open";
    EXPECT_EQ(resolve->windowTitle(), "Resolve Conflicts - weapon.dat");
    // The test presses T and then Ctrl+Return in Resolve Conflicts. The lines that follow show
    // that theirs was taken for PISTOL and that the table opened in the main window.
    QTest::keyClick(resolve->windowHandle(), Qt::Key_T);
    QTest::keyClick(resolve->windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    // processEvents lets Resolve Conflicts close before the main window is activated again.
    QApplication::processEvents();
    Activate();
    EXPECT_EQ(Lines(), (std::vector<std::string>{Record("AK47"), Record("PISTOL", "PROJECTILE")}));
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Saved(QString::fromStdString(repository.File("weapon.dat"))),
              WrittenFile({Record("AK47"), Record("PISTOL", "PROJECTILE")}));
    repository.Must({"add", "weapon.dat"});
    repository.Must({"commit", "-q", "--no-edit"});
    // An empty porcelain status shows the merge commit went through and nothing was left
    // uncommitted.
    EXPECT_EQ(repository.Git({"status", "--porcelain"}).out, "");
}

// Qt's test input has no drag and drop; the window gets the events a drop
// from a file manager brings.
TEST_F(FileCommands, ADroppedFileLoadsAndOtherDropsAreRefused) {
    // The file name holds the byte 0xE9, which is not valid UTF-8 on its own.
    const QString path = WriteFile("weap\xE9.dat", Record("DROPPED") + "\r\n");
    // drag sends the window a drag-enter event and, only if it is accepted, a drop. It returns
    // whether the enter was accepted.
    const auto drag = [&](QMimeData& data) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        return true;
    };
    QMimeData text;
    text.setText("AK47 INSTANT_HIT");
    // Plain text, two URLs at once and a URL that is not local are each refused at drag-enter,
    // without any message.
    EXPECT_FALSE(drag(text));
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    EXPECT_FALSE(drag(two));
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/weapon.dat")});
    EXPECT_FALSE(drag(remote));
    EXPECT_TRUE(dialogs->messages.empty());

    // The name holds a byte that is not UTF-8; the URL carries it encoded.
    QMimeData file;
    // The percent-encoded %E9 carries the raw byte. The document's file name keeps that byte
    // exactly as it stands in the folder.
    file.setUrls({QUrl::fromEncoded("file://" + QByteArray(folder.File("weap%E9.dat").c_str()))});
    EXPECT_TRUE(drag(file));
    EXPECT_EQ(Selector()->currentText(), "DROPPED");
    EXPECT_EQ(Document().CurrentFileName(), folder.File("weap\xE9.dat"));
}

} // namespace
