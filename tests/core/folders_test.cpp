// Where the program reads and writes: a portable copy keeps everything in
// "system" beside the executable; an installed one reads its packaged data and
// writes the user's files in the user's own folders, which win over the
// packaged ones. Each case builds its folders in a scratch tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "global/Folders.h"
#include "global/Global.h"
#include "processing/Calibration.h"
#include "test_platform.h"

namespace {

namespace fs = std::filesystem;
using test_platform::FreshTestDir;

// Appending an empty component makes the path end in a separator, so /a/b becomes /a/b/, the form
// the layout strings are compared in.
std::string Slash(const fs::path& p) { return (p / "").string(); }

// Creates any missing parent folders and then a one-byte file.
void Touch(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << "x";
}

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both user places point inside the scratch tree, so no case touches the real home
        // folders.
        Root = FreshTestDir("vesk_folders");
        Places.DataHome = (Root / "home" / ".local" / "share").string();
        Places.Documents = (Root / "home" / "Documents").string();
    }
    void TearDown() override
    {
        std::error_code ec;
        // Gives the owner full rights on every entry first, because the read-only folders made by
        // the tests would otherwise stop remove_all; errors are ignored.
        for (const auto& e : fs::recursive_directory_iterator(Root, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(Root, ec);
    }
    fs::path Root;
    TUserPlaces Places;
};

TEST_F(FoldersTest, LayoutFollowsWhatLiesBesideTheExecutable)
{
    // portable: a writable system/ beside the program
    fs::create_directories(Root / "portable" / "system");
    // installed: <prefix>/bin with the data in <prefix>/share/vesk-hr
    fs::create_directories(Root / "usr" / "bin");
    // The packaged data folder of an installed layout, under share/vesk-hr.
    fs::create_directories(Root / "usr" / "share" / "vesk-hr" / "system");
    // A program placed in this private library folder is expected to be read as installed too,
    // with the same share folder.
    fs::create_directories(Root / "usr" / PrivateLibraryDir());
    // a copy of the portable layout in a folder the user cannot write
    fs::create_directories(Root / "readonly" / "system");
    // With read and execute only, the owner cannot create files in this system folder.
    fs::permissions(Root / "readonly" / "system", fs::perms::owner_read | fs::perms::owner_exec);

    // The expected folders of an installed layout; the user's folders sit under "VESK HR" inside
    // the chosen places.
    const std::string share = Slash(Root / "usr" / "share" / "vesk-hr");
    const std::string shareSystem = Slash(Root / "usr" / "share" / "vesk-hr" / "system");
    const std::string userSystem = Slash(fs::path(Places.DataHome) / "VESK HR" / "system");
    const std::string userDocuments = Slash(fs::path(Places.Documents) / "VESK HR");
    struct TCase {
        const char* Name;
        fs::path Program;
        TFolderMode Mode;
        std::string Data, User, Documents, Share;
    } cases[] = {
        {"portable", Root / "portable", TFolderMode::Portable, Slash(Root / "portable" / "system"),
         Slash(Root / "portable" / "system"), Slash(Root / "portable" / "sauvegardes"), Slash(Root / "portable")},
        {"installed program", Root / "usr" / "bin", TFolderMode::Installed, shareSystem,
         userSystem, userDocuments, share},
        {"private library folder", Root / "usr" / PrivateLibraryDir(), TFolderMode::Installed,
         shareSystem, userSystem, userDocuments, share},
#ifndef _WIN32  // a folder's read-only attribute means nothing on Windows
        {"read-only copy", Root / "readonly", TFolderMode::Installed, Slash(Root / "readonly" / "system"),
         userSystem, userDocuments, Slash(Root / "readonly")},
#endif
    };
    // The read-only copy keeps its own system folder for data, but its user files and documents
    // move to the user's places.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each program folder is given both with and without a trailing separator; both must give
        // the same layout, with ProgramDir always ending in one.
        for (const std::string& dir : {c.Program.string(), Slash(c.Program)}) {
            const TFolderLayout l = DecideFolders(dir, Places);
            EXPECT_EQ(l.Mode, c.Mode);
            EXPECT_EQ(l.ProgramDir, Slash(c.Program));
            EXPECT_EQ(l.DataDir, c.Data);
            EXPECT_EQ(l.UserDir, c.User);
            EXPECT_EQ(l.Documents, c.Documents);
            EXPECT_EQ(l.ShareDir, c.Share);
        }
    }
    // No case creates Root/home, so it existing now would mean DecideFolders had created the user
    // folders.
    EXPECT_FALSE(fs::exists(Root / "home")) << "deciding the folders makes none";
}

// With empty user places, the user files fall back to the data folder and the documents to the
// program folder.
TEST_F(FoldersTest, WithoutUserPlacesAnInstalledProgramHasNowhereElseToWrite)
{
    fs::create_directories(Root / "usr" / "bin");
    const TFolderLayout l = DecideFolders((Root / "usr" / "bin").string(), TUserPlaces{});
    EXPECT_EQ(l.Mode, TFolderMode::Installed);
    EXPECT_EQ(l.UserDir, l.DataDir);
    EXPECT_EQ(l.Documents, l.ProgramDir);
}

