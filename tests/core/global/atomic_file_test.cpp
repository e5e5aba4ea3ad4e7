// The one writer of every file: exclusive temporary files that no planted link
// can redirect, the leftovers of crashed saves removed, and nothing left behind
// by a refused save, whichever format goes through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "files/CfaFile.h"
#include "files/FileImage.h"
#include "files/XlsxExport.h"
#include "global/AtomicFile.h"
#include "global/Global.h"
#include "processing/Calibration.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dir = fs::temp_directory_path() / ("vesk_atomic_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Victim = Dir / "victim.txt";
        WriteText(Victim, "precious");
        SavedState = GlobalState;
        SavedPoints = CalRefPoints;
    }
    void TearDown() override
    {
        fs::remove_all(Dir);
        GlobalState = SavedState;
        CalRefPoints = SavedPoints;
    }

    // Whether this system makes symbolic links (Windows without the right
    // to make them, or wine, does not): the cases about planted links need them.
    bool LinksMade() const
    {
        std::error_code ec;
        fs::create_symlink(Victim, Dir / "probe.link", ec);
        fs::remove(Dir / "probe.link");
        return !ec;
    }

    // Names in the folder other than the victim.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Dir))
            if (e.path() != Victim)
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Temp(const std::string& target, const char* hex) const
    {
        return target + TempFileMark + hex + TempFileEnd;
    }

    fs::path Dir, Victim;
    TGlobalState SavedState;
    std::vector<TCalRefPoint> SavedPoints;
};

TEST_F(AtomicFileTest, TemporaryNamesAreRecognised)
{
    EXPECT_TRUE(IsTempFileNameOf("x.spd.~vesk0123abcd.tmp", "x.spd"));
    EXPECT_FALSE(IsTempFileNameOf("x.spd.~vesk0123abcd.tmp", "y.spd"));
    EXPECT_TRUE(IsTempFileName("y.spd.~vesk0123abcd.tmp"));
    for (const char* other : {"x.spd", "x.spd.part", "x.spd.tmp", "x.spd.~vesk0123abc.tmp", "x.spd.~vesk0123ABCD.tmp",
                              "x.spd.~vesk0123abcdx.tmp", ".~vesk0123abcd.tmp"})
        EXPECT_EQ(IsTempFileName(other), std::string(other) == ".~vesk0123abcd.tmp") << other;
}

// A link planted at the very name the writer picks (after its clean-up, as a
// racing attacker would) is never opened: the writer takes another name.
TEST_F(AtomicFileTest, PlantedLinkAtTheTemporaryNameIsNeverFollowed)
{
    if (!LinksMade())
        GTEST_SKIP() << "this system makes no symbolic links";
    const fs::path target = Dir / "x.spd";
    std::vector<uint32_t> suffixes = {0x0000beef, 0x0000cafe};
    size_t calls = 0;
    const auto planting = [&]() -> uint32_t {
        if (calls == 0)
            fs::create_symlink(Victim, Dir / Temp("x.spd", "0000beef"));
        return suffixes[std::min(calls++, suffixes.size() - 1)];
    };
    const std::string data(116945, 'A');
    const TAtomicWrite w = WriteFileAtomically(target.string(), data.data(), data.size(), planting);
    ASSERT_TRUE(w.Ok) << w.Why;
    EXPECT_EQ(calls, 2u);
    EXPECT_EQ(ReadText(Victim), "precious");
    EXPECT_EQ(ReadText(target), data);
    // Only the planted link is left; the writer's own file became the target.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"x.spd", Temp("x.spd", "0000beef")}));

    // Every name taken: refused with the cause, nothing written.
    const fs::path taken = Dir / Temp("y.spd", "0000beef");
    const auto always = [&] {
        if (!fs::exists(taken))
            WriteText(taken, "someone else's");
        return uint32_t(0x0000beef);
    };
    const TAtomicWrite refused = WriteFileAtomically((Dir / "y.spd").string(), "new", 3, always);
    EXPECT_FALSE(refused.Ok);
    EXPECT_FALSE(refused.Why.empty());
    EXPECT_FALSE(fs::exists(Dir / "y.spd"));
    EXPECT_EQ(ReadText(taken), "someone else's");
    EXPECT_EQ(ReadText(Victim), "precious");
}

