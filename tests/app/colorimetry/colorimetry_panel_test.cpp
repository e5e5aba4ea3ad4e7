// The colorimetry panel on a main graph: colour-matching curves while "Colors"
// is pressed, the mark and the colour temperature on "T°K", and files that are
// missing or bad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "global/Global.h"
#include "chart2d/Chart2D.h"
#include "colorimetry/Colorimetrie.h"
#include "colorimetry/qt/ColorimetryPanel.h"
#include "processing/SignalProcessing.h"

namespace {

namespace fs = std::filesystem;

std::vector<double> Planck(const std::vector<double>& nm, double kelvin)
{
    std::vector<double> v;
    for (double l : nm) {
        const double m = l * 1e-9;
        v.push_back(1e-14 / (std::pow(m, 5) * (std::exp(1.438776877e-2 / (m * kelvin)) - 1.0)));
    }
    return v;
}

class ColorimetryPanelTest : public ::testing::Test {
protected:
    fs::path Dir;
    std::string SavedAppDir;
    TChart2D Chart;
    TColorimetryPanel Panel;
    std::vector<QString> Errors;

    void SetUp() override
    {
        // The runtime directory comes from VESK_RUNTIME_DIR when it is set, otherwise from the
        // working directory; its "system" folder supplies the two files copied below.
        const char* runtime = std::getenv("VESK_RUNTIME_DIR");
        const fs::path system = fs::path(runtime ? runtime : ".") / "system";
        // The process id and the test name make the directory unique, so parallel runs and
        // different tests never share files.
        Dir = fs::temp_directory_path() /
              (std::string("vesk_colorpanel_") + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from an aborted run are cleared first, because copy_file with default options
        // fails when the target already exists.
        fs::remove_all(Dir);
        fs::create_directories(Dir / "system");
        for (const char* f : {ColourMatchFileName, SpectrumLocusFileName})
            fs::copy_file(system / f, Dir / "system" / f);
        // AppDir is saved and pointed at the test directory, with a trailing slash, before
        // InitSignalProcessing runs; TearDown restores it and calls InitSignalProcessing again so
        // later tests see the real directory.
        SavedAppDir = GlobalState.AppDir;
        GlobalState.AppDir = Dir.string() + "/";
        InitSignalProcessing();

        TSignal& s = Chart.Signal();
        s.SetNbCrv(5);
        // 2048 points from 300 nm in steps of 600/2047 end exactly at 900 nm, so both ends of the
        // grid lie outside the colour-matching table.
        SetGrid(2048, 300.0, 600.0 / 2047.0);
        for (int c = 0; c < 5; ++c) {
            // Distinct starting colours let the test see which curves Press recolours.
            s.Color[size_t(c)] = 0x123456 + TColor(c);
            for (auto& y : s.YData[size_t(c)])
                y = 10.0 * c;
        }
        s.SetCurveState(1, true);
        Panel.SetSignal(&s);
        // Errors are collected instead of shown, so each test can count them.
        Panel.OnError = [this](const QString& text) { Errors.push_back(text); };
    }

    void TearDown() override
    {
        GlobalState.AppDir = SavedAppDir;
        InitSignalProcessing();
        fs::remove_all(Dir);
    }

    // Every curve on one wavelength grid.
    void SetGrid(int points, double first, double step)
    {
        TSignal& s = Chart.Signal();
        // The point count is set first because the loop below writes XData up to index points - 1
        // on every curve.
        s.SetNbPts(points);
        // As in the window: the live curve is shown only during Real Time.
        s.SetCurveState(0, false);
        s.SetCurveState(1, true);
        for (int c = 0; c < s.NbCrv(); ++c)
            for (int i = 0; i < points; ++i)
                s.XData[size_t(c)][size_t(i)] = first + step * i;
    }

    // Reloads the diagram straight from disk as the reference for pixel comparisons; RGB32 gives
    // it one fixed pixel format.
    QImage FreshPicture() const
    {
        QImage img(QString::fromStdString((Dir / "system" / SpectrumLocusFileName).string()));
        return img.convertToFormat(QImage::Format_RGB32);
    }
};

// Only the RGB bytes are compared, so the alpha byte in a QRgb never hides a black pixel.
bool IsBlack(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0; }

}  // namespace

TEST_F(ColorimetryPanelTest, PressShowsTheColourMatchingCurvesAndReleaseGivesTheSlotsBack)
{
    TSignal& s = Chart.Signal();
    EXPECT_FALSE(Panel.imgSpectrumLocus->isVisibleTo(&Panel));
    EXPECT_EQ(Panel.lblColorTemp->text(), "----------");
    EXPECT_TRUE(Panel.lblColorTemp->font().bold());
    EXPECT_EQ(Panel.lblColorTemp->font().pixelSize(), 16);
    EXPECT_EQ(Panel.btnCalcColor->text(), QString::fromUtf8("T°K"));

    ASSERT_TRUE(Panel.Press());
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(Panel.imgSpectrumLocus->isVisibleTo(&Panel));
    EXPECT_TRUE(Panel.lblColorTemp->isVisibleTo(&Panel));
    EXPECT_TRUE(Panel.btnCalcColor->isVisibleTo(&Panel));
    EXPECT_EQ(Panel.Picture().size(), QSize(300, 300));

    const TColourMatchTable& t = ColourMatchTable;
    for (int i : {0, 500, 1024, 1500, 2047}) {
        // Each sampled wavelength is mapped to its table entry. Indices 0 and 2047 are 300 nm and
        // 900 nm, outside the table, so they test the ends of that mapping.
        const int k = ColourMatchIndex(s.XData[2][size_t(i)]);
        // Every table value is divided by 2.0273 and scaled by 100 before it is stored in slots 2,
        // 3 and 4.
        EXPECT_DOUBLE_EQ(s.YData[2][size_t(i)], t[size_t(k)].X / 2.0273 * 100.0) << i;
        EXPECT_DOUBLE_EQ(s.YData[3][size_t(i)], t[size_t(k)].Y / 2.0273 * 100.0) << i;
        EXPECT_DOUBLE_EQ(s.YData[4][size_t(i)], t[size_t(k)].Z / 2.0273 * 100.0) << i;
    }
    // The largest Y sample is expected near 100/2.0273, about 49.33, which means the table's Y
    // peaks close to 1.
    EXPECT_NEAR(*std::max_element(s.YData[3].begin(), s.YData[3].end()), 100.0 / 2.0273, 1e-3);
    EXPECT_EQ(s.Color[2], 0x0000FFu);
    EXPECT_EQ(s.Color[3], 0x008000u);
    EXPECT_EQ(s.Color[4], 0xFF0000u);
    for (int c = 2; c <= 4; ++c) {
        EXPECT_TRUE(s.GetCurveState(c)) << c;
        // While the button is pressed, slots 2 to 4 are marked not valid, and the stored slots 0
        // and 1 stay valid.
        EXPECT_EQ(SlotValid[size_t(c)], 0) << c;
    }
    EXPECT_EQ(SlotValid[0], 1);
    EXPECT_EQ(SlotValid[1], 1);
    EXPECT_EQ(s.YData[1][0], 10.0);  // the measured curve is left alone

    Panel.Release();
    EXPECT_FALSE(Panel.imgSpectrumLocus->isVisibleTo(&Panel));
    EXPECT_FALSE(Panel.btnCalcColor->isVisibleTo(&Panel));
    for (int c = 2; c <= 4; ++c) {
        EXPECT_FALSE(s.GetCurveState(c)) << c;
        EXPECT_EQ(SlotValid[size_t(c)], 1) << c;
    }
    // Released curves keep the colours the button gave them.
    EXPECT_EQ(s.Color[2], 0x0000FFu);
    EXPECT_EQ(s.Color[3], 0x008000u);
    EXPECT_EQ(s.Color[4], 0xFF0000u);
    EXPECT_TRUE(s.GetCurveState(1));
}

TEST_F(ColorimetryPanelTest, EachPressRereadsTheTable)
{
    ASSERT_TRUE(Panel.Press());
    // Index 0 is 300 nm, below the table, so it reads the first entry.
    const double before = Chart.Signal().YData[3][0];  // 300 nm -> the 360 nm entry
    {
        std::ofstream f(Dir / "system" / ColourMatchFileName, std::ios::binary);
        // The new table has 471 CRLF lines, for 360 to 830 nm, with Y equal to the divisor
        // everywhere. Y therefore becomes 2.0273/2.0273*100 = 100, and X becomes 0.5/2.0273*100,
        // about 24.66, even at the 900 nm end.
        for (int k = 0; k < 471; ++k)
            f << 360 + k << " 0.5 2.0273 0.25\r\n";
    }
    ASSERT_TRUE(Panel.Press());
    EXPECT_NE(Chart.Signal().YData[3][0], before);
    EXPECT_DOUBLE_EQ(Chart.Signal().YData[3][0], 100.0);
    EXPECT_DOUBLE_EQ(Chart.Signal().YData[2][2047], 0.5 / 2.0273 * 100.0);
}

TEST_F(ColorimetryPanelTest, MissingOrBadFilesChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"no table", [](const fs::path& sys) { fs::remove(sys / ColourMatchFileName); }},
        {"short table",
         [](const fs::path& sys) {
             std::ofstream f(sys / ColourMatchFileName, std::ios::binary);
             f << "360 0.1 0.2 0.3\r\n";
         }},
        {"no picture", [](const fs::path& sys) { fs::remove(sys / SpectrumLocusFileName); }},
        {"picture not a bitmap",
         [](const fs::path& sys) {
             std::ofstream f(sys / SpectrumLocusFileName, std::ios::binary);
             f << "not a picture";
         }},
    };
    const fs::path sys = Dir / "system";
    const fs::path keep = Dir / "keep";
    fs::create_directories(keep);
    fs::copy_file(sys / ColourMatchFileName, keep / ColourMatchFileName);
    fs::copy_file(sys / SpectrumLocusFileName, keep / SpectrumLocusFileName);

    // Before each case both files are restored from the kept copies, so only the one file that
    // case spoils is wrong.
    for (const Case& c : cases) {
        for (const char* f : {ColourMatchFileName, SpectrumLocusFileName})
            fs::copy_file(keep / f, sys / f, fs::copy_options::overwrite_existing);
        c.spoil(sys);
        Errors.clear();
        // A full copy of the signal is taken so that data, colours and active states can be
        // compared after the failed Press.
        const TSignal before = Chart.Signal();
        EXPECT_FALSE(Panel.Press()) << c.name;
        // A failing Press reports exactly one non-empty error and leaves the button released, the
        // diagram hidden and every slot valid.
        ASSERT_EQ(Errors.size(), 1u) << c.name;
        EXPECT_FALSE(Errors[0].isEmpty());
        EXPECT_EQ(Chart.Signal().YData, before.YData) << c.name;
        EXPECT_EQ(Chart.Signal().Color, before.Color) << c.name;
        EXPECT_EQ(Chart.Signal().aCrvActive, before.aCrvActive) << c.name;
        for (int n = 0; n < 5; ++n)
            EXPECT_EQ(SlotValid[size_t(n)], 1) << c.name;
        EXPECT_FALSE(Panel.IsPressed()) << c.name;
        EXPECT_FALSE(Panel.imgSpectrumLocus->isVisibleTo(&Panel)) << c.name;
    }
}

