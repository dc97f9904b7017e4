// The key and change filters of the record edit boxes.

#include "kit/inputfilters.h"
#include "windowtest.h"

#include <QKeyEvent>

namespace {

struct CharacterCase {
    int code;
    bool decimal;
    bool integer;
    bool name;
};

// Each code is checked against all three kinds. Digits and code 8 pass everywhere, "-" and "."
// only in a Decimal box, and letters and "_" only in a Name box. The control codes that Ctrl+C, V,
// X and Z type (3, 22, 24, 26) and codes above 127 pass nowhere. "e" is refused in a Decimal box,
// so an exponent can be shown but not typed.
TEST(InputFilters, AcceptTheirCharactersOnly) {
    const std::vector<CharacterCase> table{
        {'0', true, true, true},     {'9', true, true, true},     {'-', true, false, false},
        {'.', true, false, false},   {'A', false, false, true},   {'Z', false, false, true},
        {'a', false, false, true},   {'z', false, false, true},   {'_', false, false, true},
        {8, true, true, true},       {' ', false, false, false},  {'\t', false, false, false},
        {'+', false, false, false},  {'e', false, false, true},   {',', false, false, false},
        {13, false, false, false},   {27, false, false, false},   {3, false, false, false},
        {22, false, false, false},   {24, false, false, false},   {26, false, false, false},
        {0, false, false, false},    {127, false, false, false},  {0xC9, false, false, false},
        {0xE9, false, false, false}, {0x660, false, false, false}};
    for (const CharacterCase& c : table) {
        EXPECT_EQ(AcceptsCharacter(weapondata::ValueKind::Decimal, c.code), c.decimal) << c.code;
        EXPECT_EQ(AcceptsCharacter(weapondata::ValueKind::Integer, c.code), c.integer) << c.code;
        EXPECT_EQ(AcceptsCharacter(weapondata::ValueKind::Name, c.code), c.name) << c.code;
    }
}

// What a decimal box keeps of an insertion: a "-" only where it becomes the
// first character and the text has none there yet; the box's own "-" signs
// are not the insertion's and stay.
TEST(InputFilters, KeepAnInsertedMinusOnlyInFront) {
    // One insertion into a decimal box: the inserted text, the box's text without the replaced
    // part, and the insertion point in that remaining text.
    struct MinusCase {
        QString inserted;
        QString remaining; // the box's text without what the insertion replaces
        int at;
        QString kept;
    };
    // Only "-" signs are filtered: dots and letters pass through unchanged, so "a-b-" keeps "ab".
    // For {"-1.0", "-1.0", 4}, the insertion lands after the existing text, not in front, so its
    // "-" is dropped and "1.0" is kept. In "--5" only the first sign is at the front.
    const std::vector<MinusCase> table{
        {"-", "", 0, "-"},         {"-", "5", 0, "-"},         {"-", "5", 1, ""},
        {"-", "-5", 0, ""},        {"-", "-5", 1, ""},         {"--5", "", 0, "-5"},
        {"-1-2", "", 0, "-12"},    {"1-2", "", 0, "12"},       {"-.5", "", 0, "-.5"},
        {"-0.04", "", 0, "-0.04"}, {"-1.0", "-1.0", 4, "1.0"}, {"5", "1e-3", 4, "5"},
        {"5", "-1e-3", 0, "5"},    {"-5", "1e-3", 0, "-5"},    {"1..2", "", 0, "1..2"},
        {"", "1e-3", 2, ""},       {"a-b-", "", 0, "ab"},
    };
    for (const MinusCase& c : table) {
        EXPECT_EQ(KeptMinusSigns(c.inserted, c.remaining, c.at), c.kept)
            << c.inserted.toStdString() << " at " << c.at << " of " << c.remaining.toStdString();
    }
}

// With Ctrl held, a letter key yields its control code whatever text the event carries ("v",
// "\x16" or none). Keys that type nothing editable yield -1.
TEST(InputFilters, ControlWithALetterTypesItsControlCode) {
    struct KeyCase {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int code;
    };
    const std::vector<KeyCase> table{
        {Qt::Key_V, Qt::ControlModifier, "v", 22},
        {Qt::Key_V, Qt::ControlModifier, "\x16", 22},
        {Qt::Key_C, Qt::ControlModifier, "", 3},
        {Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, "X", 24},
        {Qt::Key_Z, Qt::ControlModifier, "z", 26},
        {Qt::Key_V, Qt::NoModifier, "v", 'v'},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", -1},
        {Qt::Key_Left, Qt::NoModifier, "", -1},
        {Qt::Key_Tab, Qt::NoModifier, "\t", -1},
        {Qt::Key_Insert, Qt::ShiftModifier, "", -1},
        {Qt::Key_Eacute, Qt::NoModifier, QString::fromLatin1("\xE9"), 0xE9},
        {Qt::Key_unknown, Qt::NoModifier, "ab", 0x10000},
    };
    for (const KeyCase& c : table) {
        // The event is only built, never sent: TypedCharacter reads it directly.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(TypedCharacter(event), c.code) << c.key << " " << c.text.toStdString();
    }
}

// The boxes of each kind, and what typing a string into an empty one leaves.
struct TypingCase {
    const char* box;
    QString typed;
    QString result;
};

class Typing : public WindowTest, public testing::WithParamInterface<TypingCase> {};

// One loaded record enables the boxes. Retyping "" empties the box first, so the result comes from
// the typed string alone.
TEST_P(Typing, KeepsOnlyWhatTheBoxAccepts) {
    LoadFile(Record("GUN") + "\r\n");
    ShowPageOf(GetParam().box);
    Retype(GetParam().box, "");
    Type(GetParam().typed);
    EXPECT_EQ(Edit(GetParam().box)->text(), GetParam().result);
}

// edRate, edReload and edFireInAni2 keep only digits ("-1.5" becomes "15"). edSpeed, edModelID and
// edRange keep digits, dots and a leading "-". edAnimation1 and edAnimation2 keep letters, digits
// and "_".
INSTANTIATE_TEST_SUITE_P(
    Boxes, Typing,
    testing::Values(TypingCase{"edSpeed", "-1.5", "-1.5"}, TypingCase{"edSpeed", "1.2.3", "1.2.3"},
                    TypingCase{"edSpeed", "1-2", "12"}, TypingCase{"edSpeed", "a+ e,9", "9"},
                    TypingCase{"edModelID", "-17.5", "-17.5"}, TypingCase{"edRange", "--5", "-5"},
                    TypingCase{"edRate", "-1.5", "15"}, TypingCase{"edReload", "12ab 3", "123"},
                    TypingCase{"edFireInAni2", "0_9", "09"},
                    TypingCase{"edAnimation1", "WEAPON_AK_body", "WEAPON_AK_body"},
                    TypingCase{"edAnimation2", "null", "null"},
                    TypingCase{"edAnimation2", "a b-c.d", "abcd"}));

// Each test starts with one record loaded; some tests then load another file over it.
class KeyFilters : public WindowTest {
protected:
    KeyFilters() { LoadFile(Record("GUN") + "\r\n"); }
};

// Return and an accented key above 127 are tried in a decimal, an integer and a name box. The
// accented key is sent as a raw event carrying Latin-1 text.
TEST_F(KeyFilters, EnterAndHighCodesDoNothing) {
    for (const char* box : {"edSpeed", "edRate", "edAnimation1"}) {
        QLineEdit* edit = Edit(box);
        const QString before = edit->text();
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit, Qt::Key_Return);
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier,
                           QString::fromLatin1("\xE9"));
        QApplication::sendEvent(edit, &accented);
        EXPECT_EQ(edit->text(), before) << box;
    }
}

