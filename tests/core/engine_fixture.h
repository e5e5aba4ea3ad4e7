// Shared fixture of the tests that run the acquisition engine on the simulated
// instrument: a scene file of the test's own (real time off, a fixed seed), the
// program's buffers at their start values, and the instrument opened through the
// library binding, lamp off.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/AcquisitionObserver.h"
#include "instrument/TorvaneLibrary.h"
#include "processing/SignalProcessing.h"
#include "startup/CoreStart.h"

class EngineOnSimulatorTest : public ::testing::Test {
protected:
    explicit EngineOnSimulatorTest(int seed) : Seed(seed) {}

    void SetUp() override
    {
        // A copy: Windows moves the environment when a variable is set.
        const char* named = std::getenv("TORVANE_LIBRARY");
        if (!named || !*named)
            GTEST_SKIP() << "TORVANE_LIBRARY is not set";
        const std::string lib = named;
        // Process and test in the name: parallel test processes never share a scene.
        ScenePath = (std::filesystem::temp_directory_path() /
                     ("vesk_engine_scene_" + std::to_string(getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini"))
                        .string();
        WriteScene("");
        setenv("TORVANE_SIM_SCENE", ScenePath.c_str(), 1);

        const char* runtime = std::getenv("VESK_RUNTIME_DIR");
        StartCore(runtime ? runtime : ExecutableDir());
        SetAcquisitionObserver(nullptr);
        ASSERT_TRUE(LoadTorvaneLibrary(lib)) << TorvaneLibrary().Error;
        ASSERT_EQ(OpenBoard(), 0);
        ReadSerialNumber(GlobalState.SerialNumber);
        SetLED(false);
        SendIntegrationTime(GlobalState.IntegrationTime);
    }

    void TearDown() override
    {
        if (TorvaneLibrary().Loaded())
            CloseBoard();
        UnloadTorvaneLibrary();
        unsetenv("TORVANE_SIM_SCENE");
        if (!ScenePath.empty())
            std::filesystem::remove(ScenePath);
    }

    // Real time off and the fixture's seed, plus the test's own lines. Each write
    // moves the modification time on, so the instrument sees a new scene.
    void WriteScene(const std::string& lines)
    {
        {
            std::ofstream out(ScenePath, std::ios::trunc);
            out << "realtime = 0\nseed = " << Seed << "\n" << lines;
        }
        static auto stamp = std::filesystem::file_time_type::clock::now();
        stamp += std::chrono::seconds(2);
        std::filesystem::last_write_time(ScenePath, stamp);
    }

    std::string ScenePath;

private:
    int Seed;
};
