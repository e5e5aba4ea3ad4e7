// The simulated spectrometer as the program sees it: the shared library
// loaded by name, its seven functions, and the scene chosen by the environment.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "instrument/TorvaneUSB.h"
#include "model/SimOptics.h"

namespace {

// Sets an environment variable for the life of the object, then puts the
// old value back (other tests load the same library in this process).
class TEnvSetting {
public:
    // Saves the current value before changing anything, so the destructor can restore it; an empty
    // optional unsets the variable instead of setting it to an empty string.
    TEnvSetting(const char* name, const std::optional<std::string>& value) : Name(name)
    {
        if (const char* old = std::getenv(name))
            Old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~TEnvSetting()
    {
        // When there was no earlier value, the variable is removed again rather than left set.
        if (Old)
            setenv(Name, Old->c_str(), 1);
        else
            unsetenv(Name);
    }

private:
    // Only the pointer is kept, and the destructor reads it, so the name string must outlive this
    // object.
    const char* Name;
    std::optional<std::string> Old;
};

// The library handle and its seven entry points, all null until SetUp binds them; TearDown checks
// each before use.
struct TLibrary {
    void* Handle = nullptr;
    TORVANE_InitBoard_t InitBoard = nullptr;
    TORVANE_GetSerialNumber_t GetSerialNumber = nullptr;
    TORVANE_SetIntegrationTime_t SetIntegrationTime = nullptr;
    TORVANE_MakeAcquisition_t MakeAcquisition = nullptr;
    TORVANE_SetTriggerMode_t SetTriggerMode = nullptr;
    TORVANE_SetLEDState_t SetLEDState = nullptr;
    TORVANE_CloseBoard_t CloseBoard = nullptr;
};

class SimulatorLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("TORVANE_LIBRARY");
        if (!path || !*path)
            GTEST_SKIP() << "TORVANE_LIBRARY is not set";
        Lib.Handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(Lib.Handle, nullptr) << dlerror();
        // The indices into TorvaneSymbolNames must follow the order of the fields above; a swapped
        // index would bind a function to the wrong pointer type.
        Bind(Lib.InitBoard, TorvaneSymbolNames[0]);
        Bind(Lib.GetSerialNumber, TorvaneSymbolNames[1]);
        Bind(Lib.SetIntegrationTime, TorvaneSymbolNames[2]);
        Bind(Lib.MakeAcquisition, TorvaneSymbolNames[3]);
        Bind(Lib.SetTriggerMode, TorvaneSymbolNames[4]);
        Bind(Lib.SetLEDState, TorvaneSymbolNames[5]);
        Bind(Lib.CloseBoard, TorvaneSymbolNames[6]);
        // mkdtemp overwrites the trailing XXXXXX in place, so the pattern has to be a writable
        // array; it then holds the directory that Scene writes into.
        char pattern[] = "/tmp/vesk_simlib_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Dir = pattern;
    }
    void TearDown() override
    {
        // Closing again after a test that already closed the board is harmless here because the
        // status is ignored; the null checks cover a SetUp that stopped early.
        if (Lib.CloseBoard) {
            int32_t status = -1;
            Lib.CloseBoard(&status);
        }
        if (Lib.Handle)
            dlclose(Lib.Handle);
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ec;
        if (!Dir.empty())
            std::filesystem::remove_all(Dir, ec);
    }

    template <typename F>
    void Bind(F& entry, const char* name)
    {
        // dlsym returns void*, which is cast to the exact function pointer type of the field being
        // bound.
        entry = reinterpret_cast<F>(dlsym(Lib.Handle, name));
        ASSERT_NE(entry, nullptr) << name;
    }

    // Each call truncates the same scene.ini, so a test sees only its latest text; the returned
    // path is meant for TORVANE_SIM_SCENE.
    std::string Scene(const std::string& text)
    {
        const std::string path = (Dir / "scene.ini").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    TLibrary Lib;
    std::filesystem::path Dir;
};

}  // namespace

