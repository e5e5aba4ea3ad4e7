// Binding of the instrument library: a missing or incomplete library must be
// reported as "not connected" and leave every other call harmless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "global/Global.h"
#include "instrument/Acquisition.h"
#include "instrument/TorvaneLibrary.h"
#include "startup/CoreStart.h"

namespace {

// Each test starts the core afresh and unloads the library in TearDown, so a binding made in one
// test does not carry into the next.
class InstrumentLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartCore("/tmp/");
    }
    void TearDown() override { UnloadTorvaneLibrary(); }

    // With no library every wrapper must return at once and touch nothing.
    static void ExpectWrappersInert()
    {
        // The value 4242 shows that ReadSerialNumber left its out parameter untouched when no
        // library is bound.
        int32_t serial = 4242;
        EXPECT_EQ(ReadSerialNumber(serial), TorvaneNotLoaded);
        EXPECT_EQ(serial, 4242);
        EXPECT_EQ(SetLED(true), TorvaneNotLoaded);
        EXPECT_EQ(SetTrigger(true), TorvaneNotLoaded);
        EXPECT_EQ(SendIntegrationTime(25.0), TorvaneNotLoaded);
        EXPECT_EQ(CloseBoard(), TorvaneNotLoaded);
        // A word is planted in the raw buffer and f is filled with -1. If AcquireFrame copied the
        // raw buffer anyway, the last pixel of f would stop being -1.
        RawFrames[0] = 17;  // pixel 2047
        Frame f;
        f.fill(-1.0f);
        EXPECT_EQ(AcquireFrame(f), TorvaneNotLoaded);
        EXPECT_EQ(f[PixelCount - 1], -1.0f) << "no instrument, no frame: the old buffer is not passed on";
        EXPECT_EQ(InstrumentInfo().State, TInstrumentState::NotConnected);
    }
};

TEST_F(InstrumentLibraryTest, UnusableLibrariesReportNotConnected)
{
    struct Case {
        const char* what;
        std::string path;
        const char* errorPart;
    };
    // Two ways a load fails: the file cannot be opened, or it opens but lacks the instrument
    // functions. In the second case the error text must contain TORVANE_InitBoard.
    const Case cases[] = {
        {"missing file", "/nonexistent/folder/libTorvaneUSB.so", ""},
        // A real shared library without the instrument functions.
#ifdef _WIN32
        {"missing functions", "kernel32.dll", "TORVANE_InitBoard"},
#else
        {"missing functions", "libm.so.6", "TORVANE_InitBoard"},
#endif
    };
    // The wrappers are checked right after each failed load, in the state that failure leaves, not
    // only after TearDown.
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadTorvaneLibrary(c.path)) << c.what;
        EXPECT_FALSE(TorvaneLibrary().Loaded()) << c.what;
        EXPECT_EQ(TorvaneLibrary().InitBoard, nullptr) << c.what;
        EXPECT_FALSE(TorvaneLibrary().Error.empty()) << c.what;
        EXPECT_NE(TorvaneLibrary().Error.find(c.errorPart), std::string::npos) << TorvaneLibrary().Error;
        ExpectWrappersInert();
    }
}

TEST_F(InstrumentLibraryTest, OpenBoardRetriesTheLoadAndFailsCleanly)
{
    // TORVANE_LIBRARY is process-wide and is also read by SimulatedInstrumentBindsAllFunctions, so
    // its value is saved here and restored at the end.
    const char* saved = std::getenv("TORVANE_LIBRARY");
    const std::string keep = saved ? saved : "";
    setenv("TORVANE_LIBRARY", "/nonexistent/libTorvaneUSB.so", 1);
    // Unloading first makes OpenBoard take the load path itself, using the path named in the
    // environment.
    UnloadTorvaneLibrary();
    EXPECT_NE(OpenBoard(), 0);
    EXPECT_EQ(TorvaneLibrary().Path, "/nonexistent/libTorvaneUSB.so");
    // After one failed load, a second OpenBoard must load again and fail again, not report
    // success.
    EXPECT_NE(OpenBoard(), 0) << "Retry";
    ExpectWrappersInert();
    if (saved)
        setenv("TORVANE_LIBRARY", keep.c_str(), 1);
    else
        unsetenv("TORVANE_LIBRARY");
}

TEST_F(InstrumentLibraryTest, DefaultPathIsBesideTheExecutable)
{
    // ExecutableDir must end in the platform separator, so the library file name is appended with
    // no separator of its own.
    const std::string dir = ExecutableDir();
    ASSERT_FALSE(dir.empty());
#ifdef _WIN32
    EXPECT_EQ(dir.back(), '\\');
    const std::string own = dir + "TorvaneUSB.dll";
#else
    EXPECT_EQ(dir.back(), '/');
    const std::string own = dir + "libTorvaneUSB.so";
#endif

    const char* saved = std::getenv("TORVANE_LIBRARY");
    const std::string keep = saved ? saved : "";
    unsetenv("TORVANE_LIBRARY");
    EXPECT_EQ(DefaultTorvaneLibraryPath(), own);
    // A variable that is set but empty falls back to the default path, the same as an unset one.
    setenv("TORVANE_LIBRARY", "", 1);
    EXPECT_EQ(DefaultTorvaneLibraryPath(), own) << "an empty name is no name";
    setenv("TORVANE_LIBRARY", "/opt/x/libOther.so", 1);
    EXPECT_EQ(DefaultTorvaneLibraryPath(), "/opt/x/libOther.so");
    if (saved)
        setenv("TORVANE_LIBRARY", keep.c_str(), 1);
    else
        unsetenv("TORVANE_LIBRARY");
}

TEST_F(InstrumentLibraryTest, SimulatedInstrumentBindsAllFunctions)
{
    // The test needs a library named in the environment and is skipped, not failed, without one.
    const char* named = std::getenv("TORVANE_LIBRARY");
    if (!named || !*named)
        GTEST_SKIP() << "TORVANE_LIBRARY is not set";
    const std::string path = named;
    ASSERT_TRUE(LoadTorvaneLibrary(path)) << TorvaneLibrary().Error;
    const TTorvaneLibrary& lib = TorvaneLibrary();
    // A successful load must bind all seven entry points and leave Error empty.
    EXPECT_TRUE(lib.InitBoard && lib.GetSerialNumber && lib.SetIntegrationTime && lib.MakeAcquisition &&
                lib.SetTriggerMode && lib.SetLEDState && lib.CloseBoard);
    EXPECT_TRUE(lib.Error.empty());
    // Unloading must clear the bound function pointers as well as the loaded flag.
    UnloadTorvaneLibrary();
    EXPECT_FALSE(TorvaneLibrary().Loaded());
    EXPECT_EQ(TorvaneLibrary().MakeAcquisition, nullptr);
}

}  // namespace