// A weapon whose Rate is 123, Speed 1.5 and first fire point -1.
const std::string EditedWeapon = "EDIT INSTANT_HIT 75.0 123 1000 30 19 1.5 -1.0 -1.0 -1.0 0.63 "
                                 "-0.04 0.10 WEAPON_AK_body null 12 14 -1 0 171 64\r\n";

// Rate is "123". End and Backspace give "12", Home and Delete give "2", then End and Left put the
// cursor before the "2". Typing "7" there gives "72", so the filter leaves editing keys alone.
TEST_F(KeyFilters, EditingKeysKeepWorking) {
    LoadFile(EditedWeapon, "edited.dat");
    Click("sbFiring");
    ClickInto("edRate");
    Press(Qt::Key_End);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    Press(Qt::Key_End);
    Press(Qt::Key_Left);
    Type("7");
    EXPECT_EQ(Edit("edRate")->text(), "7"
                                      "2");
}

// Speed is "1.5". A "-" typed after the first character is refused and the cursor stays at 1. At
// the front it gives "-1.5", and a second one there is refused. With the whole text selected, the
// remaining text is empty, so "-" alone is kept.
TEST_F(KeyFilters, AMinusCountsOnlyInFrontOfADecimalBox) {
    LoadFile(EditedWeapon, "edited.dat");
    Click("sbGeneral");
    ClickInto("edSpeed");
    QLineEdit* edit = Edit("edSpeed");
    Press(Qt::Key_Home);
    Press(Qt::Key_Right);
    Type("-");
    EXPECT_EQ(edit->text(), "1.5");
    EXPECT_EQ(edit->cursorPosition(), 1);
    Press(Qt::Key_Home);
    Type("-");
    EXPECT_EQ(edit->text(), "-1.5");
    Press(Qt::Key_Home);
    Type("-");
    EXPECT_EQ(edit->text(), "-1.5");
    Press(Qt::Key_Home);
    Press(Qt::Key_End, Qt::ShiftModifier);
    Type("-");
    EXPECT_EQ(edit->text(), "-");
}