TEST_F(ColorimetryPanelTest, CalcColorMarksABlackBodyAndWritesItsTemperature)
{
    // Curve 1 holds a 2856 K black body on the 1 nm grid of the table.
    SetGrid(471, 360.0, 1.0);
    std::vector<double> nm(471);
    for (int k = 0; k < 471; ++k)
        nm[size_t(k)] = 360.0 + k;
    Chart.Signal().YData[1] = Planck(nm, 2856.0);
    ASSERT_TRUE(Panel.Press());
    ASSERT_TRUE(Panel.CalcColor());

    EXPECT_EQ(Panel.lblColorTemp->text(), "Color temperature : 2856K");
    const TChromaMark m = ChromaticityMark(Tristimulus);
    EXPECT_NEAR(m.x, 0.4476, 0.0005);
    EXPECT_NEAR(m.y, 0.4074, 0.0005);
    // Chromaticity maps to pixels as X = 50 + round(300x) and Y = 270 - round(300y). For x 0.4476
    // and y 0.4074 that gives 50 + 134 = 184 and 270 - 122 = 148.
    const int cx = 50 + int(std::lround(300 * 0.4476)), cy = 270 - int(std::lround(300 * 0.4074));
    EXPECT_EQ(m.Centre.X, cx);
    EXPECT_EQ(m.Centre.Y, cy);

    const QImage& img = Panel.Picture();
    const QImage fresh = FreshPicture();
    // The twelve black pixels around the circle.
    const int ticks[12][2] = {{-5, 0}, {-6, 0}, {-7, 0}, {5, 0}, {6, 0}, {4, 0},
                              {0, 4},  {0, 5},  {0, 6},  {0, -5}, {0, -6}, {0, -7}};
    for (const auto& d : ticks)
        EXPECT_TRUE(IsBlack(img, cx + d[0], cy + d[1])) << d[0] << "," << d[1];
    // The circle fills its box (cx - 4, cy - 4) ... (cx + 4, cy + 4) without the
    // right and bottom edges; its inside is not filled (clear brush), so the
    // centre keeps the picture's colour.
    for (const auto& d : {std::pair{0, -4}, std::pair{-4, 0}, std::pair{3, 0}, std::pair{0, 3}})
        EXPECT_TRUE(IsBlack(img, cx + d.first, cy + d.second)) << d.first << "," << d.second;
    for (const auto& d : {std::pair{4, -1}, std::pair{4, 1}, std::pair{-1, 4}, std::pair{1, 4}})
        EXPECT_EQ(img.pixel(cx + d.first, cy + d.second), fresh.pixel(cx + d.first, cy + d.second))
            << d.first << "," << d.second;
    EXPECT_EQ(img.pixel(cx, cy), fresh.pixel(cx, cy));
    EXPECT_EQ(img.pixel(cx + 1, cy + 1), fresh.pixel(cx + 1, cy + 1));
    // Nothing drawn away from the mark.
    EXPECT_EQ(img.copy(0, 0, 150, 100), fresh.copy(0, 0, 150, 100));
}

