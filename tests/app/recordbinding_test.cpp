// Showing the selected weapon in the record controls and writing them back.

#include "tokenizer.h"
#include "windowtest.h"

#include <qpa/qwindowsysteminterface.h>

namespace {

using weapondata::GetToken;
using weapondata::GetTokenCount;

// The order of the names is their bit order in the Flags field, from bit 0 upward. "5" checks bits
// 0 and 2, which are USE_GRAVITY and DISSIPATES, and 0x40 checks bit 6, which is CANAIM. With
// eleven boxes, 2047 checks all of them.
const std::vector<const char*> FlagNames{
    "cbUSE_GRAVITY", "cbSLOWS_DOWN",     "cbDISSIPATES", "cbRAND_SPEED", "cbEXPANDS", "cbEXPLODES",
    "cbCANAIM",      "cbCANAIM_WITHARM", "cb1ST_PERSON", "cbHEAVY",      "cbTHROW"};

// Edit boxes of fields 3 to 21.
const std::vector<std::pair<int, const char*>> FieldBoxes{
    {3, "edRange"},       {4, "edRate"},         {5, "edReload"},        {6, "edAmountOfAmmo"},
    {7, "edDamage"},      {8, "edSpeed"},        {9, "edRadius"},        {10, "edLifeSpan"},
    {11, "edSpread"},     {12, "edFireOffset1"}, {13, "edFireOffset2"},  {14, "edFireOffset3"},
    {15, "edAnimation1"}, {16, "edAnimation2"},  {17, "edAniLoopStart"}, {18, "edAniLoopEnd"},
    {19, "edFireInAni1"}, {20, "edFireInAni2"},  {21, "edModelID"}};

class RecordBinding : public WindowTest {
protected:
    // Checked boxes are listed in FlagNames order, so the expected lists below must use that order
    // too.
    std::vector<std::string> CheckedFlags() const {
        std::vector<std::string> checked;
        for (const char* name : FlagNames) {
            if (Flag(name)->isChecked())
                checked.emplace_back(name);
        }
        return checked;
    }