TEST_F(FoldersTest, UserFoldersAreMadeOnFirstUse)
{
    fs::create_directories(Root / "usr" / "bin");
    fs::create_directories(Root / "usr" / "share" / "vesk-hr" / "system");
    const TFolderLayout l = DecideFolders((Root / "usr" / "bin").string(), Places);

    // DecideFolders only names the folders; the documents folder appears on the first
    // DocumentsFolder call, and that call returns the same path.
    ASSERT_FALSE(fs::exists(l.Documents));
    EXPECT_EQ(DocumentsFolder(l), l.Documents);
    EXPECT_TRUE(fs::is_directory(l.Documents));
    EXPECT_EQ(DocumentsFolder(l), l.Documents) << "a second call finds it made";

    ASSERT_FALSE(fs::exists(l.UserDir));
    std::string why;
    // On success DataFileToWrite creates the user folder, returns that folder plus the name, and
    // leaves why empty.
    EXPECT_EQ(DataFileToWrite(l, "12694.eta", &why), l.UserDir + "12694.eta");
    EXPECT_TRUE(fs::is_directory(l.UserDir));
    EXPECT_TRUE(why.empty());
}

TEST_F(FoldersTest, AUserFolderThatCannotBeMadeIsTold)
{
    fs::create_directories(Root / "usr" / "bin");
    // A plain file occupies the path where the folders under it must be created, so creating them
    // fails; the result is empty and why names the "VESK HR" folder.
    Touch(Root / "home" / ".local" / "share");  // a file where the folder should be
    const TFolderLayout l = DecideFolders((Root / "usr" / "bin").string(), Places);
    std::string why;
    EXPECT_EQ(DataFileToWrite(l, "12694.eta", &why), "");
    EXPECT_NE(why.find("VESK HR"), std::string::npos) << why;
}

