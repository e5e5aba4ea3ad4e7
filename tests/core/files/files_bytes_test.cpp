// The bytes every writer of the program's own files gives for one fixed
// state: a field moved, dropped or written twice, or a header that changes,
// shows here even when reading the file back would still agree with itself.
#include <cstdint>

#include "files_support.h"

using namespace files_test;

namespace {

using FilesBytes = FilesTest;

uint64_t Fnv1a(const std::vector<uint8_t>& bytes)
{
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

TEST_F(FilesBytes, WritersGiveTheSameBytesForTheSameState)
{
    FillSpectrumState(10.0f);
    GlobalState.NbSpectra = 5;
    GlobalState.TimeStep = 0.25;
    GlobalState.TotalTime = 1.25;
    for (int k = 0; k < MaxTimeFrames; ++k)
        for (int i = 0; i < FrameSize; ++i)
            TimeFrames[k][i] = float(k * 7 + i % 101);
    TTimeFileView tv{0x112233, 2, 0x445566, 3, 0x00FFFF, 1, 0x0000FF, 3, 612.5, 7.0, false};
    std::array<double, PixelCount> section{};
    for (int i = 0; i < PixelCount; ++i)
        section[i] = 0.25 * i;

    ASSERT_TRUE(ReadWriteSpd(Path("a.spd"), *View, true, Host).IsDone());
    ASSERT_TRUE(ReadWriteSpdu(Path("a.spdu"), *View, true, Host).IsDone());
    ASSERT_TRUE(ReadWriteSpt(Path("a.spt"), tv, true, Host).IsDone());
    ASSERT_TRUE(ExportSection(Path("section.spd"), section, 3).IsDone());

    const struct {
        const char* name;
        size_t size;
        uint64_t hash;
    } files[] = {
        {"a.spd", 116945, 7946808559602661315ull},
        {"a.spdu", 43012, 5512006192631758429ull},
        {"a.spt", 51813, 16843821393113886471ull},
        {"section.spd", 116945, 5308320971852998016ull},
    };
    for (const auto& f : files) {
        const std::vector<uint8_t> bytes = ReadBytes(Dir / f.name);
        EXPECT_EQ(bytes.size(), f.size) << f.name;
        EXPECT_EQ(Fnv1a(bytes), f.hash) << f.name;
    }
}

}  // namespace
