#include "numbercommands.h"

#include <gtest/gtest.h>

using namespace weapondata;

namespace {

struct CommandCase {
    Field field;
    std::string_view fieldText;
    char command; // '=' set to, '*' scale by, '+' add
    std::string_view operand;
    std::string text;    // the field's new text, when taken
    std::string refusal; // why not, when refused
};

const std::string HugeNumber(300000, '9');
const std::string HugeText(300000, 'x');

NumberResult Applied(const CommandCase& c) {
    const RecordField& field = FieldInfo(c.field);
    if (c.command == '=')
        return SetNumber(field, c.fieldText, c.operand);
    const ExactNumber operand = *ParseExactNumber(c.operand);
    return c.command == '*' ? ScaleNumber(field, c.fieldText, operand)
                            : AddNumber(field, c.fieldText, operand);
}

// A decimal field keeps its own number of decimals, a whole number is rounded
// half away from zero, and a field that cannot take the result is refused.
TEST(NumberCommands, ChangeEachFieldByItsKindOrSayWhyNot) {
    const std::vector<CommandCase> table{
        // Scale by.
        {Range, "75.0", '*', "1.2", "90.0", ""},
        {FireOffset2, "-0.04", '*', "1.2", "-0.05", ""}, // -0.048
        {FireOffset1, "0.63", '*', "0.5", "0.32", ""},   // 0.315
        {ModelID, "171", '*', "1.5", "257", ""},         // 256.5; a decimal without decimals
        {Range, "3.", '*', "2", "6.", ""},
        {Range, ".5", '*', "3", "1.5", ""},
        {Damage, "19", '*', "1.2", "23", ""}, // 22.8
        {Damage, "15", '*', "1.1", "17", ""}, // 16.5 away from zero
        {Damage, "19", '*', "1", "19", ""},
        {Damage, "007", '*', "1", "007", ""}, // the value stays: so does the text
        {Range, ".50", '*', "1.0", ".50", ""},
        {Damage, "19", '*', "-1", "", "Damage '-19' is not a whole number"},
        {Speed, "-1.0", '*', "-1", "1.0", ""},
        {Speed, "-1.0", '*', "0", "0.0", ""},
        {Damage, "abc", '*', "2", "", "'abc' is not a number"},
        {Range, "1.2.3", '*', "2", "", "'1.2.3' is not a number"},
        {Range, "1e-3", '*', "2", "", "'1e-3' is not a number"},
        {Animation1, "WEAPON_AK_body", '*', "2", "", "'WEAPON_AK_body' is not a number"},
        {FireType, "MELEE", '*', "2", "", "'MELEE' is not a number"},
        {Flags, "64", '*', "2", "", "'64' is not a number"},
        {Identifier, "AK47", '*', "2", "", "'AK47' is not a number"},
        {Reload, "999999999999999999", '*', "10", "", "the result has more than 18 digits"},
        // A whole number the commands cannot compute with is too large, not
        // "not a number"; a long text is cut short in the message.
        {Reload, "1234567890123456789", '*', "2", "",
         "'1234567890123456789' has more than 18 digits, too many to compute with"},
        {Range, HugeNumber, '+', "1", "",
         "'" + std::string(37, '9') + "...' has more than 18 digits, too many to compute with"},
        {Damage, HugeText, '+', "1", "", "'" + std::string(37, 'x') + "...' is not a number"},
        // Add.
        {Range, "75.0", '+', "2.25", "77.3", ""},
        {Range, "-1.0", '+', "1", "0.0", ""},
        {Damage, "19", '+', "-4", "15", ""},
        {Damage, "19", '+', "0.5", "20", ""},
        {Damage, "19", '+', "-20", "", "Damage '-1' is not a whole number"},
        {Animation2, "null", '+', "1", "", "'null' is not a number"},
        // Set to: the value as typed, when it is one of the field's kind.
        {Damage, "19", '=', "25", "25", ""},
        {Damage, "abc", '=', "25", "25", ""},
        {Range, "75.0", '=', "90", "90", ""},
        {Range, "75.0", '=', "-.5", "-.5", ""},
        {Damage, "19", '=', "2.5", "", "Damage '2.5' is not a whole number"},
        {Range, "75.0", '=', "1.2.3", "", "Range '1.2.3' is not a decimal number"},
        {Range, "75.0", '=', "", "", "Range '' is not a decimal number"},
        {Animation1, "WEAPON_AK_body", '=', "1", "", "'WEAPON_AK_body' is not a number"},
    };
    for (const CommandCase& c : table) {
        const NumberResult result = Applied(c);
        EXPECT_EQ(result.text, c.text)
            << FieldInfo(c.field).name << " " << c.fieldText << c.command << c.operand;
        EXPECT_EQ(result.refusal, c.refusal)
            << FieldInfo(c.field).name << " " << c.fieldText << c.command << c.operand;
    }
}

} // namespace
