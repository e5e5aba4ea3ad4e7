// Spectra of the simulated instrument as the program shows them: frames
// reordered and repaired, converted against a blank, on the instrument's
// start-up calibration; a fading dye stepped through a series by making the
// sample older, so a minute of kinetics takes no minute.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/Frame.h"
#include "model/SimInstrument.h"
#include "processing/Calibration.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"
#include "simulator_fixture.h"

class AnalysisSimTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        const char* runtime = std::getenv("VESK_RUNTIME_DIR");
        StartCore(runtime ? runtime : ".");
        GlobalState.SerialNumber = TorvaneSim::DefaultSerial;
        ASSERT_TRUE(LoadStartupCalibration().IsDone()) << "the instrument's calibration is generated";
    }
    void TearDown() override
    {
        StartCore(".");
        SimulatorTest::TearDown();
    }

    static Frame Take(TorvaneSim::TSimInstrument& sim)
    {
        const TSimFrame raw = Acquire(sim);
        Frame f{};
        ReorderAndRepair(raw.data(), TorvaneSim::DefaultSerial, f);
        return f;
    }

    // Light of an external source in percent of full scale, with its frame.
    std::array<double, PixelCount> Emission(const std::string& scene, double ms, Frame& frame)
    {
        auto sim = OpenOn(scene);
        EXPECT_EQ(sim->SetLEDState(false), TorvaneSim::SimOk);
        EXPECT_EQ(sim->SetIntegrationTime(ms), TorvaneSim::SimOk);
        frame = Take(*sim);
        GlobalState.ReferenceMode = false;
        std::array<double, PixelCount> v{};
        ProcessFrame(frame, frame, v.data());
        return v;
    }

    // The lamp through a blank, then through the sample of the scene: the
    // blank goes into RefFrame, the sample's frames are taken by sample age.
    std::unique_ptr<TorvaneSim::TSimInstrument> DyeOnBlank(const std::string& sample, double ms = 20.0)
    {
        auto blank = OpenOn("sample = blank\nseed = 7\n");
        EXPECT_EQ(blank->SetLEDState(true), TorvaneSim::SimOk);
        EXPECT_EQ(blank->SetIntegrationTime(ms), TorvaneSim::SimOk);
        RefFrame = Take(*blank);
        auto sim = OpenOn(sample);
        EXPECT_EQ(sim->SetLEDState(true), TorvaneSim::SimOk);
        EXPECT_EQ(sim->SetIntegrationTime(ms), TorvaneSim::SimOk);
        return sim;
    }

    // Values of a frame in the display asked for against RefFrame.
    static std::array<double, PixelCount> Shown(const Frame& f, bool absorbance)
    {
        GlobalState.ReferenceMode = true;
        GlobalState.AbsorbanceDisplay = absorbance;
        std::array<double, PixelCount> v{};
        ProcessFrame(f, RefFrame, v.data());
        return v;
    }

    // A series of frames of the sample, one every step seconds.
    static std::vector<Frame> Series(TorvaneSim::TSimInstrument& sim, int count, double step)
    {
        std::vector<Frame> frames;
        for (int k = 0; k < count; ++k) {
            sim.SetSampleAge(k * step);
            frames.push_back(Take(sim));
        }
        return frames;
    }
};
