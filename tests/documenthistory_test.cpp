// The document's edits as steps: what each tells its listeners, how it is
// taken back and made again, and the rules that refuse an edit.

#include "documentchange.h"
#include "tempdir.h"
#include "tokenizer.h"
#include "weapondocument.h"
#include "weaponrecord.h"

#include <functional>
#include <gtest/gtest.h>

using namespace weapondata;
using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

// Pistol and Ak47 are ordinary loaded lines; the tests rebuild expected lines from them with
// SetToken rather than spelling out changed copies.
const std::string Pistol = "PISTOL INSTANT_HIT 50.0 1 800 12 10 -1.0 -1.0 -1.0 -1.0 0.5 -0.02 "
                           "0.10 WEAPON_PISTOL_body null 3 5 3 0 120 64";
const std::string Ak47 = "AK47 INSTANT_HIT 75.0 1 1000 30 19 -1.0 -1.0 -1.0 -1.0 0.63 -0.04 0.10 "
                         "WEAPON_AK_body null 12 14 12 0 171 64";
// Odd holds values the field tests use as edge cases. Picking the fire type it is shown as keeps
// its own text, its flags count as unreadable so FlagBoxes replace them, and its speed text is
// taken as already equal to "1e-3".
const std::string Odd = "ODD LASER 1.0 1 1 1 1 1e-3 -1.0 -1.0 -1.0 0.5 -0.02 0.10 A null 3 5 3 0 "
                        "120 12abc";

// What a listener heard, one text per announcement.
struct Recorder {
    // The listener captures this and stays registered, so a Recorder has to stay in place and
    // outlive every change of the document it listens to.
    explicit Recorder(WeaponDocument& document) {
        document.AddListener([this](const DocumentChange& change) {
            std::string text;
            switch (change.kind) {
            case DocumentChange::Kind::AboutToReset:
            case DocumentChange::Kind::LinesAboutToChange:
                return; // heard before each change; see AboutToComesFirst
            case DocumentChange::Kind::Reset:
                text = "reset";
                break;
            case DocumentChange::Kind::FileName:
                text = "file name";
                break;
            case DocumentChange::Kind::Modified:
                text = "modified";
                break;
            case DocumentChange::Kind::Lines:
                for (const LineChange& line : change.lines) {
                    // Indexed by the value of LineChange::Kind, so this array has to follow that
                    // enum's order: replaced, inserted, removed.
                    const char* kinds[] = {"replaced", "inserted", "removed"};
                    // Each line change reads as "kind index before>after" by identifier, with an
                    // empty side for insertions and removals (e.g. "inserted 2 >NEW"). Several
                    // changes in one announcement are joined with "; ".
                    text += (text.empty() ? "" : "; ") +
                            std::string(kinds[static_cast<int>(line.kind)]) + " " +
                            std::to_string(line.index) + " " +
                            std::string(TokenView(line.before, Identifier)) + ">" +
                            std::string(TokenView(line.after, Identifier));
                }
                break;
            }
            heard.push_back(text);
        });
    }
    std::vector<std::string> heard;
};

// Two recorders must hear the identical sequence, so the order of announcements does not depend on
// which listener is asked first.
TEST(DocumentAnnouncements, EveryListenerHearsEachChangeOnceWithWhatChanged) {
    TempDir dir;
    WriteBytes(dir.File("weapon.dat"), Pistol + "\r\n" + Ak47 + "\r\n");
    WeaponDocument document;
    Recorder first(document);
    Recorder second(document);

    // Load is heard as reset and file name only; a freshly loaded document is not modified, so no
    // Modified follows.
    ASSERT_EQ(document.Load(dir.File("weapon.dat")), LoadOutcome::Loaded);
    document.SetField(document.FindFirst("AK47"), Damage, std::string("40"));
    document.SetField(document.FindFirst("AK47"), Damage, std::string("40")); // no change: nothing said
    document.RenameWeapon(document.FindFirst("PISTOL"), "GUN");
    document.AddWeapon("NEW");
    document.DeleteWeapon(document.FindFirst("AK47"));
    // The four Undos walk back the delete, add, rename and damage edit in that order; the fourth
    // returns to the loaded lines.
    document.Undo();
    document.Undo();
    document.Undo();
    document.Undo();
    document.Redo();
    document.Close();

    // Modified is heard only where the modified state flips: after the first edit, when the fourth
    // Undo reaches the loaded state, when Redo leaves it, and when Close empties the document.
    const std::vector<std::string> expected{
        "reset",
        "file name",
        "replaced 1 AK47>AK47",
        "modified",
        "replaced 0 PISTOL>GUN",
        "inserted 2 >NEW",
        "removed 1 AK47>",
        "inserted 1 >AK47", // the deletion taken back
        "removed 2 NEW>",
        "replaced 0 GUN>PISTOL",
        "replaced 1 AK47>AK47",
        "modified", // back where the load left it
        "replaced 1 AK47>AK47",
        "modified",
        "reset",
        "file name",
        "modified",
    };
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(second.heard, expected);
}

