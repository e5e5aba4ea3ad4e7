/*
 * Tests the number parser for typed entries and the readers built on it. ParseEntry is checked on
 * narrow and UTF-16 text with one table of cases. CheckEntry also hands each refusal message to a
 * hook, and CheckEntryText fills a message without calling the hook. ReadIntegrationTime and
 * ReadTimeSettings add trimming, clamping and limits on top. SaisieHookTest installs a collecting
 * hook in SetUp and removes it in TearDown, so the hook never refers to a destroyed fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "processing/Saisie.h"
#include "processing/TypedValues.h"

namespace {

// One row of the parse table: the text, the status ParseEntry must return and the value it must
// leave, compared exactly.
struct TParseCase {
    const char* Text;
    int32_t Status;
    double Value;
};

// Eight decimals are kept, so "0.123456789" gives 0.12345678. Characters after the eighth decimal
// are not examined, so "1.12345678z" passes while "1.2a" fails. The integer part must fit a signed
// 32-bit int: 2147483647 passes, 2147483648 is EntryTooLarge. Leading zeros do not count towards
// that limit. A bad character is reported before an overflow ("99999999999x").
const TParseCase ParseCases[] = {
    {"", EntryOk, 0.0},
    {"7", EntryOk, 7.0},
    {"-", EntryOk, 0.0},
    {"+", EntryOk, 0.0},
    {".", EntryOk, 0.0},
    {",", EntryOk, 0.0},
    {"x", EntryBadCharacter, 0.0},
    {"2,5", EntryOk, 2.5},
    {"2.5", EntryOk, 2.5},
    {"-2,5", EntryOk, -2.5},
    {"+.5", EntryOk, 0.5},
    {"-.5", EntryOk, -0.5},
    {"12.", EntryOk, 12.0},
    {"3.", EntryOk, 3.0},
    {"-.", EntryOk, 0.0},
    {"0.05", EntryOk, 0.05},
    {"1,000.5", EntryTooManySeparators, 0.0},
    {"1.5.2", EntryTooManySeparators, 0.0},
    {"1e3", EntryBadCharacter, 0.0},
    {" 12", EntryBadCharacter, 0.0},
    {"12 ", EntryBadCharacter, 0.0},
    {"--5", EntryBadCharacter, 0.0},
    {"+-5", EntryBadCharacter, 0.0},
    {"5-", EntryBadCharacter, 0.0},
    {"12a", EntryBadCharacter, 0.0},
    {"1.2a", EntryBadCharacter, 0.0},
    {"a.5", EntryBadCharacter, 0.0},
    {"0.123456789", EntryOk, 0.12345678},
    {"1.12345678z", EntryOk, 1.12345678},
    {"-0", EntryOk, 0.0},
    {"2147483647", EntryOk, 2147483647.0},
    {"-2147483647.5", EntryOk, -2147483647.5},
    {"2147483648", EntryTooLarge, 0.0},
    {"99999999999999999999.5", EntryTooLarge, 0.0},
    {"99999999999x", EntryBadCharacter, 0.0},
    {"99999999999.5x", EntryBadCharacter, 0.0},
    {"000000000000000000001", EntryOk, 1.0},
};

TEST(Saisie, ParseTable)
{
    for (const TParseCase& c : ParseCases) {
        SCOPED_TRACE(std::string("text '") + c.Text + "'");
        // The start value 123 is not any expected result, so each case shows that ParseEntry
        // writes the output even on refusal, where it writes 0.
        double v = 123.0;
        EXPECT_EQ(ParseEntry(std::string_view(c.Text), v), c.Status);
        EXPECT_EQ(v, c.Value);
        // The wide entry point gives the same answer.
        const std::string s = c.Text;
        // Each byte is widened to one char16_t; every table text is ASCII, so the wide text holds
        // the same characters.
        const std::u16string wide(s.begin(), s.end());
        double w = 123.0;
        EXPECT_EQ(ParseEntry(std::u16string_view(wide), w), c.Status);
        EXPECT_EQ(w, c.Value);
    }
}

TEST(Saisie, NegativeZeroComesOutAsPlainZero)
{
    double v = 1.0;
    ASSERT_EQ(ParseEntry(std::string_view("-0"), v), EntryOk);
    // -0.0 compares equal to 0.0, so the table cannot tell them apart; signbit can.
    EXPECT_FALSE(std::signbit(v));
}

TEST(Saisie, CharactersAbove255AreNeverDigitsSignsOrSeparators)
{
    // Fullwidth digit, Arabic-Indic digit, fullwidth full stop.
    for (const std::u16string& text : {std::u16string(u"\uFF11"), std::u16string(u"1\u0663"), std::u16string(u"1\uFF0E5"),
                                       std::u16string(u"\u2212" u"5")}) {
        double v = 9.0;
        // Even on refusal, the value is overwritten with 0 from its start of 9.
        EXPECT_EQ(ParseEntry(std::u16string_view(text), v), EntryBadCharacter);
        EXPECT_EQ(v, 0.0);
    }
    // A Latin-1 byte of a file line (superscript two) is no digit either.
    double v = 9.0;
    // Byte 0xB2 in narrow text is taken as a Latin-1 character and is refused like the wide ones.
    EXPECT_EQ(ParseEntry(std::string_view("1\xB2"), v), EntryBadCharacter);
}

TEST(Saisie, TextLongerThan255CharactersIsRefused)
{
    // "1." plus 253 zeros is exactly 255 characters, the longest text accepted.
    const std::string ok = "1." + std::string(253, '0');
    ASSERT_EQ(ok.size(), 255u);
    double v = 0.0;
    EXPECT_EQ(ParseEntry(std::string_view(ok), v), EntryOk);
    EXPECT_EQ(v, 1.0);
    // One more character gives 256 and EntryTooLong, and the value is reset from 1 to 0.
    const std::string tooLong = ok + "0";
    EXPECT_EQ(ParseEntry(std::string_view(tooLong), v), EntryTooLong);
    EXPECT_EQ(v, 0.0);
}

class SaisieHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures this, so it must be cleared in TearDown before the fixture goes
        // away.
        SetEntryMessageHook([this](const TEntryMessage& m) { Shown.push_back(m); });
    }
    void TearDown() override { SetEntryMessageHook(nullptr); }
    std::vector<TEntryMessage> Shown;
};

// Two of the five calls are refused, so exactly two messages are expected; "" and "-" are EntryOk
// and show nothing.
TEST_F(SaisieHookTest, CheckEntryShowsOneMessagePerBadText)
{
    double v = 5.0;
    EXPECT_EQ(CheckEntry(std::u16string_view(u"1.5.2"), v), EntryTooManySeparators);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(CheckEntry(std::u16string_view(u"12a"), v), EntryBadCharacter);
    EXPECT_EQ(CheckEntry(std::u16string_view(u""), v), EntryOk);
    EXPECT_EQ(CheckEntry(std::u16string_view(u"-"), v), EntryOk);
    // The narrow overload accepts the comma as decimal separator too.
    EXPECT_EQ(CheckEntry(std::string_view("4,25"), v), EntryOk);
    EXPECT_EQ(v, 4.25);

    ASSERT_EQ(Shown.size(), 2u);
    // The expected texts are UTF-8 bytes.
    EXPECT_EQ(Shown[0].Text, "Trop de s\xC3\xA9parateurs.");
    EXPECT_EQ(Shown[0].Caption, "Erreur saisie");
    EXPECT_EQ(Shown[1].Text, "Caract\xC3\xA8re non valide.");
    EXPECT_EQ(Shown[1].Caption, "Erreur saisie");
}

TEST_F(SaisieHookTest, SilentPartsNeverCallTheHook)
{
    double v = 0.0;
    TEntryMessage m;
    // CheckEntryText fills m, but Shown must stay empty at the end.
    EXPECT_EQ(CheckEntryText(std::u16string_view(u"1..2"), v, m), EntryTooManySeparators);
    EXPECT_EQ(m.Text, "Trop de s\xC3\xA9parateurs.");
    EXPECT_EQ(CheckEntryText(std::u16string_view(u"3"), v, m), EntryOk);
    // A good entry clears the message, so a refusal from the previous call is not left in m.
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(ParseEntry(std::u16string_view(u"zz"), v), EntryBadCharacter);
    EXPECT_TRUE(Shown.empty());
}

// A validated entry (Enter in the integration-time box): blanks around a
// number are dropped, anything that is no number is refused with the parser's
// message and the time stays, a number is clamped to 1.5 ... 5000 ms.
TEST(TypedIntegrationTime, TakenClampedOrRefusedWithTheParsersMessage)
{
    // Unlike ParseEntry, ReadIntegrationTime trims tabs and no-break spaces. Empty or sign-only
    // text is refused as no number. Numbers that ParseEntry calls too large, such as 2147483648,
    // are clamped to 5000 rather than refused. The last case has 257 characters but 255 after
    // trimming and is taken, so the length limit applies after trimming.
    const std::string badChar = "Caract\xC3\xA8re non valide.";
    struct TCase {
        std::u16string Text;
        double Ms;             // time afterwards, starting from 58 ms
        std::string Message;   // empty: taken
    };
    const TCase cases[] = {
        {u"2,5", 2.5, ""},
        {u"10 ", 10.0, ""},
        {u" \t10\u00A0", 10.0, ""},
        {u"9000", 5000.0, ""},
        {u"0", 1.5, ""},
        {u"-3", 1.5, ""},
        {u"2147483647", 5000.0, ""},
        {u"2147483648", 5000.0, ""},
        {u"99999999999999999999.5", 5000.0, ""},
        {u"-2147483648", 1.5, ""},
        {u"abc", 58.0, badChar},
        {u"NaN", 58.0, badChar},
        {u"inf", 58.0, badChar},
        {u"1e3", 58.0, badChar},
        {u"1 0", 58.0, badChar},
        {u"1.5.2", 58.0, "Trop de s\xC3\xA9parateurs."},
        {u"", 58.0, "Aucun nombre saisi."},
        {u"   ", 58.0, "Aucun nombre saisi."},
        {u"-", 58.0, "Aucun nombre saisi."},
        {u",", 58.0, "Aucun nombre saisi."},
        {std::u16string(300, u'1'), 58.0, "Texte trop long."},
        {u" " + std::u16string(255, u'1') + u" ", 5000.0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Text.begin(), c.Text.begin() + std::min<size_t>(c.Text.size(), 30)));
        double ms = 58.0;
        TEntryMessage m;
        // The return value is true exactly when no message was produced.
        EXPECT_EQ(ReadIntegrationTime(c.Text, ms, m), c.Message.empty());
        EXPECT_EQ(ms, c.Ms);
        EXPECT_EQ(m.Text, c.Message);
        if (!c.Message.empty()) {
            EXPECT_EQ(m.Caption, "Erreur saisie");
        }
    }
}

// The time settings: text that is no number, an empty box or a total or
// step not above zero blocks Start with one message per bad box; a good step
// is brought within the limits of that total and the change is reported.
TEST(TypedTimeSettings, BadBoxesBlockStartWithOneMessageEach)
{
    // The step limits below follow from 10 ms and averaging 1. For example, a step of 0.01 becomes
    // 0.176, and a step of 50 against a total of 60 becomes 60/3 = 20.
    const std::string badChar = "Caract\xC3\xA8re non valide.";
    // 10 ms, averaging 1: shortest step 1.1 x 0.16 s = 0.176 s; longest a third of the total.
    struct TCase {
        std::u16string Total, Step;
        // Both boxes are read even when the first is bad, so "abc" with "1.2.3" gives two
        // messages.
        std::vector<std::string> Messages;  // in box order; empty: Start runs
        double TotalTime, TimeStep;
    };
    const TCase cases[] = {
        {u"60", u"2", {}, 60.0, 2.0},
        {u"60,5", u" 2.5 ", {}, 60.5, 2.5},
        {u"60", u"0,01", {}, 60.0, 0.176},  // limited to the shortest step
        {u"60", u"50", {}, 60.0, 20.0},     // limited to a third of the total
        {u"a", u"2", {badChar}, 0, 0},
        {u"", u"2", {"Aucun nombre saisi."}, 0, 0},
        {u"-5", u"2", {"The acquisition time must be more than 0 s."}, 0, 0},
        {u"0", u"2", {"The acquisition time must be more than 0 s."}, 0, 0},
        {u"60", u"x", {badChar}, 0, 0},
        {u"60", u"-1", {"The step delay must be more than 0 s."}, 0, 0},
        {u"abc", u"1.2.3", {badChar, "Trop de s\xC3\xA9parateurs."}, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Total.begin(), c.Total.end()) + " / " + std::string(c.Step.begin(), c.Step.end()));
        // The arguments are an integration time of 10 ms and an averaging of 1.
        const TTimeSettingsRead r = ReadTimeSettings(c.Total, c.Step, 10.0, 1);
        EXPECT_EQ(r.Ok, c.Messages.empty());
        ASSERT_EQ(r.Problems.size(), c.Messages.size());
        for (size_t k = 0; k < c.Messages.size(); ++k)
            EXPECT_EQ(r.Problems[k].second.Text, c.Messages[k]);
        if (c.Messages.size() == 1) {
            // In the single-problem cases, a total of "60" means the step box was the bad one.
            EXPECT_EQ(r.Problems[0].first, c.Total == u"60" ? TTimeField::TimeStep : TTimeField::TotalTime);
        }
        if (r.Ok) {
            EXPECT_DOUBLE_EQ(r.TotalTime, c.TotalTime);
            EXPECT_NEAR(r.TimeStep, c.TimeStep, 1e-12);
            // StepLimited is expected only for the two steps brought within limits.
            EXPECT_EQ(r.StepLimited, c.Step == u"0,01" || c.Step == u"50");
        }
    }
}

}  // namespace