    // The combo box index of the fire type: 0 to 3 in the cases below.
    int FireTypeShown() const { return Widget<QComboBox>("cbFireType")->currentIndex(); }
};

TEST_F(RecordBinding, ShowsEveryFieldOfTheChosenWeaponExactly) {
    // Odd number forms are shown exactly as written, not reformatted. AREA_EFFECT shows as index
    // 3. 1088 is 1024 plus 64, which is bits 10 and 6: THROW and CANAIM.
    const std::string line = "ODD AREA_EFFECT 1e-3 -1 +20 0x1F 019 .5 -.5 1..2 --3 a b c "
                             "\xC9T\xE9 n-u-l-l 12 14 12 0 171.0 1088";
    LoadFile(line + "\r\n");
    for (const auto& [field, box] : FieldBoxes)
        EXPECT_EQ(Edit(box)->text(), QString::fromLatin1(GetToken(line, field).c_str())) << box;
    EXPECT_EQ(FireTypeShown(), 3);
    EXPECT_EQ(CheckedFlags(), (std::vector<std::string>{"cbCANAIM", "cbTHROW"}));
}

// Entering and leaving a field without typing writes the same bytes back, and it counts as no
// change.
TEST_F(RecordBinding, WriteBackOfAnUntouchedDefaultLineReproducesItByteForByte) {
    LoadFile("AK_47" + DefaultTail + "\r\n");
    Click("sbFiring");
    ClickInto("edRadius");
    Leave();
    EXPECT_EQ(Lines(), std::vector<std::string>{"AK_47" + DefaultTail});
    EXPECT_FALSE(Document().Modified()) << "nothing changed, so no edit";
}

struct FireTypeCase {
    std::string keyword;
    int shown;
};

class FireTypes : public RecordBinding, public testing::WithParamInterface<FireTypeCase> {};

TEST_P(FireTypes, ShowTheirChoice) {
    LoadFile(Record("GUN", GetParam().keyword) + "\r\n");
    EXPECT_EQ(FireTypeShown(), GetParam().shown);
}

// Keywords are matched with case. Lower-case and unknown keywords show index 0, the same as MELEE.
INSTANTIATE_TEST_SUITE_P(Keywords, FireTypes,
                         testing::Values(FireTypeCase{"MELEE", 0}, FireTypeCase{"melee", 0},
                                         FireTypeCase{"LASER", 0}, FireTypeCase{"INSTANT_HIT", 1},
                                         FireTypeCase{"PROJECTILE", 2},
                                         FireTypeCase{"projectile", 0},
                                         FireTypeCase{"AREA_EFFECT", 3}));

struct FlagsCase {
    std::string flags;
    std::vector<std::string> checked;
};

class FlagValues : public RecordBinding, public testing::WithParamInterface<FlagsCase> {};

TEST_P(FlagValues, CheckTheirBits) {
    LoadFile(Record("GUN", "INSTANT_HIT", GetParam().flags) + "\r\n");
    EXPECT_EQ(CheckedFlags(), GetParam().checked);
}

const std::vector<std::string> AllFlags(FlagNames.begin(), FlagNames.end());

// -1 sets every bit. 2048 is bit 11, past the eleven boxes, so nothing is checked. $40 and 0x40
// are both hex. $FFFFF801 has 0x801 in its low twelve bits, bits 0 and 11, so only USE_GRAVITY is
// checked.
INSTANTIATE_TEST_SUITE_P(Values, FlagValues,
                         testing::Values(FlagsCase{"-1", AllFlags}, FlagsCase{"2047", AllFlags},
                                         FlagsCase{"2048", {}}, FlagsCase{"0x40", {"cbCANAIM"}},
                                         FlagsCase{"$40", {"cbCANAIM"}}, FlagsCase{"0", {}},
                                         FlagsCase{"5", {"cbUSE_GRAVITY", "cbDISSIPATES"}},
                                         FlagsCase{"$FFFFF801", {"cbUSE_GRAVITY"}}));

// What the user does to the shown weapon before saving.
enum class Action { Nothing, LeaveAField, ToggleHeavy, ChooseProjectile };

struct WriteBackCase {
    const char* name;
    std::string fireType;
    std::string flags;
    Action action;
    std::string writtenFireType;
    std::string writtenFlags;
};

class WriteBack : public RecordBinding, public testing::WithParamInterface<WriteBackCase> {};

// A weapon is saved as it was read, field for field, unless the user changed
// the field's control. When ZZZ's Flags cannot be read, no box is checked, and
// a toggle writes the boxes as the user set them.
TEST_P(WriteBack, ChangesOnlyWhatTheUserChanged) {
    const WriteBackCase& c = GetParam();
    // AAA sorts first and is shown after loading, so ZZZ has to be chosen before acting on it.
    const QString path = LoadFile(Record("AAA", "INSTANT_HIT", "64") + "\r\n" +
                                  Record("ZZZ", c.fireType, c.flags) + "\r\n");
    Choose("ZZZ");
    switch (c.action) {
    case Action::Nothing:
        break;
    case Action::LeaveAField:
        Click("sbFiring");
        ClickInto("edRange");
        Leave();
        break;
    case Action::ToggleHeavy:
        Click("sbFlags");
        Toggle("cbHEAVY");
        break;
    case Action::ChooseProjectile:
        Click("sbFiring");
        ChooseFromList("cbFireType", "Projectile");
        break;
    }
    // The Save button is on the Main page.
    Click("sbMain");
    Click("sbSave");
    EXPECT_EQ(Saved(path), WrittenFile({Record("AAA", "INSTANT_HIT", "64"),
                                        Record("ZZZ", c.writtenFireType, c.writtenFlags)}));
}

// An untouched or merely left line keeps its text as read. Toggling HEAVY (bit 9, 512) rewrites
// the Flags as signed decimal: 64 becomes 576, and -1 or $FFFFFFFF becomes -513. 0x10000 becomes
// 65536 plus 512, which is 66048, so bits with no box are kept. Flags that cannot be read, such as
// abc or 4294967296, give no checked box, so the toggle writes 512. Choosing a fire type writes
// PROJECTILE in upper case and leaves the Flags as written.
INSTANTIATE_TEST_SUITE_P(
    Lines, WriteBack,
    testing::Values(
        WriteBackCase{"OrdinaryUntouched", "INSTANT_HIT", "64", Action::Nothing, "INSTANT_HIT",
                      "64"},
        WriteBackCase{"OrdinaryLeft", "INSTANT_HIT", "64", Action::LeaveAField, "INSTANT_HIT",
                      "64"},
        WriteBackCase{"OrdinaryToggled", "INSTANT_HIT", "64", Action::ToggleHeavy, "INSTANT_HIT",
                      "576"},
        WriteBackCase{"OrdinaryChosen", "INSTANT_HIT", "64", Action::ChooseProjectile, "PROJECTILE",
                      "64"},
        WriteBackCase{"UnknownKeywordUntouched", "LASER", "64", Action::Nothing, "LASER", "64"},
        WriteBackCase{"UnknownKeywordLeft", "LASER", "64", Action::LeaveAField, "LASER", "64"},
        WriteBackCase{"UnknownKeywordToggled", "LASER", "64", Action::ToggleHeavy, "LASER", "576"},
        WriteBackCase{"UnknownKeywordChosen", "LASER", "64", Action::ChooseProjectile, "PROJECTILE",
                      "64"},
        WriteBackCase{"LowerCaseKeywordLeft", "projectile", "64", Action::LeaveAField, "projectile",
                      "64"},
        WriteBackCase{"LowerCaseKeywordChosen", "projectile", "64", Action::ChooseProjectile,
                      "PROJECTILE", "64"},
        WriteBackCase{"MinusOneLeft", "MELEE", "-1", Action::LeaveAField, "MELEE", "-1"},
        WriteBackCase{"MinusOneToggled", "MELEE", "-1", Action::ToggleHeavy, "MELEE", "-513"},
        WriteBackCase{"AllBitsHexLeft", "MELEE", "$FFFFFFFF", Action::LeaveAField, "MELEE",
                      "$FFFFFFFF"},
        WriteBackCase{"AllBitsHexToggled", "MELEE", "$FFFFFFFF", Action::ToggleHeavy, "MELEE",
                      "-513"},
        WriteBackCase{"HighBitLeft", "MELEE", "0x10000", Action::LeaveAField, "MELEE", "0x10000"},
        WriteBackCase{"HighBitToggled", "MELEE", "0x10000", Action::ToggleHeavy, "MELEE", "66048"},
        WriteBackCase{"HighBitChosen", "MELEE", "0x10000", Action::ChooseProjectile, "PROJECTILE",
                      "0x10000"},
        WriteBackCase{"NoIntegerUntouched", "MELEE", "abc", Action::Nothing, "MELEE", "abc"},
        WriteBackCase{"NoIntegerLeft", "MELEE", "abc", Action::LeaveAField, "MELEE", "abc"},
        WriteBackCase{"NoIntegerToggled", "MELEE", "abc", Action::ToggleHeavy, "MELEE", "512"},
        WriteBackCase{"Above32BitsLeft", "MELEE", "4294967296", Action::LeaveAField, "MELEE",
                      "4294967296"},
        WriteBackCase{"Above32BitsToggled", "MELEE", "4294967296", Action::ToggleHeavy, "MELEE",
                      "512"}),
    [](const testing::TestParamInfo<WriteBackCase>& info) { return std::string(info.param.name); });

// The previous weapon's flags are not shown as this one's.
TEST_F(RecordBinding, AFlagsFieldThatIsNoIntegerShowsNoFlagChecked) {
    // B's Flags field is abc. The first weapon checks only USE_GRAVITY, so any box still checked
    // after choosing B would come from A.
    LoadFile(
        Record("A", "INSTANT_HIT", "1") + "\r\n" +
        "B PROJECTILE 9.5 2 500 4 7 -1.0 -1.0 -1.0 -1.0 0.1 0.2 0.3 ANIM_B null 1 2 3 4 5 abc\r\n");
    ASSERT_EQ(CheckedFlags(), std::vector<std::string>{"cbUSE_GRAVITY"});
    Choose("B");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "Armorist");
    EXPECT_EQ(dialogs->messages[0].text, "'abc' is not a valid integer value.");
    // The failed Flags field does not stop the other fields from being filled.
    EXPECT_EQ(FireTypeShown(), 2);
    EXPECT_EQ(Edit("edRange")->text(), "9.5");
    EXPECT_EQ(Edit("edModelID")->text(), "5");
    EXPECT_EQ(CheckedFlags(), std::vector<std::string>{});
}