TEST(DocumentAnnouncements, ARemovedListenerHearsNothingMore) {
    WeaponDocument document(LineList{Pistol});
    int heard = 0;
    // AddListener returns the id RemoveListener takes; this listener counts every kind, including
    // the about-to announcements that Recorder skips.
    const int id = document.AddListener([&](const DocumentChange&) { ++heard; });
    document.AddWeapon("A");
    document.RemoveListener(id);
    document.AddWeapon("B");
    EXPECT_EQ(heard, 3); // the lines about to change and changed, and Modified, of the first Add
}

// Each edit from the same start: after Undo the lines are as before it, after
// Redo as after it, and the line to show is the one the step changed.
struct EditCase {
    const char* name;
    std::function<void(WeaponDocument&)> edit;
    std::vector<std::string> after;
    // The line Undo and Redo return for a view to show. It is nullopt where the step leaves no
    // such line, as after undoing an Add or redoing a Delete.
    std::optional<int> shownAfterUndo;
    std::optional<int> shownAfterRedo;
};

class DocumentHistory : public testing::TestWithParam<EditCase> {};

// Each case starts from the same three lines with no history, so one Undo must reach the
// unmodified start with nothing left to undo, and one Redo must leave nothing to redo.
TEST_P(DocumentHistory, UndoGivesTheLinesBackAndRedoMakesTheEditAgain) {
    const std::vector<std::string> before{Pistol, Ak47, Odd};
    WeaponDocument document{LineList(before)};
    GetParam().edit(document);
    ASSERT_EQ(document.WeaponLines().AsVector(), GetParam().after);
    ASSERT_TRUE(document.Modified());

    EXPECT_EQ(document.Undo(), GetParam().shownAfterUndo);
    EXPECT_EQ(document.WeaponLines().AsVector(), before);
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.CanUndo());

    EXPECT_EQ(document.Redo(), GetParam().shownAfterRedo);
    EXPECT_EQ(document.WeaponLines().AsVector(), GetParam().after);
    EXPECT_TRUE(document.Modified());
    EXPECT_FALSE(document.CanRedo());
}

