/*
 * Tests for CheckText: each parameterised case feeds a text and expects exactly its findings, in
 * line order. The error and warning counts must match those findings. The same bytes are written
 * to a temporary file, and WeaponDocument::Load must succeed exactly when Loads() says it should.
 * Further tests cover the identifiers CheckText collects, the CountOnly mode that keeps only a
 * count, and the streaming form that hands findings and progress to callbacks instead of storing
 * them.
 */
#include "filecheck.h"
#include "tempdir.h"
#include "weapondocument.h"
#include "weaponrecord.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>

using namespace weaponcheck;

namespace weaponcheck {
// Readable findings in failure messages.
void PrintTo(const Finding& finding, std::ostream* out) {
    *out << finding.line << ": " << static_cast<int>(finding.severity) << ": " << finding.message
         << " (field " << finding.field << ")";
}
} // namespace weaponcheck

namespace {

// Fields 2 to 22 of a record, each after one blank.
const std::string Tail = " INSTANT_HIT 50.0 1 800 12 10 -1.0 -1.0 -1.0 -1.0 0.5 -0.02 0.10 "
                         "WEAPON_PISTOL_body null 3 5 3 0 120 64";
// Fields 3 to 22.
const std::string TailAfterFireType = Tail.substr(std::string(" INSTANT_HIT").size());
// Tail holds 21 fields, so Pistol is a valid 22-field record that other cases pad, break or
// repeat.
const std::string Pistol = "PISTOL" + Tail;

// TailAfterFireType begins with its own blank, so the given fire type becomes field 2 with exactly
// one blank on each side.
std::string WithFireType(std::string_view identifier, std::string_view fireType) {
    return std::string(identifier) + " " + std::string(fireType) + TailAfterFireType;
}

// The expected counts treat a run of blanks and tabs as one separator, with an empty field before
// a leading run or after a trailing one. For example, " \t" + Pistol + " " gives 1 + 22 + 1 = 24,
// and a lone tab gives 2.
Finding Error(int line, int fields) {
    return {line, Severity::Error,
            "record has " + std::to_string(fields) + (fields == 1 ? " field" : " fields") +
                ", expected 22"};
}
// A note carries no field, unlike the warnings below; findings compare by all their members, so
// the field must match too.
Finding Note(int line, std::string message) {
    return {line, Severity::Note, std::move(message)};
}
// A warning names the field it is about.
Finding Warning(int line, weapondata::Field field, std::string message) {
    return {line, Severity::Warning, std::move(message), field};
}

// These texts must match CheckText's messages byte for byte, because findings are compared whole.
const std::string LeadingNote = "the line starts with a blank or tab, so the identifier (field 1) "
                                "is empty";
const std::string TrailingNote = "the line ends with a blank or tab, so the last field is empty";
const std::string BlanksOnlyNote = "the line holds only blanks or tabs, so it is read as a record; "
                                   "an empty line must hold nothing at all";
const std::string PaddedTerminatorNote = "blanks or tabs around the terminator make it a record; "
                                         "'ENDWEAPONDATA' must stand alone on its line";
const std::string IndentedCommentNote = "blanks or tabs before the '#' make this comment a record; "
                                        "a comment must start with '#' as the very first "
                                        "character of the line";

std::string TerminatorCaseNote(std::string_view written) {
    return "'" + std::string(written) +
           "' is read as a record; the terminator must be written 'ENDWEAPONDATA' in capital "
           "letters";
}
// The kind is the line the mark hides: "comment" or "terminator" in the cases below.
std::string ByteOrderMarkNote(std::string_view kind) {
    return "the file starts with a UTF-8 byte-order mark (bytes EF BB BF), so this " +
           std::string(kind) + " is read as a record; save the file without a byte-order mark";
}
std::string FireTypeWarning(std::string_view fireType) {
    return "fire type '" + std::string(fireType) +
           "' is not one of MELEE, INSTANT_HIT, PROJECTILE, AREA_EFFECT; the editor shows it as "
           "Melee and keeps it unless another fire type is chosen";
}
// The list of accepted forms comes from the cases FlagsThatAreNoInteger and FlagsTheEditorReads.
std::string FlagsWarning(std::string_view flags) {
    return "Flags value '" + std::string(flags) +
           "' is not a 32-bit integer (decimal, or hexadecimal after $, x or 0x); the editor "
           "cannot show its flags and keeps it unless a flag is changed";
}
// Cutting Tail after its last blank drops only field 22 (the "64"), so flags replaces the Flags
// field and the record keeps 22 fields.
std::string WithFlags(std::string_view identifier, std::string_view flags) {
    return std::string(identifier) + Tail.substr(0, Tail.rfind(' ') + 1) + std::string(flags);
}
const std::string NulMessage = "a NUL byte; the lines after it would be lost";

// name becomes the test's suffix through CaseName, so it must be a valid test name and unique
// within its suite.
struct CheckCase {
    const char* name;
    std::string text;
    std::vector<Finding> findings;
};

std::string CaseName(const testing::TestParamInfo<CheckCase>& info) {
    return info.param.name;
}

class FileCheckFindings : public testing::TestWithParam<CheckCase> {};

// EXPECT_EQ on the vectors checks order as well as content, so findings on one line must come in
// the order listed, errors before notes.
TEST_P(FileCheckFindings, AreReportedInLineOrder) {
    const FileCheck check = CheckText(GetParam().text);
    EXPECT_EQ(check.findings, GetParam().findings);

    const auto count = [&](Severity severity) {
        return static_cast<int>(
            std::count_if(check.findings.begin(), check.findings.end(),
                          [&](const Finding& f) { return f.severity == severity; }));
    };
    // errors and warnings are separate counters in FileCheck; notes are counted in neither.
    EXPECT_EQ(check.errors, count(Severity::Error));
    EXPECT_EQ(check.warnings, count(Severity::Warning));
    // The check must agree with the editor's own loading.
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("weapon.dat"), GetParam().text);
    weapondata::WeaponDocument document;
    EXPECT_EQ(check.Loads(),
              document.Load(dir.File("weapon.dat")) == weapondata::LoadOutcome::Loaded);
}

