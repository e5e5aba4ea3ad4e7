// Where the program reads and writes. Two layouts:
//  - portable: a writable "system" folder beside the executable holds the
//    data files and takes every file the program writes for itself; the
//    dialogs start in "sauvegardes" beside it; manuals and translations lie
//    beside the executable;
//  - installed: the executable's folder has no writable "system" beside it
//    (a package under /usr, a copy in a folder the user may not write). The
//    packaged data is read from <prefix>/share/vesk-hr/system (or a read-only
//    "system" beside the executable); what the program writes for the user
//    goes to "system" in the user's data folder, which is searched first, so
//    a calibration the user edited wins over the packaged one. The dialogs
//    start in "VESK HR" in the user's documents folder. Manuals and
//    translations are in <prefix>/share/vesk-hr.
// Every path to a data file, a per-instrument file, the manual or the
// default instrument library comes from here. Deciding creates nothing; a
// folder is made when a file is about to be written there.
#pragma once
#include <string>

enum class TFolderMode { Portable, Installed };

// The per-user places, as the desktop names them (folders without trailing
// separator; empty when unknown).
struct TUserPlaces {
    std::string DataHome;   // XDG_DATA_HOME or ~/.local/share; %APPDATA% on Windows
    std::string Documents;  // XDG_DOCUMENTS_DIR or ~/Documents; the Documents known folder on Windows
};

// Every folder ends with a separator.
struct TFolderLayout {
    TFolderMode Mode = TFolderMode::Portable;
    std::string ProgramDir;  // the executable's folder
    std::string DataDir;     // read-only data: per-instrument defaults, tables, pictures
    std::string UserDir;     // files the program writes for the user; DataDir when portable
    std::string Documents;   // first folder of the open and save dialogs
    std::string ShareDir;    // the manuals and the folder "translations"
};

// Name of the program's folder inside the user's data and documents folders.
inline constexpr const char* UserFolderName = "VESK HR";
// Name of the instrument library file on this platform.
const char* InstrumentLibraryFileName();

// Folder of the running executable, with a trailing separator; empty when it
// cannot be found.
std::string ExecutableDir();

// The user's places from the environment of this process.
TUserPlaces ProcessUserPlaces();

// Decides the layout for an executable in programDir (a trailing separator
// is added when missing; empty means the working folder).
TFolderLayout DecideFolders(const std::string& programDir, const TUserPlaces& places);

// True when files can be made in folder (which must exist).
bool IsWritableFolder(const std::string& folder);

// A data file to read: the user's copy when there is one, else the packaged
// one (that path even when it does not exist, so a missing file is reported
// under the name the user can find).
std::string DataFileToRead(const TFolderLayout& layout, const std::string& name);

// Where a file of the program's own (a calibration, a start configuration)
// is written; the user's folder is created first. Empty, with the reason in
// why, when the folder cannot be made.
std::string DataFileToWrite(const TFolderLayout& layout, const std::string& name, std::string* why = nullptr);

// The first folder of the dialogs, created when missing (a folder that
// cannot be made is still returned: the dialog then starts elsewhere).
std::string DocumentsFolder(const TFolderLayout& layout);

// The program's private library folder, relative to the prefix
// ("lib/x86_64-linux-gnu/vesk-hr" on Debian).
const char* PrivateLibraryDir();

// The instrument library used when none is named: beside the executable, else
// in the program's private library folder (the path beside the executable
// when neither exists, for the message).
std::string DefaultInstrumentLibrary(const std::string& programDir);