TEST_F(ColorimetryPanelTest, EveryCalcColorStartsFromAFreshPicture)
{
    SetGrid(471, 360.0, 1.0);
    std::vector<double> nm(471);
    for (int k = 0; k < 471; ++k)
        nm[size_t(k)] = 360.0 + k;
    Chart.Signal().YData[1] = Planck(nm, 2856.0);
    ASSERT_TRUE(Panel.Press());
    ASSERT_TRUE(Panel.CalcColor());
    const TPixelPos first = ChromaticityMark(Tristimulus).Centre;

    // An equal-energy spectrum has x = y = 1/3, so the mark moves to 50 + 100 = 150 and 270 - 100
    // = 170.
    Chart.Signal().YData[1].assign(471, 100.0);  // equal energy
    ASSERT_TRUE(Panel.CalcColor());
    const TChromaMark m = ChromaticityMark(Tristimulus);
    EXPECT_EQ(m.Centre.X, 150);
    EXPECT_EQ(m.Centre.Y, 170);
    const QImage fresh = FreshPicture();
    // Every pixel of the first mark must match the file again, which proves each CalcColor redraws
    // on a freshly loaded picture.
    for (const TPixelPos& p : MarkPixels(first))
        EXPECT_EQ(Panel.Picture().pixel(p.X, p.Y), fresh.pixel(p.X, p.Y)) << "old mark left at " << p.X;
    EXPECT_TRUE(Panel.lblColorTemp->text().startsWith("Color temperature : 545"));
}