// Each note follows the error it explains on the same line. NoPlainCause shows a field-count error
// with no note when no recognised cause applies. AcceptableLines holds a comment, a bare '#', an
// empty line, the terminator and a record after it, and none of them gives a finding.
INSTANTIATE_TEST_SUITE_P(
    Notes, FileCheckFindings,
    testing::Values(
        CheckCase{"LeadingBlank", " " + Pistol, {Error(1, 23), Note(1, LeadingNote)}},
        CheckCase{"LeadingTab", "\t" + Pistol, {Error(1, 23), Note(1, LeadingNote)}},
        CheckCase{"TrailingBlank", Pistol + " ", {Error(1, 23), Note(1, TrailingNote)}},
        CheckCase{"TrailingTabs", Pistol + "\t\t", {Error(1, 23), Note(1, TrailingNote)}},
        CheckCase{"BothEnds",
                  " \t" + Pistol + " ",
                  {Error(1, 24), Note(1, LeadingNote), Note(1, TrailingNote)}},
        CheckCase{"BlanksOnly", "# a\r\n \t \r\n", {Error(2, 2), Note(2, BlanksOnlyNote)}},
        CheckCase{"OneTabOnly", "\t", {Error(1, 2), Note(1, BlanksOnlyNote)}},
        CheckCase{"TerminatorLowerCase",
                  Pistol + "\r\nendweapondata\r\n",
                  {Error(2, 1), Note(2, TerminatorCaseNote("endweapondata"))}},
        CheckCase{"TerminatorMixedCase",
                  "EndWeaponData",
                  {Error(1, 1), Note(1, TerminatorCaseNote("EndWeaponData"))}},
        CheckCase{"TerminatorTrailingBlank",
                  "ENDWEAPONDATA ",
                  {Error(1, 2), Note(1, PaddedTerminatorNote)}},
        CheckCase{"TerminatorLeadingTab",
                  "\tENDWEAPONDATA",
                  {Error(1, 2), Note(1, PaddedTerminatorNote)}},
        CheckCase{"TerminatorWrongCaseAndPadded",
                  " endWEAPONDATA\t",
                  {Error(1, 3), Note(1, TerminatorCaseNote("endWEAPONDATA")),
                   Note(1, PaddedTerminatorNote)}},
        CheckCase{"ByteOrderMarkBeforeComment",
                  "\xEF\xBB\xBF# Weapon table\r\n" + Pistol,
                  {Error(1, 3), Note(1, ByteOrderMarkNote("comment"))}},
        CheckCase{"ByteOrderMarkBeforeTerminator",
                  "\xEF\xBB\xBF"
                  "ENDWEAPONDATA",
                  {Error(1, 1), Note(1, ByteOrderMarkNote("terminator"))}},
        // Only the first bytes of a file can be a byte-order mark.
        CheckCase{"ByteOrderMarkLaterIsNoCause", "# a\n\xEF\xBB\xBF# b", {Error(2, 2)}},
        CheckCase{"IndentedComment", "  # a comment", {Error(1, 4), Note(1, IndentedCommentNote)}},
        CheckCase{"NoPlainCause", "PISTOL INSTANT_HIT 50.0", {Error(1, 3)}},
        CheckCase{"AcceptableLines",
                  "# comment\r\n#\r\n\r\n" + Pistol + "\r\nENDWEAPONDATA\r\nAK47" + Tail,
                  {}}),
    CaseName);