// Only the upper-case AK47 is changed: field 5, its Reload, gets 900, and the lower-case line
// stays as it was.
TEST_F(RecordBinding, IdentifiersThatDifferInCaseAreDifferentWeapons) {
    LoadFile(Record("ak47", "MELEE") + "\r\n" + Record("AK47", "PROJECTILE") + "\r\n");
    Choose("AK47");
    EXPECT_EQ(FireTypeShown(), 2);
    Click("sbGeneral");
    Retype("edReload", "900");
    Leave();
    EXPECT_EQ(Lines()[0], Record("ak47", "MELEE"));
    EXPECT_EQ(GetToken(Lines()[1], 5), "900");
}

// The first PISTOL is the one shown, with Range 75.0. Edits go only to its line, and the second
// line is kept byte for byte.
TEST_F(RecordBinding, WithDuplicateIdentifiersOnlyTheShownFirstLineIsWritten) {
    const std::string second =
        "PISTOL MELEE 1.0 2 3 4 5 6.0 7.0 8.0 9.0 1.0 2.0 3.0 P null 1 2 3 4 5 8";
    LoadFile(Record("PISTOL") + "\r\n" + second + "\r\n");
    EXPECT_EQ(Edit("edRange")->text(), "75.0");
    Click("sbGeneral");
    Retype("edReload", "1");
    Leave();
    EXPECT_EQ(GetToken(Lines()[0], 5), "1");
    EXPECT_EQ(Lines()[1], second);
}