// The stored "-1" is shown, and Backspace can remove its sign, leaving "1". A "-" typed back at
// the front is still refused, because an integer box does not accept "-".
TEST_F(KeyFilters, AnIntegerBoxShowsAStoredMinusButCannotTypeOne) {
    LoadFile(EditedWeapon, "edited.dat");
    Click("sbAnimation");
    ClickInto("edFireInAni1");
    EXPECT_EQ(Edit("edFireInAni1")->text(), "-1");
    Press(Qt::Key_Home);
    Press(Qt::Key_Right);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Home);
    Type("-");
    EXPECT_EQ(Edit("edFireInAni1")->text(), "1");
}

// A "-" the value holds stays whatever the user types or deletes elsewhere in
// the box: 1e-3 with a 5 typed at its end is 1e-35, not 1e35.
TEST_F(KeyFilters, AMinusTheValueHoldsStaysWhenTheBoxIsEdited) {
    // Range is 1e-3 and Speed is 2e-5. Deleting Range's "1" leaves "e-3". In the typed "7-", the
    // "7" lands in front but the "-" lands at position 1, so it is dropped, giving "7e-3". The "-"
    // in "7e-" survives as the box's own sign. Typing "4" then gives "7e-4" on leaving.
    LoadFile("EXP INSTANT_HIT 1e-3 1 1 1 1 2e-5 -1.0 -1.0 -1.0 0.6 -0.04 0.1 A null 1 1 1 1 "
             "3-4 64\r\n",
             "exp.dat");
    Click("sbGeneral");
    ClickInto("edSpeed");
    Press(Qt::Key_End);
    Type("5");
    EXPECT_EQ(Edit("edSpeed")->text(), "2e-55");
    Click("sbFiring");
    ClickInto("edRange");
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Edit("edRange")->text(), "e-3");
    Type("7-");
    EXPECT_EQ(Edit("edRange")->text(), "7e-3");
    Press(Qt::Key_End);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Edit("edRange")->text(), "7e-");
    Type("4");
    Leave();
    EXPECT_EQ(Lines().front(), "EXP INSTANT_HIT 7e-4 1 1 1 1 2e-55 -1.0 -1.0 -1.0 0.6 -0.04 0.1 A "
                               "null 1 1 1 1 3-4 64");
}

// Loaded values holding a "-" away from the front are shown as stored, including the model ID
// "3-4". Editing Spread from -1.0 to -1.05 changes only that token: the others are written back as
// loaded, and the document counts as modified.
TEST_F(KeyFilters, AShownValueIsNeverAlteredByTheChangeFilter) {
    LoadFile("EXP INSTANT_HIT 1e-3 1 1 1 1 2e-5 -1.0 -1.0 -1.0 0.6 -0.04 0.1 A null 1 1 1 1 "
             "3-4 64\r\n",
             "exp.dat");
    EXPECT_EQ(Edit("edRange")->text(), "1e-3");
    EXPECT_EQ(Edit("edSpeed")->text(), "2e-5");
    EXPECT_EQ(Edit("edModelID")->text(), "3-4");
    // A value typed into another box is written back with them.
    Click("sbFiring");
    ClickInto("edSpread");
    Press(Qt::Key_End);
    Type("5");
    Leave();
    EXPECT_EQ(Lines().front(), "EXP INSTANT_HIT 1e-3 1 1 1 1 2e-5 -1.0 -1.0 -1.05 0.6 -0.04 0.1 A "
                               "null 1 1 1 1 3-4 64");
    EXPECT_TRUE(Document().Modified());
}

} // namespace