// The fixed names the writers used before (name + ".part", name + ".tmp") are
// no longer opened by any writer of the program.
TEST_F(AtomicFileTest, LinksAtTheOldFixedNamesRedirectNoWriter)
{
    if (!LinksMade())
        GTEST_SKIP() << "this system makes no symbolic links";
    const std::string spd = (Dir / "s.spd").string(), eta = (Dir / "c.eta").string(), cfa = (Dir / "b.cfa").string();
    for (const std::string& name : {spd, eta, cfa}) {
        fs::create_symlink(Victim, name + ".part");
        fs::create_symlink(Victim, name + ".tmp");
    }
    InitGlobalState(Dir.string());
    EXPECT_TRUE(WriteFileImage(spd, std::vector<uint8_t>(5000, 7)).IsDone());
    EXPECT_TRUE(SaveEtaFile(eta).IsDone());
    EXPECT_TRUE(SaveCfaFile(cfa, {}).IsDone());
    EXPECT_EQ(ReadText(Victim), "precious");
    EXPECT_EQ(fs::file_size(spd), 5000u);
    EXPECT_EQ(fs::file_size(eta), HeaderBlockSize + 8 + 8 * CalRefPoints.size());
    EXPECT_EQ(fs::file_size(cfa), 2064u);
}

// A save removes what crashed saves left in its folder once it is old,
// whatever its target, and planted links of the pattern (as links); a young
// temporary file, even of the same target, may be another save running now
// (another window, a script) and is left alone. Folders and other files are
// not touched.
TEST_F(AtomicFileTest, SaveRemovesLeftoversOfCrashedSaves)
{
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(StaleTempMinutes + 5);
    WriteText(Dir / Temp("x.spd", "00000001"), "half");  // this target, just now: may be in use
    WriteText(Dir / Temp("x.spd", "00000006"), "half");  // this target, long ago
    fs::last_write_time(Dir / Temp("x.spd", "00000006"), old);
    WriteText(Dir / Temp("y.spd", "00000002"), "half");  // another target, just now: may be in use
    WriteText(Dir / Temp("z.spd", "00000003"), "half");  // another target, long ago
    fs::last_write_time(Dir / Temp("z.spd", "00000003"), old);
    if (LinksMade())
        fs::create_symlink(Victim, Dir / Temp("w.spd", "00000004"));
    fs::create_directory(Dir / Temp("v.spd", "00000005"));
    WriteText(Dir / "x.spd.part", "not ours");

    ASSERT_TRUE(WriteFileImage((Dir / "x.spd").string(), {1, 2, 3}).IsDone());
    EXPECT_EQ(Entries(), (std::vector<std::string>{Temp("v.spd", "00000005"), "x.spd", "x.spd.part",
                                                   Temp("x.spd", "00000001"), Temp("y.spd", "00000002")}));
    EXPECT_EQ(ReadText(Victim), "precious");
}