// In RepeatsAmongBrokenLinesAreNotWarned, the 3-field PISTOL line is only an error, so the later
// valid PISTOL is not reported as a repeat of it. Among the Flags values, "$FFFFFFFF" and "-1" are
// accepted while decimal "4294967296" is not. RepeatAndFireTypeOnOneLine lists the identifier
// warning before the fire-type warning on the same line.
INSTANTIATE_TEST_SUITE_P(
    Warnings, FileCheckFindings,
    testing::Values(
        CheckCase{
            "SameIdentifier",
            "# a\n" + Pistol + "\n" + Pistol,
            {Warning(3, weapondata::Identifier, "identifier 'PISTOL' is already used on line 2")}},
        CheckCase{"IdentifierDiffersInCase",
                  Pistol + "\npistol" + Tail,
                  {Warning(2, weapondata::Identifier,
                           "identifier 'pistol' differs only in case from 'PISTOL' on line 1")}},
        // A repeat names the first line that holds it exactly, where there is one.
        CheckCase{
            "ExactRepeatWinsOverCaseRepeat",
            "AK47" + Tail + "\nak47" + Tail + "\nak47" + Tail + "\nAk47" + Tail,
            {Warning(2, weapondata::Identifier,
                     "identifier 'ak47' differs only in case from 'AK47' on line 1"),
             Warning(3, weapondata::Identifier, "identifier 'ak47' is already used on line 2"),
             Warning(4, weapondata::Identifier,
                     "identifier 'Ak47' differs only in case from 'AK47' on line 1")}},
        // The Latin-1 capitals fold as A to Z do; the multiplication sign is
        // no letter.
        CheckCase{"Latin1LettersAreFolded",
                  "\xC9P\xC9"
                  "E" +
                      Tail +
                      "\n\xE9P\xE9"
                      "E" +
                      Tail + "\n\xD7" + Tail + "\n\xF7" + Tail,
                  {Warning(2, weapondata::Identifier,
                           "identifier '\xE9P\xE9"
                           "E' differs only in case from '\xC9P\xC9"
                           "E' on line 1")}},
        CheckCase{"RepeatsAmongBrokenLinesAreNotWarned", "PISTOL 1 2\n" + Pistol, {Error(1, 3)}},
        CheckCase{"FireTypeInMixedCase",
                  WithFireType("KNIFE", "Melee"),
                  {Warning(1, weapondata::FireType, FireTypeWarning("Melee"))}},
        CheckCase{"FireTypeInLowerCase",
                  WithFireType("AK47", "instant_hit"),
                  {Warning(1, weapondata::FireType, FireTypeWarning("instant_hit"))}},
        CheckCase{"FireTypeMisspelt",
                  WithFireType("AK47", "INSTANT-HIT"),
                  {Warning(1, weapondata::FireType, FireTypeWarning("INSTANT-HIT"))}},
        CheckCase{"KnownFireTypes",
                  WithFireType("A", "MELEE") + "\n" + WithFireType("B", "INSTANT_HIT") + "\n" +
                      WithFireType("C", "PROJECTILE") + "\n" + WithFireType("D", "AREA_EFFECT"),
                  {}},
        CheckCase{"FlagsThatAreNoInteger",
                  WithFlags("A", "abc") + "\n" + WithFlags("B", "4294967296") + "\n" +
                      WithFlags("C", "1.0") + "\n" + WithFlags("D", "") + " ",
                  {Warning(1, weapondata::Flags, FlagsWarning("abc")),
                   Warning(2, weapondata::Flags, FlagsWarning("4294967296")),
                   Warning(3, weapondata::Flags, FlagsWarning("1.0")),
                   Warning(4, weapondata::Flags, FlagsWarning(""))}},
        CheckCase{"FlagsTheEditorReads",
                  WithFlags("A", "-1") + "\n" + WithFlags("B", "$FFFFFFFF") + "\n" +
                      WithFlags("C", "0x10000") + "\n" + WithFlags("D", "+7"),
                  {}},
        CheckCase{
            "RepeatAndFireTypeOnOneLine",
            Pistol + "\n" + WithFireType("PISTOL", "melee"),
            {Warning(2, weapondata::Identifier, "identifier 'PISTOL' is already used on line 1"),
             Warning(2, weapondata::FireType, FireTypeWarning("melee"))}}),
    CaseName);