// Fills a RecordEdit with every field of a line as its text, as an edit form would. texts is
// indexed by field number minus one, and the fire type is given as the index FireTypeIndexOf finds
// for the line's token.
RecordEdit EditOf(const std::string& line) {
    RecordEdit edit{
        GetToken(line, Identifier), {}, FireTypeIndexOf(TokenView(line, FireType)), std::nullopt};
    for (const RecordField& field : RecordFields)
        edit.texts[static_cast<std::size_t>(field.field - 1)] = GetToken(line, field.field);
    return edit;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, DocumentHistory,
    testing::Values(
        EditCase{"WriteBack",
                 [](WeaponDocument& document) {
                     RecordEdit edit = EditOf(Ak47);
                     // The write-back drops blanks from typed text, so "4 0" is stored as 40 and
                     // the expected line equals Ak47 with damage 40.
                     edit.texts[Damage - 1] = "4 0";
                     document.PutRecord(edit);
                 },
                 {Pistol, SetToken(Ak47, Damage, "40"), Odd},
                 1,
                 1},
        EditCase{"FlagBoxesOfUnreadableFlags",
                 [](WeaponDocument& document) { document.SetField(document.FindFirst("ODD"), Flags, FlagBoxes{1}); },
                 {Pistol, Ak47, SetToken(Odd, Flags, "1")},
                 2,
                 2},
        EditCase{
            "FireTypeChoice",
            [](WeaponDocument& document) { document.SetField(1, FireType, FireTypeChosen{2}); },
            {Pistol, SetToken(Ak47, FireType, "PROJECTILE"), Odd},
            1,
            1},
        EditCase{"Add",
                 [](WeaponDocument& document) { document.AddWeapon("new"); },
                 {Pistol, Ak47, Odd, NewRecordLine("NEW")},
                 std::nullopt,
                 3},
        EditCase{"DuplicateUnderItsSource",
                 [](WeaponDocument& document) { document.DuplicateWeapon(0, "PISTOL_2"); },
                 {Pistol, SetToken(Pistol, Identifier, "PISTOL_2"), Ak47, Odd},
                 std::nullopt,
                 1},
        EditCase{"DuplicateOfTheLast",
                 [](WeaponDocument& document) { document.DuplicateWeapon(2, "ODD_2"); },
                 {Pistol, Ak47, Odd, SetToken(Odd, Identifier, "ODD_2")},
                 std::nullopt,
                 3},
        EditCase{"Rename",
                 [](WeaponDocument& document) { document.RenameWeapon(document.FindFirst("AK47"), "AK74"); },
                 {Pistol, SetToken(Ak47, Identifier, "AK74"), Odd},
                 1,
                 1},
        EditCase{"Delete",
                 [](WeaponDocument& document) { document.DeleteWeapon(document.FindFirst("PISTOL")); },
                 {Ak47, Odd},
                 0,
                 std::nullopt},
        EditCase{"ManyFieldsAtOnce",
                 [](WeaponDocument& document) {
                     const FieldAssignment assignments[] = {
                         {0, Damage, std::string("11")},
                         {1, Damage, std::string("22")},
                         {1, Identifier, std::string("AK_2")},
                     };
                     ASSERT_EQ(document.SetFields(assignments), EditOutcome::Changed);
                 },
                 {SetToken(Pistol, Damage, "11"),
                  SetToken(SetToken(Ak47, Damage, "22"), Identifier, "AK_2"), Odd},
                 0,
                 1}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// The saved state lives on the history line: once a new edit drops the steps taken back, a state
// saved among them cannot be reached again.
TEST(DocumentHistoryLine, ANewEditDropsTheStepsTakenBackAndTheSavedStateAmongThem) {
    TempDir dir;
    WriteBytes(dir.File("weapon.dat"), Pistol + "\r\n");
    WeaponDocument document;
    ASSERT_EQ(document.Load(dir.File("weapon.dat")), LoadOutcome::Loaded);
    document.SetField(0, Damage, std::string("1"));
    // Saving marks the current step as saved, so the following Undo moves away from the saved file
    // although its lines match the file as first loaded.
    ASSERT_TRUE(document.DoSave(dir.File("weapon.dat")));
    EXPECT_FALSE(document.Modified());
    document.Undo();
    EXPECT_TRUE(document.Modified()) << "the saved file has the edit";
    // This edit discards the redo step that held the saved state, so neither Undo nor Redo can
    // make the document unmodified again.
    document.SetField(0, Damage, std::string("2"));
    EXPECT_FALSE(document.CanRedo());
    document.Undo();
    EXPECT_TRUE(document.Modified()) << "the saved state cannot be reached any more";
    EXPECT_EQ(document.WeaponLines(), LineList{Pistol});
}

// Field edits follow the write-back's rule.
struct FieldCase {
    Field field;
    FieldValue value;
    std::string result; // the field afterwards
    EditOutcome outcome;
};

// Each row edits ODD in a fresh document. Blanks and control characters are dropped, and an empty
// or blank value keeps the field and gives Unchanged. A value equal to the current one is
// Unchanged too, as with speed "1e-3" and fire type choice 0.
TEST(DocumentSetField, TakesAValueByTheRuleOfTheWriteBack) {
    const std::vector<FieldCase> table{
        {Damage, std::string("25"), "25", EditOutcome::Changed},
        {Damage, std::string(" 2\t5\x01"), "25", EditOutcome::Changed}, // blanks and controls go
        {Damage, std::string(""), "1", EditOutcome::Unchanged},         // emptied: kept
        {Damage, std::string(" "), "1", EditOutcome::Unchanged},
        {Speed, std::string("1e-3"), "1e-3", EditOutcome::Unchanged},
        {FireType, FireTypeChosen{0}, "LASER", EditOutcome::Unchanged}, // shown as Melee: kept
        {FireType, FireTypeChosen{0 + 3}, "AREA_EFFECT", EditOutcome::Changed},
        {FireType, std::string("PROJECTILE"), "PROJECTILE", EditOutcome::Changed},
        {Flags, FlagBoxes{1 | 64}, "65", EditOutcome::Changed}, // unreadable: the boxes
        {Flags, std::string("1040"), "1040", EditOutcome::Changed},
    };
    for (const FieldCase& row : table) {
        WeaponDocument document(LineList{Pistol, Odd});
        EXPECT_EQ(document.SetField(document.FindFirst("ODD"), row.field, row.value), row.outcome) << row.result;
        EXPECT_EQ(GetToken(document.WeaponLines()[1], row.field), row.result);
        // The other line is checked on every row so that an edit never spills into the
        // neighbouring line.
        EXPECT_EQ(document.WeaponLines()[0], Pistol);
    }
    WeaponDocument document(LineList{Pistol});
    // An identifier not in the table and indexes past either end all give NoSuchWeapon rather than
    // touching a line.
    EXPECT_EQ(document.SetField(document.FindFirst("NONE"), Damage, std::string("1")), EditOutcome::NoSuchWeapon);
    EXPECT_EQ(document.SetField(1, Damage, std::string("1")), EditOutcome::NoSuchWeapon);
    EXPECT_EQ(document.SetField(-1, Damage, std::string("1")), EditOutcome::NoSuchWeapon);
}

TEST(DocumentSetField, FlagBoxesKeepTheBitsBeyondTheBoxes) {
    WeaponDocument document(LineList{SetToken(Pistol, Flags, "$10040")});
    EXPECT_EQ(document.SetField(0, Flags, FlagBoxes{1}), EditOutcome::Changed);
    // The expected flags keep 0x10000 from the loaded value, a bit beyond the boxes, add box bit
    // 1, and are written in decimal.
    EXPECT_EQ(GetToken(document.WeaponLines()[0], Flags), std::to_string(0x10000 | 1));
}

// The copy goes right under the line it copies, the first of its identifier,
// and the listeners hear where.
TEST(DocumentDuplicate, PutsTheCopyUnderItsSource) {
    // A second AK47 line further down shows that the copy goes under the first line of that
    // identifier, not the last.
    const std::string secondAk = SetToken(Ak47, Damage, "99");
    WeaponDocument document(LineList{Pistol, Ak47, Odd, secondAk});
    std::vector<std::pair<LineChange::Kind, int>> heard;
    // Only line changes are recorded; the Undo must announce its removal at the same index the
    // insertion used.
    document.AddListener([&heard](const DocumentChange& change) {
        if (change.kind != DocumentChange::Kind::Lines)
            return;
        for (const LineChange& line : change.lines)
            heard.emplace_back(line.kind, line.index);
    });
    ASSERT_EQ(document.DuplicateWeapon(document.FindFirst("AK47"), "AK_COPY"), EditOutcome::Changed);
    EXPECT_EQ(document.WeaponLines().AsVector(),
              (std::vector<std::string>{Pistol, Ak47, SetToken(Ak47, Identifier, "AK_COPY"), Odd,
                                        secondAk}));
    document.Undo();
    EXPECT_EQ(document.WeaponLines().AsVector(),
              (std::vector<std::string>{Pistol, Ak47, Odd, secondAk}));
    const std::vector<std::pair<LineChange::Kind, int>> expected{
        {LineChange::Kind::Inserted, 2}, {LineChange::Kind::Removed, 2}};
    EXPECT_EQ(heard, expected);
}

// Add, Duplicate and Rename refuse an identifier themselves and say why.
TEST(DocumentIdentifierRules, AddDuplicateAndRenameApplyTheRuleAndTheInUseCheck) {
    struct Row {
        const char* typed;
        EditOutcome add;
        EditOutcome rename; // of AK47
    };
    // Identifiers are compared without regard to case, so "pistol" is in use for all three edits.
    // Typed identifiers are upper-cased (Add of "new" writes NEW), so renaming AK47 to "ak47" or
    // "Ak47" leaves it as it is. Empty, overlong, blank-holding and non-ASCII identifiers are
    // invalid.
    const std::vector<Row> table{
        {"m16", EditOutcome::Changed, EditOutcome::Changed},
        {"pistol", EditOutcome::IdentifierInUse, EditOutcome::IdentifierInUse},
        {"ak47", EditOutcome::IdentifierInUse, EditOutcome::Unchanged},
        {"Ak47", EditOutcome::IdentifierInUse, EditOutcome::Unchanged},
        {"", EditOutcome::InvalidIdentifier, EditOutcome::InvalidIdentifier},
        {"TOO_LONG_A_NAME", EditOutcome::InvalidIdentifier, EditOutcome::InvalidIdentifier},
        {"A B", EditOutcome::InvalidIdentifier, EditOutcome::InvalidIdentifier},
        {"\xC4K", EditOutcome::InvalidIdentifier, EditOutcome::InvalidIdentifier},
    };
    for (const Row& row : table) {
        const std::vector<std::string> before{Pistol, Ak47};
        WeaponDocument added{LineList(before)};
        EXPECT_EQ(added.AddWeapon(row.typed), row.add) << row.typed;
        WeaponDocument copied{LineList(before)};
        EXPECT_EQ(copied.DuplicateWeapon(copied.FindFirst("PISTOL"), row.typed), row.add) << row.typed;
        WeaponDocument renamed{LineList(before)};
        EXPECT_EQ(renamed.RenameWeapon(renamed.FindFirst("AK47"), row.typed), row.rename) << row.typed;
        // A refused or unchanged edit must leave lines and history untouched; modified documents
        // are skipped because their edit was accepted.
        for (const WeaponDocument* document : {&added, &copied, &renamed}) {
            if (document->Modified())
                continue;
            EXPECT_EQ(document->WeaponLines().AsVector(), before) << row.typed;
            EXPECT_FALSE(document->CanUndo());
        }
    }
}

TEST(DocumentIdentifierRules, ARefusedIdentifierAmongManyFieldsChangesNone) {
    WeaponDocument document(LineList{Pistol, Ak47});
    // The first assignment is valid and the second names an identifier in use, so SetFields has to
    // check all of them before applying any.
    const FieldAssignment assignments[] = {
        {0, Damage, std::string("11")},
        {1, Identifier, std::string("pistol")},
    };
    // No assignment has this index, so the check below proves that SetFields wrote where it
    // refused.
    std::size_t refusedAt = 99;
    EXPECT_EQ(document.SetFields(assignments, &refusedAt), EditOutcome::IdentifierInUse);
    EXPECT_EQ(refusedAt, 1u);
    EXPECT_EQ(document.WeaponLines(), (LineList{Pistol, Ak47}));
    EXPECT_FALSE(document.Modified());
}

// Where each line stood in the file as loaded, while it is unchanged.
TEST(DocumentLoadedLines, NameTheLineInTheFileUntilTheLineChanges) {
    TempDir dir;
    WriteBytes(dir.File("weapon.dat"),
               "# header\r\n" + Pistol + "\r\n\r\n# more\r\n" + Ak47 + "\r\nENDWEAPONDATA\r\n");
    WeaponDocument document;
    ASSERT_EQ(document.Load(dir.File("weapon.dat")), LoadOutcome::Loaded);
    EXPECT_EQ(document.LoadedLine(0), 2);
    EXPECT_EQ(document.LoadedLine(1), 5);
    document.AddWeapon("NEW");
    document.SetField(0, Damage, std::string("99"));
    EXPECT_EQ(document.LoadedLine(0), 0);
    EXPECT_EQ(document.LoadedLine(1), 5);
    EXPECT_EQ(document.LoadedLine(2), 0);
    document.Undo();
    EXPECT_EQ(document.LoadedLine(0), 2) << "the line is as loaded again";
    document.DeleteWeapon(document.FindFirst("PISTOL"));
    EXPECT_EQ(document.LoadedLine(0), 5);
    document.Undo();
    EXPECT_EQ(document.LoadedLine(0), 2);
    EXPECT_EQ(document.LoadedLine(3), 0) << "no such line";
}

// Before each change the listeners hear what is about to change, with the
// document still as it was, so that a model can tell its views beforehand.
TEST(DocumentAnnouncements, AboutToComesFirstWithTheDocumentAsItWas) {
    WeaponDocument document(LineList{Pistol, Ak47});
    std::vector<std::string> heard;
    document.AddListener([&](const DocumentChange& change) {
        const auto count = std::to_string(document.WeaponLines().Count());
        switch (change.kind) {
        case DocumentChange::Kind::AboutToReset:
            heard.push_back("about to reset, " + count);
            break;
        case DocumentChange::Kind::Reset:
            heard.push_back("reset, " + count);
            break;
        case DocumentChange::Kind::LinesAboutToChange:
            heard.push_back("about to change " + std::to_string(change.lines.size()) + ", " +
                            count + ", line 0 " + std::string(TokenView(document.WeaponLines()[0], Identifier)));
            break;
        case DocumentChange::Kind::Lines:
            heard.push_back("changed " + std::to_string(change.lines.size()) + ", " + count +
                            ", line 0 " + std::string(TokenView(document.WeaponLines()[0], Identifier)));
            break;
        case DocumentChange::Kind::FileName:
        case DocumentChange::Kind::Modified:
            break;
        }
    });
    document.DuplicateWeapon(0, "COPY");
    document.RenameWeapon(0, "GUN");
    document.Undo();
    document.Redo();
    document.Close();
    // The copy raises the count from 2 to 3 only in its changed announcement. Close's
    // about-to-reset still sees 3 lines and its reset sees 0.
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "about to change 1, 2, line 0 PISTOL",
                         "changed 1, 3, line 0 PISTOL",
                         "about to change 1, 3, line 0 PISTOL",
                         "changed 1, 3, line 0 GUN",
                         "about to change 1, 3, line 0 GUN",
                         "changed 1, 3, line 0 PISTOL",
                         "about to change 1, 3, line 0 PISTOL",
                         "changed 1, 3, line 0 GUN",
                         "about to reset, 3",
                         "reset, 0",
                     }));
}