TEST_F(ColorimetryPanelTest, ZerosOrNegativeCurveIsNotAvailable)
{
    // Both an all-zero curve and an all-negative curve must give "Not available".
    for (double level : {0.0, -1.0}) {
        for (auto& y : Chart.Signal().YData[1])
            y = level;
        ASSERT_TRUE(Panel.Press());
        ASSERT_TRUE(Panel.CalcColor());
        EXPECT_EQ(Panel.lblColorTemp->text(), "Not available") << level;
        // The text sits from (75, 150); the rest of the picture is untouched.
        const QImage& img = Panel.Picture();
        const QImage fresh = FreshPicture();
        // The text block from (75, 150) must differ from the file, while everything above y 148
        // and left of x 74 stays as it was.
        EXPECT_NE(img.copy(75, 150, 100, 20), fresh.copy(75, 150, 100, 20)) << level;
        EXPECT_EQ(img.copy(0, 0, 300, 148), fresh.copy(0, 0, 300, 148)) << level;
        EXPECT_EQ(img.copy(0, 0, 74, 300), fresh.copy(0, 0, 74, 300)) << level;
        // The text has a white background: no colour of the diagram shows through it.
        const QRect box(75, 150, 30, 8);
        // A pixel counts as coloured when its red, green and blue differ. Greys and white do not
        // count, so a white text background leaves none inside the box.
        const auto coloured = [&](const QImage& im) {
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb c = im.pixel(x, y);
                    if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                        return true;
                }
            return false;
        };
        // The check only means something if the file itself has colour in that box.
        ASSERT_TRUE(coloured(fresh));
        // Rows from y 180 down are unchanged, so the text stays within a band below y 150.
        EXPECT_EQ(img.copy(0, 180, 300, 120), fresh.copy(0, 180, 300, 120)) << level;
        EXPECT_FALSE(coloured(img)) << level;
    }
}

