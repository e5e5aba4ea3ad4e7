// The main window on the simulated bench for the measurements against a
// blank: a scene with a sample holder (blank or dye), rewritten while the
// window runs the way a user changes cuvettes, and helpers that read
// absorbances the way the program shows them.
#pragma once
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

#include "app/shell/Main.h"
#include "gui/MessageBox.h"
#include "global/BoutonMenu.h"
#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "app_units.h"
#include "window_fixture.h"

namespace bench {

struct TBench {
    std::string Source = "halogen";  // external light ("dark": a dark room)
    double Intensity = 1.0;
    std::string Sample = "blank";
    double Concentration = 2.0e-5;  // mol/L of the red dye
    double Noise = 1.0;
    int Seed = 1;
    bool Connected = true;
};

// Molar absorptivity of the simulator's red dye (its three Gaussian bands),
// L/(mol cm): the value a measurement through a 1 cm cuvette must find.
inline double RedEpsilon(double nm)
{
    auto g = [nm](double c, double s) {
        const double d = (nm - c) / s;
        return std::exp(-0.5 * d * d);
    };
    return 30000.0 * g(530.0, 20.0) + 9000.0 * g(495.0, 18.0) + 3000.0 * g(350.0, 25.0);
}

class BenchTest : public ::testing::Test {
protected:
    std::vector<TMsgRequest> Messages;

    // A new file each time, so that the simulator sees a new scene at once.
    void SetBench(const TBench& b)
    {
        static std::atomic<int> counter{0};
        const std::string path = TempDir.filePath(QString("bench_%1.ini").arg(++counter)).toStdString();
        std::ofstream f(path);
        f << "serial = 12694\nconnected = " << (b.Connected ? 1 : 0) << "\nsource = " << b.Source << "\nintensity = " << b.Intensity << "\nsample = " << b.Sample
          << "\ndye = red\nconcentration = " << b.Concentration << "\npath = 1\nnoise = " << b.Noise
          << "\nseed = " << b.Seed << "\nrealtime = 0\n";
        f.close();
        setenv("TORVANE_SIM_SCENE", path.c_str(), 1);
    }

    void Start(const TBench& b = {})
    {
        SetBench(b);
        InitAppUnits();
        SetMessageHandler([this](const TMsgRequest& r) {
            Messages.push_back(r);
            if (!Answers.empty()) {
                const TMsgButton a = Answers.front();
                Answers.erase(Answers.begin());
                return a;
            }
            return (r.Buttons & mbIgnore) ? mbIgnore : mbOk;
        });
        window_fixture::StartWindow();
    }

    void TearDown() override { window_fixture::StopWindow(); }

    // Mean of the five displayed values around the pixel of nm in one curve
    // of the main graph (as the Beer-Lambert page averages them).
    static double MeanAround(const double* y, double nm)
    {
        const int p = NearestPixel(nm);
        double s = 0.0;
        for (int i = p - 2; i <= p + 2; ++i)
            s += y[i];
        return s / 5.0;
    }

    // Answers the next message boxes in order (Ok / Ignore afterwards).
    std::vector<TMsgButton> Answers;
    QTemporaryDir TempDir;
};

}  // namespace bench