// Leaving an emptied box keeps the stored field and puts its value, 1000, back into the box.
TEST_F(RecordBinding, AnEmptyBoxKeepsTheFieldAndShowsItAgain) {
    LoadFile(Record("GUN") + "\r\n");
    Click("sbGeneral");
    Retype("edReload", "");
    ASSERT_TRUE(Edit("edReload")->text().isEmpty());
    Leave();
    EXPECT_EQ(Lines().front(), Record("GUN"));
    EXPECT_EQ(Edit("edReload")->text(), "1000");
}

// Blanks and tabs are removed from pasted text, so each line keeps its 22 tokens. A paste made
// only of blanks leaves the old value 171 in place.
TEST_F(RecordBinding, PastedBlanksAndTabsNeverChangeTheFieldCount) {
    LoadFile(Record("GUN") + "\r\n");
    Click("sbAnimation");
    for (const auto& [box, pasted, stored] :
         std::vector<std::tuple<const char*, QString, std::string>>{
             {"edAniLoopStart", "1 2", "12"},
             {"edAnimation1", "A\tB C", "ABC"},
             {"edModelID", " \t ", "171"}}) {
        // The box is taken before the edits, so its text can be checked after it has been left.
        QLineEdit* edit = Edit(box);
        Retype(box, "");
        PasteFromMenu(pasted);
        Leave();
        EXPECT_EQ(GetTokenCount(Lines().front()), 22) << box;
        EXPECT_EQ(edit->text(), QString::fromStdString(stored)) << box;
    }
    EXPECT_EQ(GetToken(Lines().front(), 17), "12");
    EXPECT_EQ(GetToken(Lines().front(), 15), "ABC");
    EXPECT_EQ(GetToken(Lines().front(), 21), "171");
}