// A refused save changes nothing and leaves no temporary file, whatever the
// writer and whatever the cause.
TEST_F(AtomicFileTest, RefusedSaveLeavesNoTemporaryFile)
{
    InitGlobalState(Dir.string());
    WriteText(Dir / "keep.eta", "old calibration");
    // The target is a folder: the rename is refused after the temporary file was written.
    fs::create_directories(Dir / "folder.spd" / "inside");
    fs::create_directories(Dir / "folder.eta" / "inside");
    const TFileResult spd = WriteFileImage((Dir / "folder.spd").string(), std::vector<uint8_t>(1000, 1));
    ASSERT_TRUE(spd.IsFailed());
    EXPECT_NE(spd.Message.find("folder.spd"), std::string::npos);
    const TFileResult eta = SaveEtaFile((Dir / "folder.eta").string());
    ASSERT_TRUE(eta.IsFailed());
    EXPECT_NE(eta.Message.find("folder.eta"), std::string::npos);
    // The folder does not exist: nothing can be created.
    EXPECT_TRUE(WriteFileImage((Dir / "none" / "x.spd").string(), {1}).IsFailed());
    EXPECT_TRUE(SaveEtaFile((Dir / "none" / "x.eta").string()).IsFailed());

    EXPECT_EQ(Entries(), (std::vector<std::string>{"folder.eta", "folder.spd", "keep.eta"}));
    EXPECT_TRUE(fs::is_empty(Dir / "folder.spd" / "inside"));
    EXPECT_EQ(ReadText(Dir / "keep.eta"), "old calibration");
}

// Two saves of one file at the same moment (two windows, a script and the
// window) both succeed: neither removes the other's temporary file.
TEST_F(AtomicFileTest, TwoWritersOfOneFileBothSucceed)
{
    const fs::path target = Dir / "same.csv";
    std::atomic<int> failures{0};
    std::string why;
    std::mutex m;
    auto writer = [&](char fill) {
        const std::vector<uint8_t> bytes(200000, uint8_t(fill));
        for (int k = 0; k < 100; ++k) {
            const TFileResult r = WriteFileImage(target.string(), bytes);
            if (!r.IsDone()) {
                ++failures;
                std::lock_guard<std::mutex> lock(m);
                why = r.Message;
            }
        }
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    EXPECT_EQ(failures, 0) << why;
    const std::string text = ReadText(target);
    EXPECT_TRUE(text == std::string(200000, 'a') || text == std::string(200000, 'b'));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"same.csv"}));
}

// A file the user may not write is not replaced behind their back, whichever
// writer tries: the message says so and the file stays as it was.
TEST_F(AtomicFileTest, ReadOnlyTargetIsRefusedNotReplaced)
{
    InitGlobalState(Dir.string());
    const struct {
        const char* Name;
        std::function<TFileResult(const std::string&)> Write;
    } writers[] = {
        {"data.spd", [](const std::string& f) { return WriteFileImage(f, {1, 2, 3}); }},
        {"cal.eta", [](const std::string& f) { return SaveEtaFile(f); }},
#ifndef VESK_NO_XLSX
        {"sheet.xlsx",
         [](const std::string& f) { return WriteXlsx(GraphSeries("W", "nm", "%", {1.0}, {2.0}), f); }},
#endif
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.Name);
        const fs::path target = Dir / w.Name;
        WriteText(target, "kept");
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const TFileResult r = w.Write(target.string());
        ASSERT_TRUE(r.IsFailed());
        EXPECT_NE(r.Message.find(target.string()), std::string::npos) << r.Message;
        EXPECT_NE(r.Message.find("read-only"), std::string::npos) << r.Message;
        EXPECT_EQ(ReadText(target), "kept");
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_TRUE(w.Write(target.string()).IsDone()) << "writable again";
    }
    std::vector<std::string> written;
    for (const auto& w : writers)
        written.push_back(w.Name);
    std::sort(written.begin(), written.end());
    EXPECT_EQ(Entries(), written);
    // The workbook's scratch files never reach the system's temporary folder.
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_NE(e.path().filename().string().rfind("vesk-xlsx-", 0), 0u) << e.path();
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsPermissionsAndAnEmptyFileIsWritten)
{
    const fs::path target = Dir / "p.txt";
    WriteText(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::perms before = fs::status(target).permissions();  // Windows keeps only read-only or not
    ASSERT_TRUE(WriteFileAtomically(target.string(), "", 0).Ok);
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(fs::status(target).permissions(), before);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"p.txt"}));
}

}  // namespace