// However many of a line's fields one edit sets, the step keeps one change
// of the line, from its text before the edit to its text after.
TEST(DocumentHistory, AStepKeepsOneChangePerLine) {
    WeaponDocument document(LineList{Pistol, Ak47});
    Recorder recorder(document);
    const FieldAssignment assignments[] = {
        {0, Damage, std::string("11")},   {1, Damage, std::string("22")},
        {0, Reload, std::string("900")},  {1, Reload, std::string("901")},
        {0, Identifier, std::string("GUN")},
    };
    // Five assignments on two lines are one edit, even though PISTOL gets three fields and AK47
    // two.
    ASSERT_EQ(document.SetFields(assignments), EditOutcome::Changed);
    const std::string gun =
        SetToken(SetToken(SetToken(Pistol, Damage, "11"), Reload, "900"), Identifier, "GUN");
    const std::string ak = SetToken(SetToken(Ak47, Damage, "22"), Reload, "901");
    EXPECT_EQ(document.WeaponLines(), (LineList{gun, ak}));
    // One announcement holds one replacement per line, each from the line's text before the whole
    // edit to its text after, and Modified follows once.
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"replaced 0 PISTOL>GUN; replaced 1 AK47>AK47", "modified"}));
    document.Undo();
    EXPECT_EQ(document.WeaponLines(), (LineList{Pistol, Ak47}));
    document.Redo();
    EXPECT_EQ(document.WeaponLines(), (LineList{gun, ak}));
}

} // namespace
