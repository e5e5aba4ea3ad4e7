// Shared fixture of the simulator tests: a private folder with a scene file
// that a test writes and rewrites, and helpers to open the model on it.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "model/SimInstrument.h"

using TSimFrame = std::array<uint16_t, TorvaneSim::SimFrameWords>;

class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vesk_sim_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Dir = pattern;
        ScenePath = (Dir / "scene.ini").string();
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }

    // Replaces the scene file in one step (a new file each time), as an
    // editor saving it would.
    void WriteScene(const std::string& text)
    {
        const std::filesystem::path tmp = Dir / "scene.tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << text;
        }
        std::filesystem::rename(tmp, ScenePath);
    }

    // An opened instrument on a scene file of its own (real time off unless
    // the scene says otherwise); WriteScene then rewrites that file. A test
    // of timing gives it a manual clock, declared before the instrument.
    std::unique_ptr<TorvaneSim::TSimInstrument> OpenOn(const std::string& scene,
                                                       TorvaneSim::TSimClock& clock = TorvaneSim::SteadySimClock())
    {
        ScenePath = (Dir / ("scene" + std::to_string(++SceneCount) + ".ini")).string();
        WriteScene("realtime = 0\n" + scene);
        auto sim = std::make_unique<TorvaneSim::TSimInstrument>(clock);
        sim->SetScenePath(ScenePath);
        EXPECT_EQ(sim->InitBoard(), TorvaneSim::SimOk);
        return sim;
    }

    static TSimFrame Acquire(TorvaneSim::TSimInstrument& sim)
    {
        TSimFrame f{};
        EXPECT_EQ(sim.MakeAcquisition(f.data()), TorvaneSim::SimOk);
        return f;
    }

    // Count of pixel p (pixel order) in a frame delivered in reverse order.
    static int Pixel(const TSimFrame& f, int p) { return f[TorvaneSim::SimPixels - 1 - p]; }

    std::filesystem::path Dir;
    std::string ScenePath;
    int SceneCount = 0;
};