TEST_F(SimulatorLibrary, SevenFunctionsDriveTheInstrument)
{
    TEnvSetting scene("TORVANE_SIM_SCENE", Scene("realtime = 0\nnoise = 0\nsource = laser\nlaser = 600\n"));
    int32_t status = -1;
    EXPECT_EQ(Lib.InitBoard(&status), 0);
    ASSERT_EQ(status, 0);
    int32_t serial = 0;
    Lib.GetSerialNumber(&status, &serial);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(serial, TorvaneSim::DefaultSerial);
    Lib.SetIntegrationTime(&status, 3.0);
    EXPECT_EQ(status, 0);
    Lib.SetTriggerMode(&status, 0);
    EXPECT_EQ(status, 0);

    // The program hands over a buffer of 400 frames and reads the first one only.
    std::vector<uint16_t> buffer(400 * TorvaneFrameWords, 0xEEEE);
    Lib.MakeAcquisition(&status, buffer.data());
    EXPECT_EQ(status, 0);
    // The last word of the frame is the frame counter, 1 after the first acquisition; the word
    // right after it must keep its fill pattern.
    EXPECT_EQ(buffer[TorvaneFrameWords - 1], 1);
    EXPECT_EQ(buffer[TorvaneFrameWords], 0xEEEE) << "nothing written past the frame";
    // Frames arrive reversed, so word w holds pixel 2047 - w: a peak at word 1000 means pixel 1047
    // must lie within 0.5 nm of 600.
    const int word = static_cast<int>(std::max_element(buffer.begin(), buffer.begin() + 2048) - buffer.begin());
    EXPECT_NEAR(TorvaneSim::TrueWaveLength(TorvaneSim::DefaultSerial, 2047 - word), 600.0, 0.5);

    // The lamp is a one-byte switch; with it on the whole range is lit.
    Lib.SetLEDState(&status, 1);
    EXPECT_EQ(status, 0);
    Lib.SetIntegrationTime(&status, 20.0);
    Lib.MakeAcquisition(&status, buffer.data());
    // The counter has moved on to 2 with the second acquisition of the same open.
    EXPECT_EQ(buffer[TorvaneFrameWords - 1], 2);
    EXPECT_GT(std::count_if(buffer.begin(), buffer.begin() + 2048, [](uint16_t w) { return w > 500; }), 1500);

    Lib.CloseBoard(&status);
    EXPECT_EQ(status, 0);
    // Acquisition after CloseBoard must report a nonzero status.
    Lib.MakeAcquisition(&status, buffer.data());
    EXPECT_NE(status, 0) << "closed";
}

TEST_F(SimulatorLibrary, MissingInstrumentReportsNotConnected)
{
    TEnvSetting scene("TORVANE_SIM_SCENE", Scene("realtime = 0\nconnected = 0\n"));
    int32_t status = 0;
    Lib.InitBoard(&status);
    EXPECT_NE(status, 0);
    // Preset to 100 to show that a failed call leaves the caller's value untouched.
    int32_t serial = 100;
    Lib.GetSerialNumber(&status, &serial);
    EXPECT_EQ(serial, 100) << "the serial number is left as it was";
}

// Without TORVANE_SIM_SCENE the library reads system/simulator.ini from its
// own folder; TORVANE_SIM_REALTIME=0 keeps it from sleeping.
TEST_F(SimulatorLibrary, DefaultSceneBesideTheLibraryAndRealTimeOverride)
{
    // Unsetting the scene variable makes the library fall back to the file beside it; the two
    // settings are restored in reverse order when the test ends.
    TEnvSetting scene("TORVANE_SIM_SCENE", std::nullopt);
    TEnvSetting fast("TORVANE_SIM_REALTIME", "0");
    const std::filesystem::path beside =
        std::filesystem::path(std::getenv("TORVANE_LIBRARY")).parent_path() / "system" / "simulator.ini";
    if (!std::filesystem::exists(beside))
        GTEST_SKIP() << "no scene beside the library";
    int32_t status = -1;
    Lib.InitBoard(&status);
    ASSERT_EQ(status, 0);
    int32_t serial = 0;
    Lib.GetSerialNumber(&status, &serial);
    EXPECT_EQ(serial, TorvaneSim::DefaultSerial);
    Lib.SetIntegrationTime(&status, 1000.0);
    std::vector<uint16_t> buffer(TorvaneFrameWords);
    const auto start = std::chrono::steady_clock::now();
    Lib.MakeAcquisition(&status, buffer.data());
    // A 1000 ms integration finishing in under 0.5 s shows that the environment override stopped
    // the library from sleeping.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
    EXPECT_EQ(status, 0);
}