TEST_F(FoldersTest, TheUsersCopyOfADataFileIsReadFirst)
{
    fs::create_directories(Root / "usr" / "bin");
    const fs::path packaged = Root / "usr" / "share" / "vesk-hr" / "system";
    fs::create_directories(packaged);
    const TFolderLayout l = DecideFolders((Root / "usr" / "bin").string(), Places);
    Touch(packaged / "12694.eta");
    Touch(packaged / "default.eta");
    Touch(fs::path(l.UserDir) / "12694.eta");
    Touch(fs::path(l.UserDir) / "config.spd");

    // 12694.eta exists in both places and the user's copy wins. default.eta exists only in the
    // package, config.spd only for the user. missing.ufs exists nowhere and still gives the
    // packaged path.
    const std::pair<const char*, std::string> cases[] = {
        {"12694.eta", l.UserDir + "12694.eta"},
        {"default.eta", l.DataDir + "default.eta"},
        {"config.spd", l.UserDir + "config.spd"},
        {"missing.ufs", l.DataDir + "missing.ufs"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(DataFileToRead(l, name), expected) << name;
}

// The whole way through the calibration loader: the user's edited
// calibration of the instrument replaces the packaged one, which stays as it
// was in its read-only folder.
TEST_F(FoldersTest, AnEditedCalibrationOverridesThePackagedOne)
{
    // The test rewrites these globals and puts them back at its end.
    const TGlobalState savedState = GlobalState;
    const auto savedPoints = CalRefPoints;
    const int32_t savedInter = CalInterType;
    const auto savedTable = WaveLengthTable;

    fs::create_directories(Root / "usr" / "bin");
    const fs::path packaged = Root / "usr" / "share" / "vesk-hr" / "system";
    fs::create_directories(packaged);
    // The folders are recomputed with the scratch user places, so the user's copy lands inside the
    // scratch tree.
    InitGlobalState((Root / "usr" / "bin").string());
    GlobalState.Folders = DecideFolders(GlobalState.AppDir, Places);
    GlobalState.SerialNumber = 12694;

    InitCalibration();
    // Pixel 0 at 400 nm and pixel 2047 at 800 nm; it is saved into the packaged folder while that
    // folder is still writable.
    CalRefPoints = {{0, 400.0f}, {2047, 800.0f}};
    CalInterType = 0;
    ASSERT_TRUE(SaveEtaFile((packaged / "12694.eta").string()).IsDone());
    // Read and execute only, for every class of user, as for an installed package.
    fs::permissions(packaged, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The modification time is recorded to show later that the packaged file was never rewritten.
    const auto packagedTime = fs::last_write_time(packaged / "12694.eta");

    InitCalibration();
    // No user copy exists yet, so the packaged file is read and pixel 0 lands at 400 nm.
    ASSERT_TRUE(LoadStartupCalibration().IsDone());
    EXPECT_FLOAT_EQ(WaveLengthTable[0], 400.0f) << "the packaged calibration before any edit";

    CalRefPoints = {{0, 350.0f}, {2047, 900.0f}};
    std::string why;
    const std::string target = SystemFileToWrite("12694.eta", &why);
    ASSERT_FALSE(target.empty()) << why;
    // UserDir ends in a separator, so its parent_path is the user system folder itself, the same
    // folder that holds the target.
    EXPECT_EQ(fs::path(target).parent_path(), fs::path(GlobalState.Folders.UserDir).parent_path());
    ASSERT_TRUE(SaveEtaFile(target).IsDone());

    // Reloading now finds the user's copy first, so the ends read 350 and 900 nm instead of 400
    // and 800 nm.
    InitCalibration();
    ASSERT_TRUE(LoadStartupCalibration().IsDone());
    EXPECT_FLOAT_EQ(WaveLengthTable[0], 350.0f);
    EXPECT_FLOAT_EQ(WaveLengthTable[2047], 900.0f);
    EXPECT_EQ(fs::last_write_time(packaged / "12694.eta"), packagedTime);
    // The packaged folder still holds exactly its one file.
    EXPECT_EQ(std::distance(fs::directory_iterator(packaged), fs::directory_iterator{}), 1)
        << "nothing written beside the packaged file";

    GlobalState = savedState;
    CalRefPoints = savedPoints;
    CalInterType = savedInter;
    WaveLengthTable = savedTable;
}

TEST_F(FoldersTest, DefaultInstrumentLibrary)
{
    const std::string lib = InstrumentLibraryFileName();
    fs::create_directories(Root / "beside");
    Touch(Root / "beside" / lib);
    fs::create_directories(Root / "usr" / "bin");
    Touch(Root / "usr" / PrivateLibraryDir() / lib);
    fs::create_directories(Root / "none" / "bin");
    // A library beside the program wins. An installed bin folder takes the one in its private
    // library folder. With neither present, the expected path lies beside the program even though
    // no file is there.
    const std::pair<fs::path, fs::path> cases[] = {
        {Root / "beside", Root / "beside" / lib},
        {Root / "usr" / "bin", Root / "usr" / PrivateLibraryDir() / lib},
        {Root / "none" / "bin", Root / "none" / "bin" / lib},
    };
    for (const auto& [program, expected] : cases)
        EXPECT_EQ(fs::path(DefaultInstrumentLibrary(program.string())), expected) << program;
}

#ifndef _WIN32
// The desktop's own names for the user's folders, as the file dialogs of
// the toolkit find them.
TEST_F(FoldersTest, UserPlacesFromTheDesktopsVariables)
{
    const fs::path home = Root / "home";
    fs::create_directories(home / ".config");
    // The fake home's user-dirs.dirs names the documents folder Dokumente, with $HOME written
    // literally.
    std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                          "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                          "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    fs::create_directories(Root / "other");
    // This file names the home folder itself as documents, and the expected result falls back to
    // home/Documents.
    std::ofstream(Root / "other" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/\"\n";

    using test_platform::TScopedEnv;
    struct TCase {
        const char* Name;
        // The values passed to TScopedEnv for XDG_DATA_HOME and XDG_CONFIG_HOME in each case.
        std::optional<std::string> DataHome, ConfigHome;
        std::string ExpectData, ExpectDocuments;
    } cases[] = {
        {"defaults", std::nullopt, std::nullopt, (home / ".local/share").string(), (home / "Dokumente").string()},
        {"XDG_DATA_HOME", (Root / "data").string() + "/", std::nullopt, (Root / "data").string(),
         (home / "Dokumente").string()},
        {"documents folder is the home folder", std::nullopt, (Root / "other").string(),
         (home / ".local/share").string(), (home / "Documents").string()},
        {"no user-dirs.dirs", std::nullopt, (Root / "nothing").string(), (home / ".local/share").string(),
         (home / "Documents").string()},
    };
    // HOME points at the fake home for every case, so $HOME in the files resolves inside the
    // scratch tree.
    TScopedEnv h("HOME", home.string());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScopedEnv d("XDG_DATA_HOME", c.DataHome), k("XDG_CONFIG_HOME", c.ConfigHome);
        const TUserPlaces p = ProcessUserPlaces();
        EXPECT_EQ(p.DataHome, c.ExpectData);
        EXPECT_EQ(p.Documents, c.ExpectDocuments);
    }
}
#else
TEST_F(FoldersTest, UserPlacesAreTheKnownFolders)
{
    // Only checks that both places are found and that the data place exists as a folder.
    const TUserPlaces p = ProcessUserPlaces();
    EXPECT_FALSE(p.DataHome.empty());
    EXPECT_FALSE(p.Documents.empty());
    EXPECT_TRUE(fs::is_directory(p.DataHome)) << p.DataHome;
}
#endif

}  // namespace