// "X Y" has two fields: one error per line it stands on.
const std::string Bad = "X Y";

INSTANTIATE_TEST_SUITE_P(
    LineNumbers, FileCheckFindings,
    testing::Values(
        CheckCase{"CrLf",
                  "# a\r\n" + Bad + "\r\n" + Pistol + "\r\n" + Bad + "\r\n",
                  {Error(2, 2), Error(4, 2)}},
        CheckCase{"LoneCr", "# a\r" + Bad + "\r" + Pistol + "\r" + Bad, {Error(2, 2), Error(4, 2)}},
        CheckCase{"LoneLf",
                  "# a\n" + Bad + "\n" + Pistol + "\n" + Bad + "\n",
                  {Error(2, 2), Error(4, 2)}},
        CheckCase{"MixedBreaks", "# a\r\n\n" + Bad + "\r\r\n" + Bad, {Error(3, 2), Error(5, 2)}},
        CheckCase{"LfCrIsTwoBreaks", "# a\n\r" + Bad, {Error(3, 2)}},
        CheckCase{"NulHidesTheLinesAfterIt",
                  Bad + "\r\n" + Pistol + std::string("\0", 1) + "\r\n" + Bad + "\r\n" + Bad,
                  {Error(1, 2), {2, Severity::Error, NulMessage}}},
        CheckCase{"NulInsideALine",
                  "# a\r\nX" + std::string("\0", 1) + " Y Z\r\n" + Bad,
                  {Error(2, 1), {2, Severity::Error, NulMessage}}},
        CheckCase{"NulAtTheStartOfALine",
                  "# a\r\n" + std::string("\0", 1) + "# b",
                  {{2, Severity::Error, NulMessage}}},
        CheckCase{"NulPaddingAtTheEnd", Pistol + "\r\n" + std::string(3, '\0'), {}}),
    CaseName);