TEST_F(ColorimetryPanelTest, MissingPictureOnCalcColorKeepsTheLabel)
{
    ASSERT_TRUE(Panel.Press());
    // The picture is removed after a successful Press, so only CalcColor meets the missing file.
    fs::remove(Dir / "system" / SpectrumLocusFileName);
    EXPECT_FALSE(Panel.CalcColor());
    EXPECT_EQ(Errors.size(), 1u);
    // On this failure the label keeps its initial dashes rather than a partial result.
    EXPECT_EQ(Panel.lblColorTemp->text(), "----------");
}

TEST_F(ColorimetryPanelTest, ReadOutGivesChromaticityDistanceAndWarnings)
{
    SetGrid(471, 360.0, 1.0);
    std::vector<double> nm(471);
    for (int k = 0; k < 471; ++k)
        nm[size_t(k)] = 360.0 + k;
    Chart.Signal().YData[1] = Planck(nm, 2856.0);
    ASSERT_TRUE(Panel.Press());
    EXPECT_TRUE(Panel.lblChromaticity->isVisibleTo(&Panel));
    EXPECT_TRUE(Panel.lblColorNote->isVisibleTo(&Panel));

    const struct {
        const char* name;
        bool correctionOn, referenceMode;
        const char* note;
    } cases[] = {
        {"corrected percentage", true, false, ""},
        {"raw percentage", false, false, CorrectionOffText},
        {"transmission needs no correction", false, true, ""},
    };
    for (const auto& c : cases) {
        // With the correction off in percentage mode the note warns. Reference mode needs no
        // warning, whatever the correction setting.
        GlobalState.CorrectionOn = c.correctionOn;
        GlobalState.ReferenceMode = c.referenceMode;
        ASSERT_TRUE(Panel.CalcColor());
        EXPECT_EQ(Panel.lblColorTemp->text(), "Color temperature : 2856K") << c.name;
        // The read-out prints x as 0.4475, inside the 0.0005 tolerance checked against 0.4476 in
        // the earlier test.
        EXPECT_EQ(Panel.lblChromaticity->text(), "x = 0.4475   y = 0.4074\nDuv = 0.0000") << c.name;
        EXPECT_EQ(Panel.lblColorNote->text(), QString::fromLatin1(c.note)) << c.name;
    }
    // GlobalState is not restored by TearDown, so these two flags are reset here for the tests
    // that follow.
    GlobalState.CorrectionOn = true;
    GlobalState.ReferenceMode = false;

    // A green band at 530 nm lies far above the locus (Duv about 0.16). The
    // temperature is still written, the warning beside it.
    for (size_t k = 0; k < nm.size(); ++k)
        Chart.Signal().YData[1][k] = std::exp(-0.5 * std::pow((nm[k] - 530.0) / 15.0, 2));
    ASSERT_TRUE(Panel.CalcColor());
    EXPECT_TRUE(Panel.lblColorTemp->text().startsWith("Color temperature : "))
        << Panel.lblColorTemp->text().toStdString();
    // The Duv value is the text after "Duv = ", parsed as a number.
    EXPECT_GT(Panel.lblChromaticity->text().section("Duv = ", 1).toDouble(), 0.1)
        << Panel.lblChromaticity->text().toStdString();
    EXPECT_EQ(Panel.lblColorNote->text(), QString::fromLatin1(NotMeaningfulText));

    // Nothing measured: nothing to read out.
    Chart.Signal().YData[1].assign(471, 0.0);
    ASSERT_TRUE(Panel.CalcColor());
    EXPECT_EQ(Panel.lblColorTemp->text(), "Not available");
    EXPECT_TRUE(Panel.lblChromaticity->text().isEmpty());
    EXPECT_TRUE(Panel.lblColorNote->text().isEmpty());

    Panel.Release();
    EXPECT_FALSE(Panel.lblChromaticity->isVisibleTo(&Panel));
    EXPECT_FALSE(Panel.lblColorNote->isVisibleTo(&Panel));
}

