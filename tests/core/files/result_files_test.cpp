// The peak table and the rate law saved as files of their own: CSV or
// tab-separated by the name, written whole, a failure told with nothing left.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "files/ResultFiles.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so the CR LF line ends reach the comparison exactly as written; a file that
// cannot be opened gives an empty string.
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(ResultFiles, PeakTableAndRateLawByTheirNames)
{
    // The process id keeps concurrent test processes apart; remove_all first clears whatever an
    // earlier run with the same id left behind.
    const fs::path dir = fs::temp_directory_path() / ("vesk_results_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    TSpectrumPeak p;
    p.Lambda = 546.03;
    p.Value = 80.0;
    p.FwhmNm = 1.52;
    p.KnownText = "Hg 546.07";
    // Both flags are set so the saved text carries them as well as the numbers.
    p.Saturated = p.Blended = true;
    const std::vector<TSpectrumPeak> peaks = {p};
    // The form follows the extension: "peaks.CSV" in capitals still gives the comma form, and only
    // "peaks.txt" gives the tab form, the last argument of PeakTableText. The saved file must
    // match that text byte for byte.
    for (const char* name : {"peaks.csv", "peaks.CSV", "peaks.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SavePeakTable((dir / name).string(), peaks, "%").IsDone());
        EXPECT_EQ(Read(dir / name), PeakTableText(peaks, "%", std::string(name) == "peaks.txt"));
    }

    std::vector<double> t, v;
    // Twenty samples of 0.5·e^(−0.1 t) at t = 0…19 form an exact first-order decay, so the saved
    // rate constant is expected to read 0.1.
    for (int k = 0; k < 20; ++k) {
        t.push_back(k);
        v.push_back(0.5 * std::exp(-0.1 * k));
    }
    TKineticsSettings order1;
    order1.Choice = TKineticsChoice::Order1;
    order1.FreeFinalValue = false;
    const TKineticsFit fit = FitKinetics(t, v, order1, TKineticsQuantity::Concentration);
    ASSERT_TRUE(fit.Ok);
    ASSERT_TRUE(SaveKineticsResult((dir / "rate.csv").string(), fit).IsDone());
    const std::string csv = Read(dir / "rate.csv");
    // rfind with position 0 is a prefix test. The uncertainty's value is left unchecked and only
    // its name is required.
    EXPECT_EQ(csv.rfind("name,value\r\norder,1\r\nk,0.1\r\nk_uncertainty,", 0), 0u) << csv;
    EXPECT_NE(csv.find("\r\nunit,1/s\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\nchoice,asked\r\n"), std::string::npos);
    ASSERT_TRUE(SaveKineticsResult((dir / "rate.txt").string(), fit).IsDone());
    // The .txt name switches to tab separators, but the lines still end in CR LF.
    EXPECT_EQ(Read(dir / "rate.txt").rfind("name\tvalue\r\norder\t1\r\n", 0), 0u);

    // A fit that failed saves nothing; a folder that does not exist is told.
    const TKineticsFit none = FitKinetics({}, {}, {}, TKineticsQuantity::Absorbance);
    // A fit made from no points has failed, so its message must name the three-point minimum and
    // no file may appear.
    const TFileResult r = SaveKineticsResult((dir / "none.csv").string(), none);
    EXPECT_TRUE(r.IsFailed());
    EXPECT_NE(r.Message.find("at least 3 points"), std::string::npos) << r.Message;
    EXPECT_FALSE(fs::exists(dir / "none.csv"));
    // "no folder" is never created, so the write cannot open its file, and the message must name
    // that file.
    const TFileResult w = SavePeakTable((dir / "no folder" / "p.csv").string(), peaks, "%");
    EXPECT_TRUE(w.IsFailed());
    EXPECT_NE(w.Message.find("p.csv"), std::string::npos) << w.Message;
    fs::remove_all(dir);
}