TEST_F(RecordBinding, BytesAbove127SurviveShowingAndWritingBack) {
    // The literal is split so that the hex escape ends before the E that follows it; otherwise E
    // would be read as another hex digit.
    const std::string line = "\xC9P\xC9"
                             "E\xFF INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 "
                             "0.63 -0.04 0.10 \xE0nim\xA0x null 12 14 12 0 171 64";
    const QString path = LoadFile(line + "\r\n");
    // The identifier's bytes are shown one to one as Latin-1 characters.
    EXPECT_EQ(Selector()->currentText(), QString::fromLatin1("\xC9P\xC9"
                                                             "E\xFF"));
    Click("sbAnimation");
    ClickInto("edAnimation1");
    Leave();
    EXPECT_EQ(Lines(), std::vector<std::string>{line});
    Click("sbMain");
    Click("sbSave");
    EXPECT_EQ(Saved(path), WrittenFile({line}));
}

// Saving writes lower-case melee and -1 exactly as read, and leaves the document unmodified.
TEST_F(RecordBinding, SavingKeepsTheShownWeaponAsItWasRead) {
    const QString path =
        LoadFile(Record("A", "melee", "-1") + "\r\n" + Record("B", "melee", "-1") + "\r\n");
    Click("sbSave");
    EXPECT_EQ(Saved(path), WrittenFile({Record("A", "melee", "-1"), Record("B", "melee", "-1")}));
    EXPECT_FALSE(Document().Modified());
}

TEST_F(RecordBinding, SelectorListsEveryRecordAlphabeticallyWithoutRegardToCase) {
    // The "# note" line is no record, and the duplicate beta is listed twice. _x comes before
    // Alpha, as it does when both are compared in lower case, because '_' is below 'a'.
    LoadFile(Record("beta") + "\r\n" + Record("Alpha") + "\r\n# note\r\n" + Record("alpha") +
             "\r\n" + Record("GAMMA") + "\r\n" + Record("beta") + "\r\n" + Record("_x") + "\r\n" +
             Record("9mm") + "\r\n");
    EXPECT_EQ(Entries(), (QStringList{"9mm", "_x", "Alpha", "alpha", "beta", "beta", "GAMMA"}));
    EXPECT_TRUE(Selector()->isEnabled());

    // Filling the list again leaves nothing selected. Closing the file empties the selector and
    // disables it.
    window->LoadWeapons();
    EXPECT_EQ(Selector()->currentIndex(), -1);
    Click("sbClose");
    EXPECT_EQ(Selector()->count(), 0);
    EXPECT_FALSE(Selector()->isEnabled());
}

TEST_F(RecordBinding, ChangingTheSelectionWritesTheLeftControlToThePreviousWeapon) {
    LoadFile(Record("A") + "\r\n" + Record("B") + "\r\n");
    Click("sbGeneral");
    Retype("edReload", "5");
    // A's Reload receives the 5 before B's values replace the box.
    Choose("B"); // the selector takes the focus before the choice
    EXPECT_EQ(GetToken(Lines()[0], 5), "5");
    EXPECT_EQ(Lines()[1], Record("B"));
    EXPECT_EQ(Edit("edReload")->text(), "1000");
}

// Keys that arrive while a chosen weapon's values are being filled in wait
// until the fill is done: a second Down, already queued when the first one
// is handled, must not show the third weapon's selector entry over the
// second weapon's values.
TEST_F(RecordBinding, AKeyQueuedDuringTheFillWaitsForIt) {
    // Field 5 is Reload: 1000 for A, 2000 for B and 3000 for C.
    LoadFile(Record("A") + "\r\n" + weapondata::SetToken(Record("B"), 5, "2000") + "\r\n" +
             weapondata::SetToken(Record("C"), 5, "3000") + "\r\n");
    Click("sbGeneral");
    // Clicking the page button leaves the focus on the selector, so the Down keys go to it.
    ASSERT_EQ(QApplication::focusWidget(), Selector());
    // Both presses wait in the window system's queue, as keys typed quickly
    // do; the first one's fill finds the second one there.
    for (int press = 0; press < 2; ++press) {
        // Asynchronous delivery only queues the events. processEvents then delivers both presses
        // in one pass.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window->windowHandle(), type, Qt::Key_Down, Qt::NoModifier);
    }
    QCoreApplication::processEvents();
    // After both presses, C is shown with C's values, not B's.
    EXPECT_EQ(Selector()->currentText(), "C");
    EXPECT_EQ(Edit("edReload")->text(), "3000");
}

} // namespace