TEST_F(ColorimetryPanelTest, ReadOutLeavesThePictureLabelAndButtonWhereTheyWere)
{
    // The new read-outs fit beside and under the button, inside the 401 pixels
    // the panel has at the main window's smallest size.
    const QRect picture(0, 0, 300, 300), label(8, 312, 284, 24), button(8, 344, 75, 25);
    EXPECT_EQ(Panel.imgSpectrumLocus->geometry(), picture);
    EXPECT_EQ(Panel.lblColorTemp->geometry(), label);
    EXPECT_EQ(Panel.btnCalcColor->geometry(), button);
    for (QLabel* l : {Panel.lblChromaticity, Panel.lblColorNote}) {
        const QRect r = l->geometry();
        EXPECT_FALSE(r.intersects(picture) || r.intersects(label) || r.intersects(button))
            << l->objectName().toStdString();
        // Bottom 400 and right 299 are the last pixel rows and columns inside the 401-pixel height
        // and the picture's 300-pixel width.
        EXPECT_LE(r.bottom(), 400) << l->objectName().toStdString();
        EXPECT_LE(r.right(), 299) << l->objectName().toStdString();
    }
    EXPECT_FALSE(Panel.lblChromaticity->geometry().intersects(Panel.lblColorNote->geometry()));
    // Both warnings at once still fit the note's lines.
    const QFontMetrics fm(Panel.lblColorNote->font());
    // Each warning must fit on one line of the note, and two lines must fit its height when both
    // warnings show at once.
    for (const char* line : {NotMeaningfulText, CorrectionOffText})
        EXPECT_LE(fm.horizontalAdvance(QString::fromLatin1(line)), Panel.lblColorNote->width()) << line;
    EXPECT_LE(2 * fm.lineSpacing(), Panel.lblColorNote->height());
}

TEST_F(ColorimetryPanelTest, CalcColorMeasuresTheCurveOnScreen)
{
    // The live curve holds a 4000 K body, the stored main curve 2856 K.
    SetGrid(471, 360.0, 1.0);
    std::vector<double> nm(471);
    for (int k = 0; k < 471; ++k)
        nm[size_t(k)] = 360.0 + k;
    TSignal& s = Chart.Signal();
    // Curve 0 is the live curve and curve 1 the stored main curve. Each gets a different black
    // body so the result shows which one was read.
    s.YData[0] = Planck(nm, 4000.0);
    s.YData[1] = Planck(nm, 2856.0);
    ASSERT_TRUE(Panel.Press());
    struct {
        bool LiveShown;
        const char* Temperature;
    } cases[] = {{true, "Color temperature : 4000K"}, {false, "Color temperature : 2856K"}};
    for (const auto& c : cases) {
        // With the live curve shown the measurement uses it and the tooltip mentions "live". When
        // it is hidden the stored curve is used and the tooltip does not mention "live".
        s.SetCurveState(0, c.LiveShown);
        ASSERT_TRUE(Panel.CalcColor());
        EXPECT_EQ(Panel.lblColorTemp->text(), c.Temperature);
        EXPECT_EQ(Panel.lblColorTemp->toolTip().contains("live"), c.LiveShown) << c.Temperature;
    }
}