// A block is seven lines: opening marker, ours, base marker, base, separator, theirs and closing
// marker. Conflict(first, first + 6) therefore spans one whole block.
std::string ConflictBlock(const std::string& ours, const std::string& base,
                          const std::string& theirs) {
    return "<<<<<<< ours\r\n" + ours + "\r\n||||||| base\r\n" + base + "\r\n=======\r\n" + theirs +
           "\r\n>>>>>>> theirs\r\n";
}
// The range runs from the block's opening marker to its last line. Without a closing marker, it
// ends at the last line of the text, as in BlockWithoutItsEnd (2 to 5).
Finding Conflict(int first, int last) {
    return {first, Severity::Error,
            "unresolved merge conflict (lines " + std::to_string(first) + " to " +
                std::to_string(last) + ")"};
}
// Tail.substr(29) skips " INSTANT_HIT 50.0 1 800 12 10" (12+5+2+4+3+3 = 29 characters), so this
// record differs from Pistol only in field 7, 40 instead of 10.
const std::string PistolDamage40 = "PISTOL INSTANT_HIT 50.0 1 800 12 40" + Tail.substr(29);

// A block that a merge left is one error, whatever its lines hold: the
// repeated identifiers of its sides are no warnings.
INSTANTIATE_TEST_SUITE_P(
    MergeConflicts, FileCheckFindings,
    testing::Values(
        CheckCase{"OneBlock",
                  "# h\r\n" + ConflictBlock(PistolDamage40, Pistol, Pistol) + "AK47" + Tail,
                  {Conflict(2, 8)}},
        CheckCase{"TwoBlocksAndAnErrorBetween",
                  ConflictBlock(Pistol, Pistol, Pistol) + Bad + "\r\n" +
                      ConflictBlock("", "", Pistol),
                  {Conflict(1, 7), Error(8, 2), Conflict(9, 15)}},
        CheckCase{"BlockWithoutItsEnd",
                  Pistol + "\r\n<<<<<<< HEAD\r\n" + Pistol + "\r\n=======\r\n" + Bad,
                  {Conflict(2, 5), Note(2, "the block has no closing '>>>>>>>' line")}},
        CheckCase{"LeftOverMarkers",
                  Pistol + "\n=======\n>>>>>>> theirs " + Tail,
                  {{2, Severity::Error,
                    "left-over merge conflict marker '=======' outside a conflict block"},
                   {3, Severity::Error,
                    "left-over merge conflict marker '>>>>>>>' outside a conflict block"}}},
        CheckCase{"WarningsAfterTheBlockCountItsLinesAsLines",
                  ConflictBlock(Pistol, Pistol, Pistol) + Pistol + "\r\n" + Pistol,
                  {Conflict(1, 7), Warning(9, weapondata::Identifier,
                                           "identifier 'PISTOL' is already used on line 8")}}),
    CaseName);

// The identifiers are the first fields of the 22-field records in file order, stored as raw bytes.
// The tab-led line "\tX" is not among them. Repeats are kept, and so is the record after
// ENDWEAPONDATA.
TEST(FileCheckIdentifiers, AreTheRecordIdentifiersInFileOrderAsBytes) {
    const FileCheck check =
        CheckText("# PISTOL\r\n\tX\r\n" + Pistol +
                  "\r\n\xC9P\xC9"
                  "E" +
                  Tail + "\r\n\r\nAK47" + Tail + "\r\nENDWEAPONDATA\r\n" + Pistol + "\r\n");
    EXPECT_EQ(check.identifiers, (std::vector<std::string>{"PISTOL",
                                                           "\xC9P\xC9"
                                                           "E",
                                                           "AK47", "PISTOL"}));
    EXPECT_FALSE(check.Loads());
}

