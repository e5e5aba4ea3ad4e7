// Where the program reads and writes: a copy in a folder of its own
// (portable) against an installed program whose data folder it may not write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/DarkFile.h"
#include "global/Folders.h"
#include "global/Global.h"
#include "processing/Calibration.h"

namespace {

namespace fs = std::filesystem;

// Folder strings returned by the code under test end in the native separator, so the expected
// value appends it. For example, /tmp/a becomes "/tmp/a/".
std::string Dir(const fs::path& p) { return p.string() + static_cast<char>(fs::path::preferred_separator); }

// A prefix as a package lays it out (bin/, share/vesk-hr/system/) and a home
// folder with nothing of the program in it yet.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root is named after the test, so each test starts from a folder of its own that
        // SetUp has just emptied.
        Root = fs::temp_directory_path() /
               ("vesk_folders_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Root);
        fs::create_directories(Root / "usr" / "bin");
        fs::create_directories(Packaged());
        fs::create_directories(Root / "home" / "Documents");
        // SetUserFolders must come after InitGlobalState, which sets the user folders from the
        // environment (see the last test); called the other way round, the real home folder would
        // be used.
        InitGlobalState((Root / "usr" / "bin").string());
        SetUserFolders(UserData().string(), (Root / "home" / "Documents").string());
    }
    void TearDown() override
    {
        // Write rights are given back before removal, because entries cannot be removed from a
        // folder that has no write bit, and Root would be left behind.
        for (const fs::path& p : {Packaged(), Beside()})
            if (fs::exists(p))
                fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Root);
    }
    fs::path Packaged() const { return Root / "usr" / "share" / "vesk-hr" / "system"; }
    fs::path Beside() const { return Root / "usr" / "bin" / "system"; }
    fs::path UserData() const { return Root / "home" / ".local" / "share" / "VESK HR"; }
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    static std::string Read(const std::string& p)
    {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // A folder nobody may write (the superuser included, who obeys only the mode bits as read here).
    static void MakeReadOnly(const fs::path& p)
    {
        // Only the write bits are removed, so the folder can still be listed and its files read.
        fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    // Builds a valid dark model for the given serial with every offset value set to offset; only
    // Offset[100] is read back later.
    static TDarkModel Dark(int32_t serial, float offset)
    {
        TDarkModel m;
        m.Valid = true;
        m.Serial = serial;
        m.FirstMs = 10.0;
        m.SecondMs = 100.0;
        m.Frames = 16;
        m.Offset.fill(offset);
        return m;
    }

    fs::path Root;
};

TEST_F(FoldersTest, PortableCopyKeepsEverythingBesideTheExecutable)
{
    fs::create_directories(Beside());
    Write(Beside() / "1nm.txt", "beside");
    // A system folder beside the executable makes the copy portable, even though the packaged
    // folder made in SetUp also exists.
    EXPECT_EQ(FolderLayout(), TFolderLayout::Portable);
    EXPECT_EQ(DataFileToRead("1nm.txt"), (Beside() / "1nm.txt").string());
    EXPECT_EQ(DataFileToWrite("5.drk"), (Beside() / "5.drk").string());
    EXPECT_EQ(UserFilesDir(), Dir(Root / "usr" / "bin" / "sauvegardes"));
    EXPECT_EQ(SharedFilesDir(), GlobalState.AppDir);
    // Nothing goes to the user's folders.
    ASSERT_TRUE(StoreAndUseDark(Dark(5, 7.0f)).IsDone());
    EXPECT_TRUE(fs::exists(Beside() / "5.drk"));
    EXPECT_FALSE(fs::exists(UserData()));
    EXPECT_FALSE(fs::exists(Root / "home" / "Documents" / "VESK HR"));
}

TEST_F(FoldersTest, InstalledReadsThePackageAndWritesToTheUsersFoldersMadeOnFirstUse)
{
    Write(Packaged() / "1nm.txt", "packaged");
    // Made read-only before any write, so a write into the package would fail and not pass by
    // chance.
    MakeReadOnly(Packaged());
    EXPECT_EQ(FolderLayout(), TFolderLayout::Installed);
    EXPECT_EQ(PackagedDataDir(), Dir(Packaged()));
    EXPECT_EQ(SharedFilesDir(), Dir(Root / "usr" / "share" / "vesk-hr"));
    EXPECT_EQ(Read(DataFileToRead("1nm.txt")), "packaged");
    // A file nobody has is sought where the package would put it.
    EXPECT_EQ(DataFileToRead("missing.ufs"), (Packaged() / "missing.ufs").string());

    EXPECT_FALSE(fs::exists(UserData()));
    // Asking where to write creates the user data folder, which the check just above proved
    // absent.
    EXPECT_EQ(DataFileToWrite("5.drk"), (UserData() / "5.drk").string());
    EXPECT_TRUE(fs::is_directory(UserData()));
    EXPECT_EQ(UserFilesDir(), Dir(Root / "home" / "Documents" / "VESK HR"));
    EXPECT_TRUE(fs::is_directory(Root / "home" / "Documents" / "VESK HR"));

    // An instrument's dark is stored, read back and cleared in the user's folder.
    ASSERT_TRUE(StoreAndUseDark(Dark(5, 7.0f)).IsDone());
    EXPECT_TRUE(fs::exists(UserData() / "5.drk"));
    EXPECT_FALSE(fs::exists(Packaged() / "5.drk"));
    TDarkModel back;
    ASSERT_TRUE(LoadStoredDark(5, back).IsDone());
    EXPECT_EQ(back.Offset[100], 7.0f);
    // ClearDark picks the file by GlobalState.SerialNumber, so the serial must be set to match the
    // stored dark.
    GlobalState.SerialNumber = 5;
    ASSERT_TRUE(ClearDark().IsDone());
    EXPECT_FALSE(fs::exists(UserData() / "5.drk"));
}

TEST_F(FoldersTest, UsersEditedCalibrationOverridesThePackagedOne)
{
    InitCalibration();
    // Saved while the package folder is still writable; it then acts as the packaged calibration
    // of instrument 12694.
    ASSERT_TRUE(SaveEtaFile((Packaged() / "12694.eta").string()).IsDone());
    MakeReadOnly(Packaged());
    const TInstrumentWaveLengths packaged = InstrumentWaveLengths(12694);
    ASSERT_TRUE(packaged.Own) << packaged.Note;

    // Every reference wavelength is shifted by 5, so the edited table at index 1000 must differ
    // from the packaged one by 5, within 0.01.
    for (TCalRefPoint& p : CalRefPoints)
        p.Lbda += 5.0f;
    ASSERT_TRUE(SaveEtaFile(DataFileToWrite("12694.eta")).IsDone());
    const TInstrumentWaveLengths edited = InstrumentWaveLengths(12694);
    ASSERT_TRUE(edited.Own) << edited.Note;
    // The Source note names the user's copy, so that copy is read in preference to the packaged
    // one.
    EXPECT_NE(edited.Source.find((UserData() / "12694.eta").string()), std::string::npos) << edited.Source;
    EXPECT_NEAR(edited.Table[1000], packaged.Table[1000] + 5.0f, 0.01f);
    // Any other instrument still gets the packaged default.
    EXPECT_EQ(DefaultCalibrationFile(), (Packaged() / "default.eta").string());
}

TEST_F(FoldersTest, ReadOnlyDataFolderBesideTheExecutableIsReadButNeverWritten)
{
#ifdef _WIN32
    GTEST_SKIP() << "a folder's rights on Windows are its access list, not mode bits a test can set";
#endif
    fs::create_directories(Beside());
    Write(Beside() / "1nm.txt", "beside");
    Write(Packaged() / "1nm.txt", "packaged");
    // The folder beside the executable is present but read-only. The layout counts as installed,
    // reads still prefer it over the package, and writes go to the user's data folder.
    MakeReadOnly(Beside());
    EXPECT_EQ(FolderLayout(), TFolderLayout::Installed);
    EXPECT_EQ(Read(DataFileToRead("1nm.txt")), "beside");
    EXPECT_EQ(DataFileToWrite("5.drk"), (UserData() / "5.drk").string());
    ASSERT_TRUE(StoreAndUseDark(Dark(5, 3.0f)).IsDone());
    EXPECT_TRUE(fs::exists(UserData() / "5.drk"));
    EXPECT_FALSE(fs::exists(Beside() / "5.drk"));
}

TEST_F(FoldersTest, UserFoldersDefaultToTheHomeFolder)
{
#ifdef _WIN32
    const char* data = std::getenv("APPDATA");
    const char* home = std::getenv("USERPROFILE");
    if (!data || !*data || !home || !*home)
        GTEST_SKIP() << "needs APPDATA and USERPROFILE";
    InitGlobalState((Root / "usr" / "bin").string());
    EXPECT_EQ(GlobalState.UserDataDir, Dir(fs::path(data) / "VESK HR"));
#else
    const char* home = std::getenv("HOME");
    // When XDG_DATA_HOME is set it would move the default away from ~/.local/share, so the
    // expected path could not be built from HOME alone.
    if (!home || !*home || std::getenv("XDG_DATA_HOME"))
        GTEST_SKIP() << "needs HOME and no XDG_DATA_HOME";
    InitGlobalState((Root / "usr" / "bin").string());
    EXPECT_EQ(GlobalState.UserDataDir, Dir(fs::path(home) / ".local" / "share" / "VESK HR"));
#endif
    // home is USERPROFILE on Windows and HOME elsewhere, so one check covers both.
    EXPECT_EQ(GlobalState.DocumentsDir, Dir(fs::path(home) / "Documents"));
}

}  // namespace
