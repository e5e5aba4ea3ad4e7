// Layout of the printed Beer-Lambert standards table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "files/CalibrationTableLayout.h"

namespace {

// "c12", "a12" ... (appended, not concatenated: GCC 12 warns falsely on "c" + s).
std::string Named(const char* prefix, int k)
{
    std::string s(prefix);
    s += std::to_string(k);
    return s;
}

std::vector<std::array<std::string, 2>> Rows(int n)
{
    std::vector<std::array<std::string, 2>> rows;
    for (int k = 1; k <= n; ++k)
        rows.push_back({Named("c", k), Named("a", k)});
    return rows;
}

const TTableText* Find(const TTableLayout& t, const std::string& text)
{
    for (const TTableText& x : t.Texts)
        if (x.Text == text)
            return &x;
    return nullptr;
}

}  // namespace

TEST(CalibrationTableLayout, TwoHundredThirtyRowsFitAnA4PageInBothOrientations)
{
    struct {
        bool Landscape;
        double W, H;
    } pages[] = {{true, 27.7, 19.0}, {false, 19.0, 27.7}};
    for (const auto& p : pages) {
        const TTableLayout t = CalibrationTableLayout({"C (mol/L)", "A"}, Rows(230), 1.5e-3, p.Landscape, p.W, p.H);
        std::set<std::string> seen;
        for (const TTableText& x : t.Texts) {
            EXPECT_GE(x.X, 0.0) << x.Text;
            EXPECT_LE(x.X + (x.Text[0] == 'c' ? 2.4 : 1.4), p.W) << x.Text << " landscape " << p.Landscape;
            EXPECT_LE(x.Y + TableRowHeight, p.H) << x.Text;
            EXPECT_LT(x.Page, t.Pages);
            EXPECT_TRUE(seen.insert(x.Text + "@" + std::to_string(x.Page)).second || x.Bold) << x.Text;
        }
        for (int k = 1; k <= 230; ++k)
            ASSERT_NE(Find(t, Named("c", k)), nullptr) << k;
        for (const TTableRule& r : t.Rules) {
            EXPECT_LE(r.Y2, p.H);
            EXPECT_GE(r.X, 0.0);
        }
        // Rows follow one another: each row is below the previous one in its
        // group, or starts a group to the right, or a new page.
        const TTableText* prev = Find(t, "c1");
        for (int k = 2; k <= 230; ++k) {
            const TTableText* cur = Find(t, Named("c", k));
            const bool below = cur->Page == prev->Page && cur->X == prev->X && cur->Y > prev->Y;
            const bool right = cur->Page == prev->Page && cur->X > prev->X;
            const bool next = cur->Page == prev->Page + 1;
            EXPECT_TRUE(below || right || next) << k;
            prev = cur;
        }
        EXPECT_EQ(Find(t, "C = 1.500E-003 mol/L")->Page, 0);
    }
}

TEST(CalibrationTableLayout, KeepsTheClassicLayoutWhereItFits)
{
    // A page big enough for four groups of 50 rows right of the graph.
    const TTableLayout t = CalibrationTableLayout({"C", "A"}, Rows(201), 0.25, true, 60.0, 40.0);
    const TTableText* c = Find(t, "C = 2.500E-001 mol/L");
    EXPECT_DOUBLE_EQ(c->X, 22.6);
    EXPECT_DOUBLE_EQ(c->Y, 1.0);
    EXPECT_DOUBLE_EQ(Find(t, "c1")->X, 23.6);
    EXPECT_DOUBLE_EQ(Find(t, "c1")->Y, 3.6);
    EXPECT_DOUBLE_EQ(Find(t, "a1")->X, 26.1);
    EXPECT_DOUBLE_EQ(Find(t, " 1:")->X, 22.8);
    EXPECT_DOUBLE_EQ(Find(t, " 1:")->RightEdge, 23.5);  // row numbers end before the concentration
    EXPECT_DOUBLE_EQ(Find(t, "101:")->RightEdge, 23.6 + 2 * 6.2 - 0.1);
    EXPECT_DOUBLE_EQ(Find(t, "c50")->Y, 33.0);
    EXPECT_DOUBLE_EQ(Find(t, "c51")->X, 29.8);  // second group, headers repeated at 3.0
    EXPECT_DOUBLE_EQ(Find(t, "c51")->Y, 3.6);
    EXPECT_DOUBLE_EQ(Find(t, "c200")->X, 23.6 + 3 * 6.2);
    EXPECT_EQ(Find(t, "c200")->Page, 0);
    EXPECT_EQ(Find(t, "c201")->Page, 1);  // a page holds four groups
    EXPECT_EQ(t.Pages, 2);
    int headers = 0;
    for (const TTableText& x : t.Texts)
        headers += x.Bold && x.Y == 3.0;
    EXPECT_EQ(headers, 2 * 5);
    // One separator left of each further group, drawn once.
    ASSERT_EQ(t.Rules.size(), 3u);
    EXPECT_DOUBLE_EQ(t.Rules[0].X, 29.8 - 1.5);
    EXPECT_DOUBLE_EQ(t.Rules[0].Y1, 3.5);
}

TEST(CalibrationTableLayout, ConcentrationLineAndEmptyGrid)
{
    EXPECT_EQ(ConcentrationLine(0.0), "C = 0.000E+000 mol/L");
    EXPECT_EQ(ConcentrationLine(0.0123), "C = 1.230E-002 mol/L");
    EXPECT_EQ(ConcentrationLine(2.5e-7), "C = 2.500E-007 mol/L");
    const TTableLayout t = CalibrationTableLayout({"C", "A"}, {}, 0.5, false, 19.0, 27.7);
    ASSERT_EQ(t.Texts.size(), 1u);
    EXPECT_DOUBLE_EQ(t.Texts[0].X, 13.6);
    EXPECT_EQ(t.Pages, 1);
}