// Empty text is a file with no lines: it loads and has nothing to report.
TEST(FileCheckIdentifiers, EmptyTextLoadsWithNone) {
    const FileCheck check = CheckText("");
    EXPECT_TRUE(check.Loads());
    EXPECT_TRUE(check.identifiers.empty());
    EXPECT_TRUE(check.findings.empty());
}

// CountOnly still counts weapons and reports the same findings, including repeat warnings; only
// the identifiers vector stays empty.
TEST(FileCheckIdentifiers, CountOnlyCountsTheWeaponsWithoutKeepingTheirNames) {
    const std::string text = "# x\r\n" + Pistol + "\r\nAK47" + Tail + "\r\n";
    const FileCheck kept = CheckText(text);
    const FileCheck counted = CheckText(text, Identifiers::CountOnly);
    EXPECT_EQ(kept.identifiers, (std::vector<std::string>{"PISTOL", "AK47"}));
    EXPECT_EQ(kept.weapons, 2);
    EXPECT_TRUE(counted.identifiers.empty());
    EXPECT_EQ(counted.weapons, 2);
    EXPECT_EQ(counted.findings, kept.findings);
}

// Each round appends three lines. The repeated PISTOL gives a repeat warning from the second round
// on. The BAD line has Flags "1.5", giving a Flags warning and, from the second round, a repeat
// warning. The two-field AK47 line gives an error. Beyond 3.5 MB the text gets a conflict block
// with no closing marker and a NUL that hides the rest of its line.
TEST(FileCheckStreaming, HandsOverTheFindingsInTheOrderTheCheckListsThem) {
    // Several pieces of text: findings on both sides of their seams, a
    // conflict block left open and a NUL that hides a line.
    std::string text = "# big\r\n";
    // The last field of Tail is replaced by "1.5", so the record keeps 22 fields but its Flags is
    // no integer.
    const std::string bad = "BAD" + Tail.substr(0, Tail.rfind(' ')) + " 1.5\r\n";
    while (text.size() < 3'500'000)
        text += Pistol + "\r\n" + bad + "AK47 MELEE\r" + "\n";
    text += "<<<<<<< ours\r\nX\r\n";
    text += std::string("Y\0Z\r\n", 6);
    const FileCheck held = CheckText(text, Identifiers::CountOnly);
    // The held run is the reference: its findings vector holds everything the streamed run must
    // hand over.
    ASSERT_GT(held.findings.size(), 50'000u);

    std::vector<Finding> found;
    std::vector<std::size_t> checked;
    // With a finding callback, findings go to the callback instead of the vector, while the
    // counters and the weapon count are still kept.
    const FileCheck streamed = CheckText(
        text, Identifiers::CountOnly, [&](const Finding& finding) { found.push_back(finding); },
        [&](std::size_t end) { checked.push_back(end); });
    EXPECT_EQ(found, held.findings);
    EXPECT_TRUE(streamed.findings.empty());
    EXPECT_EQ(streamed.errors, held.errors);
    EXPECT_EQ(streamed.warnings, held.warnings);
    EXPECT_EQ(streamed.weapons, held.weapons);
    // The NUL comes after the open block's first line, so its finding is the last one in line
    // order.
    EXPECT_EQ(held.findings.back().message, "a NUL byte; the lines after it would be lost");

    // Told of the text behind the check in steps, each after a line break.
    ASSERT_GT(checked.size(), 2u);
    // The second callback receives the end offset of the text checked so far. The offsets never
    // decrease, and every offset before the last falls just after an LF, so a step never splits a
    // line or a CR LF pair.
    EXPECT_TRUE(std::is_sorted(checked.begin(), checked.end()));
    for (std::size_t i = 0; i + 1 < checked.size(); ++i)
        EXPECT_EQ(text[checked[i] - 1], '\n') << checked[i];
}

} // namespace
