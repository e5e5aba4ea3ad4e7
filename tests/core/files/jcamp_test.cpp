// The JCAMP-DX export as readers see it: our own strict parse of the
// standard (labels, line lengths, the X check of every data line, the point
// count, the factors), the values against the curve that was exported, and
// cheminfo's jcampconverter, the reader of most web and lab tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "files/Exports.h"
#include "files/JcampExport.h"

namespace fs = std::filesystem;

namespace {

// What a strict reading of a JCAMP-DX 5.01 file gives; Errors lists every
// breach of the standard found.
struct TJcamp {
    std::vector<std::string> Errors;
    std::map<std::string, std::string> Labels;  // first line of each label's value
    std::vector<double> X, Y;                   // XYDATA, or the (XY..XY) pairs
    std::vector<std::pair<double, double>> Measured;  // ##$MEASURED POINTS
    double Factor(const char* label) const { return std::strtod(Labels.at(label).c_str(), nullptr); }
};

double Number(const std::string& t, bool& ok)
{
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    ok = !t.empty() && end == t.c_str() + t.size() && std::isfinite(v);
    return v;
}

TJcamp StrictParse(const std::string& text)
{
    TJcamp j;
    auto fail = [&](const std::string& e) { j.Errors.push_back(e); };
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            fail("last line without CR LF");
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    if (lines.size() < 3 || lines.front().rfind("##TITLE=", 0) != 0 || lines[1] != "##JCAMP-DX=5.01" ||
        lines.back() != "##END=")
        fail("TITLE, JCAMP-DX first and END last");
    std::string block;  // the data label whose lines follow
    for (const std::string& l : lines) {
        if (l.size() > 80)
            fail("line over 80 characters: " + l);
        if (l.rfind("##", 0) == 0) {
            const size_t eq = l.find('=');
            const std::string name = eq == std::string::npos ? "" : l.substr(2, eq - 2);
            const bool known = name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 /-") == std::string::npos;
            if (name.empty() || (!known && name[0] != '$'))
                fail("not a label: " + l);
            if (j.Labels.count(name))
                fail("label twice: " + name);
            j.Labels[name] = l.substr(eq + 1);
            block = name;
            continue;
        }
        std::istringstream in(l);
        std::vector<std::string> tokens;
        for (std::string t; std::getline(in, t, l.find(',') != std::string::npos ? ',' : ' ');)
            if (!t.empty())
                tokens.push_back(t.front() == ' ' ? t.substr(1) : t);
        bool ok = true;
        if (block == "XYDATA") {
            const double deltaX = j.Factor("DELTAX"), firstX = j.Factor("FIRSTX");
            const double x = Number(tokens.at(0), ok);
            // The X check: each line's abscissa is that of its first value.
            if (!ok || std::fabs(x - (firstX + double(j.Y.size()) * deltaX)) > 0.01 * deltaX)
                fail("X check fails on: " + l);
            for (size_t t = 1; t < tokens.size(); ++t) {
                if (tokens[t].find_first_not_of("-0123456789") != std::string::npos)
                    fail("not an integer: " + tokens[t]);
                j.X.push_back(firstX + double(j.Y.size()) * deltaX);
                j.Y.push_back(Number(tokens[t], ok) * j.Factor("YFACTOR"));
            }
        } else if (block == "XYPOINTS" || block == "PEAK TABLE" || block == "$MEASURED POINTS") {
            if (tokens.size() != 2)
                fail("not an (X, Y) pair: " + l);
            bool okY = true;
            const double x = Number(tokens.at(0), ok), y = Number(tokens.at(1), okY);
            if (!ok || !okY)
                fail("not numbers: " + l);
            if (block == "$MEASURED POINTS") {
                j.Measured.push_back({x, y});
            } else {
                j.X.push_back(x);
                j.Y.push_back(y);
            }
        } else if (block != "$$") {
            fail("data line outside a data label: " + l);
        }
    }
    for (const char* need : {"DATA TYPE", "ORIGIN", "OWNER", "XUNITS", "YUNITS", "XFACTOR", "YFACTOR", "NPOINTS"})
        if (!j.Labels.count(need))
            fail(std::string("missing ") + need);
    if (j.Errors.empty() && std::to_string(j.Y.size()) != j.Labels["NPOINTS"])
        fail("NPOINTS " + j.Labels["NPOINTS"] + " but " + std::to_string(j.Y.size()) + " values");
    if (j.Errors.empty() && j.Labels.count("XYDATA")) {
        bool ok = true;
        const double lastX = Number(j.Labels["LASTX"], ok);
        if (std::fabs(j.X.back() - lastX) > 1e-6 * std::fabs(j.Factor("DELTAX")))
            fail("LASTX is not FIRSTX + (NPOINTS - 1) x DELTAX");
        if (std::fabs(j.Y.front() - j.Factor("FIRSTY")) > 1e-12 * std::fabs(j.Y.front()))
            fail("FIRSTY is not the first value");
        const auto [lo, hi] = std::minmax_element(j.Y.begin(), j.Y.end());
        if (*lo != j.Factor("MINY") || *hi != j.Factor("MAXY"))
            fail("MINY / MAXY are not the extremes");
    }
    return j;
}

// Value of the curve (x rising) at a by straight segments.
double Between(const std::vector<double>& x, const std::vector<double>& y, double a)
{
    const size_t j = std::clamp<size_t>(size_t(std::upper_bound(x.begin(), x.end(), a) - x.begin()), 1, x.size() - 1);
    return y[j - 1] + (y[j] - y[j - 1]) * (a - x[j - 1]) / (x[j] - x[j - 1]);
}

// A 2048-pixel absorbance spectrum under a bent calibration, 340 ... 920 nm.
TExportSeries CalibratedSpectrum()
{
    std::vector<double> x(2048), y(2048);
    for (int i = 0; i < 2048; ++i) {
        const double p = i / 2047.0;
        x[size_t(i)] = double(float(340.0 + 600.0 * p - 20.0 * p * p));
        y[size_t(i)] = 1.2 * std::exp(-std::pow((x[size_t(i)] - 520.0) / 40.0, 2)) + 0.01 * std::sin(i * 0.7);
    }
    return GraphSeries("Wavelength", "nm", "A", x, y);
}

struct TJcampCase {
    const char* Name;
    TExportSeries Series;
    const char* Data;  // the data label expected
};

std::vector<TJcampCase> Cases()
{
    TExportSeries gap = CalibratedSpectrum();
    gap.Y[700] = MissingValue;
    TExportSeries section = GraphSeries("Time", "s", "%", {0.0, 0.1, 0.2, 0.3, 0.4, 0.5}, {80, 70.5, 61, 55.25, 50, 47});
    return {{"CalibratedSpectrum", CalibratedSpectrum(), "XYDATA"},
            {"SpectrumWithAMissingPoint", gap, "XYDATA"},
            {"EquallySpacedTimeSection", section, "XYDATA"},
            {"BeerLambertStandards", BeerLambertSeries({{0.1f, 1e-4f}, {0.52f, 5.5e-4f}, {0.9f, 1e-3f}}),
             "PEAK TABLE"}};
}

// Every curve is written in a form of the standard, its grid no coarser than
// its closest points, every grid value on the curve, every measured point kept.
TEST(JcampExport, StrictReadingGivesTheCurve)
{
    for (const TJcampCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const TExportSeries& s = c.Series;
        const TJcamp j = StrictParse(JcampBytes(s));
        for (const std::string& e : j.Errors)
            ADD_FAILURE() << e;
        ASSERT_TRUE(j.Errors.empty());
        ASSERT_TRUE(j.Labels.count(c.Data));
        std::vector<double> x, y;
        for (size_t i : MeasuredPoints(s)) {
            x.push_back(s.X[i]);
            y.push_back(s.Y[i]);
        }
        if (std::string(c.Data) != "XYDATA") {
            for (size_t i = 0; i < x.size(); ++i) {
                EXPECT_EQ(float(j.X[i]), float(x[i]));
                EXPECT_EQ(float(j.Y[i]), float(y[i]));
            }
            continue;
        }
        double closest = INFINITY;
        for (size_t i = 1; i < x.size(); ++i)
            closest = std::min(closest, x[i] - x[i - 1]);
        EXPECT_LE(j.Factor("DELTAX"), closest * (1 + 1e-9));
        EXPECT_GE(j.X.front(), x.front() - 1e-9);
        EXPECT_LE(j.X.back(), x.back() + 1e-9);
        EXPECT_GT(j.X.front() + j.Factor("DELTAX"), x.front());  // the grid spans the curve
        EXPECT_LT(j.X.back() - j.Factor("DELTAX"), x.back());
        const double yFactor = j.Factor("YFACTOR");
        for (size_t k = 0; k < j.X.size(); ++k)
            ASSERT_NEAR(j.Y[k], Between(x, y, j.X[k]), yFactor) << "grid point " << k << " at " << j.X[k];
        // The measured points themselves, exactly, unless they are the grid.
        if (!j.Measured.empty()) {
            ASSERT_EQ(j.Measured.size(), x.size());
            for (size_t i = 0; i < x.size(); ++i) {
                EXPECT_EQ(j.Measured[i].first, x[i]);
                EXPECT_EQ(j.Measured[i].second, y[i]);
            }
        } else {
            EXPECT_EQ(j.X.size(), x.size());
        }
    }
}

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// cheminfo's reader finds one spectrum with the values of the grid. The test
// command installs the reader from npm; without it (npm unreachable, or a
// run outside the test command) the test is skipped and says so.
TEST(JcampExport, JcampconverterReadsTheSpectrum)
{
    const char* readerDir = std::getenv("VESK_JCAMP_READER");
    const char* source = std::getenv("VESK_SOURCE_DIR");
    if (!readerDir || !source || std::system("node --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "node or the JCAMP-DX reader's folder (VESK_JCAMP_READER) is not there";
    const fs::path dir = fs::temp_directory_path() / ("vesk_jcamp_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const TJcampCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const fs::path file = dir / "x.jdx", out = dir / "x.out";
        std::ofstream(file, std::ios::binary) << JcampBytes(c.Series);
        const std::string cmd = std::string("node '") + source + "/tests/common/read_jcamp.mjs' '" + readerDir +
                                "' '" + file.string() + "' > '" + out.string() + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        if (rc != -1 && WIFEXITED(rc) && WEXITSTATUS(rc) == 77) {
            fs::remove_all(dir);
            GTEST_SKIP() << "jcampconverter is not installed in " << readerDir
                         << " (scripts/test installs it from npm when npm is reachable)";
        }
        ASSERT_EQ(rc, 0) << Slurp(out);
        const TJcamp mine = StrictParse(JcampBytes(c.Series));
        std::istringstream in(Slurp(out));
        std::string word;
        size_t n = 0;
        ASSERT_TRUE(in >> word >> n) << Slurp(out);
        EXPECT_EQ(word, "spectrum");
        ASSERT_EQ(n, mine.X.size());
        for (size_t k = 0; k < n; ++k) {
            double x = 0, y = 0;
            ASSERT_TRUE(in >> x >> y);
            EXPECT_NEAR(x, mine.X[k], 1e-9 * std::fabs(mine.X[k]) + 1e-12) << "point " << k;
            EXPECT_NEAR(y, mine.Y[k], 1e-9 * std::fabs(mine.Y[k]) + 1e-15) << "point " << k;
        }
        EXPECT_FALSE(in >> word) << "a second spectrum: " << word;
    }
    fs::remove_all(dir);
}

}  // namespace
