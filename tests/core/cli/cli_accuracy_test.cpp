// What a teacher gets from a script on the simulated instrument (noise on,
// fixed seeds): a red dye from 0.05 to 2.5 A read against a blank, averaging
// 20, the mean of the pixels within 1 nm of the band's maximum, compared with
// epsilon c l; and the colour temperature of a 2856 K source at a short and
// a long integration time. Each is measured after a dark and, for the record,
// without one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cli_measure_fixture.h"
#include "colorimetry/Colorimetrie.h"
#include "files/FileImage.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "model/SimOptics.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"

namespace {

using TorvaneSim::TDye;

// Wavelength of the red dye's band maximum, to a hundredth of a nm.
double BandMaximum()
{
    double best = 500.0;
    for (double l = 500.0; l <= 560.0; l += 0.01)
        if (TorvaneSim::DyeEpsilon(TDye::Red, l) > TorvaneSim::DyeEpsilon(TDye::Red, best))
            best = l;
    return best;
}

// Mean absorbance of the CSV rows within 1 nm of lambda.
double ReadAtBand(const std::vector<std::vector<double>>& rows, double lambda)
{
    double sum = 0.0;
    int n = 0;
    for (const auto& r : rows)
        if (std::fabs(r.at(0) - lambda) <= 1.0) {
            sum += r.at(1);
            ++n;
        }
    return n ? sum / n : NAN;
}

class CliAccuracyTest : public CliMeasureTest {
protected:
    std::string Run(const std::string& args)
    {
        const TRun r = Cli(args);
        EXPECT_EQ(r.Status, 0) << args << "\n" << r.Output;
        return r.Output;
    }
};

TEST_F(CliAccuracyTest, DyeUpTo2point5AAndColourTemperatureAfterADark)
{
    const double lambdaMax = BandMaximum();
    const double epsilon = TorvaneSim::DyeEpsilon(TDye::Red, lambdaMax);

    WriteScene("source = dark\n");
    Run("dark --average 20");
    WriteScene("sample = blank\n");
    Run("acquire --lamp on --average 20 " + Q(Path("blank.spd")));
    WriteScene("sample = blank\n");
    Run("acquire --lamp on --average 20 --no-dark " + Q(Path("blank_raw.spd")));

    std::printf("[ measured ] red dye, lambda max %.2f nm, epsilon %.0f L/(mol cm), averaging 20\n", lambdaMax,
                epsilon);
    std::printf("[ measured ]   eps c l   with dark  error      without dark  error\n");
    for (double a : {0.05, 0.1, 0.25, 0.5, 1.0, 1.5, 2.0, 2.5}) {
        char scene[128];
        std::snprintf(scene, sizeof scene, "sample = dye\ndye = red\nconcentration = %.9g\n", a / epsilon);
        double read[2];
        for (int withDark = 1; withDark >= 0; --withDark) {
            WriteScene(scene);
            Run("acquire --lamp on --average 20 --absorbance " +
                std::string(withDark ? "--reference " + Q(Path("blank.spd"))
                                     : "--no-dark --reference " + Q(Path("blank_raw.spd"))) +
                " " + Q(Path("a.csv")));
            read[withDark] = ReadAtBand(ReadCsv(Path("a.csv")), lambdaMax);
        }
        const double err = read[1] / a - 1.0, errRaw = read[0] / a - 1.0;
        std::printf("[ measured ]   %5.2f A   %7.4f A  %+6.2f %%   %7.4f A    %+6.2f %%\n", a, read[1], 100 * err,
                    read[0], 100 * errRaw);
        const double allowed = a <= 2.0 ? std::max(0.01 * a, 0.005) : 0.03 * a;
        EXPECT_NEAR(read[1], a, allowed) << a << " A with a dark";
    }

    // Colour temperature: the counts of the main curve, corrected for the
    // spectrometer's response as the colour panel reads them.
    StartCore(std::getenv("VESK_RUNTIME_DIR"));
    GlobalState.SerialNumber = 12694;
    ASSERT_TRUE(LoadStartupCalibration().IsDone());
    ASSERT_TRUE(LoadCorrectionFile().IsDone());
    ASSERT_TRUE(LoadColourMatchTable().IsDone());
    GlobalState.CorrectionOn = true;
    const struct {
        const char* name;
        const char* time;
    } times[] = {{"short", "4"}, {"long", "40"}};
    for (const auto& t : times) {
        double kelvin[2];
        for (int withDark = 1; withDark >= 0; --withDark) {
            WriteScene("source = halogen\ntemperature = 2856\n");
            Run(std::string("acquire --average 20 --time ") + t.time + (withDark ? "" : " --no-dark") + " " +
                Q(Path("h.spd")));
            std::vector<uint8_t> image;
            ASSERT_TRUE(ReadFileImage(Path("h.spd"), image).IsDone());
            ASSERT_EQ(image.size(), 116945u);
            Frame raw;  // curve 1's raw frame, 10248 bytes into the file
            std::memcpy(raw.data(), image.data() + 10248, sizeof raw);
            std::vector<double> y(PixelCount);
            ProcessFrame(raw, RefFrame, y.data());
            const TTristimulus xyz = ComputeTristimulus(ColourMatchTable, WaveLengthTable.data(), y.data(), PixelCount);
            kelvin[withDark] = RobertsonTemperature(xyz).value_or(NAN);
        }
        std::printf("[ measured ] 2856 K source at %s ms (%s time): %.1f K with a dark, %.1f K without\n", t.time,
                    t.name, kelvin[1], kelvin[0]);
        EXPECT_NEAR(kelvin[1], 2856.0, 2.0) << t.name;
    }
}

}  // namespace
