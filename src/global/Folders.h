// Where the program reads its data and where it writes for the user. Every
// reader and writer of the data folders asks here; no path is built elsewhere.
//
// Portable (a writable "system" folder beside the executable, as in a build
// tree or a copy on a stick): the data, the per-instrument files and what the
// program writes all live in that folder; the dialogs start in "sauvegardes"
// beside it.
// Installed (no writable "system" folder beside the executable): the data is
// read from the packaged folder, read-only; what the program writes for the
// user (edited calibrations, an instrument's dark) goes to the user's data
// folder, which is searched first, so the user's copy of a file overrides
// the packaged one; the dialogs start in a "VESK HR" folder of the user's
// documents. Both user folders are made when first needed.
#pragma once
#include <string>

enum class TFolderLayout { Portable, Installed };

TFolderLayout FolderLayout();

// The folder of the shipped data: "system" beside the executable when there
// is one, else <prefix>/share/vesk-hr/system for an executable in <prefix>/bin.
std::string PackagedDataDir();

// The folder of the other shipped files (the manuals, the translations):
// the executable's folder when portable, <prefix>/share/vesk-hr otherwise.
std::string SharedFilesDir();

// The user's folders as the desktop names them (the window passes what Qt
// finds): userDataDir is the program's own data folder, documentsDir the
// user's documents folder, in which the dialogs' "VESK HR" folder is made.
void SetUserFolders(const std::string& userDataDir, const std::string& documentsDir);
// Their usual places under the home folder, the start values.
std::string DefaultUserDataDir();
std::string DefaultDocumentsDir();

// Where the program writes its data files: "system" when portable, the
// user's data folder when installed (not made by this call).
std::string WritableDataDir();

// A data file to read: the user's copy first, then the packaged one. When
// neither exists, the packaged path, so that a message names the usual place.
std::string DataFileToRead(const std::string& name);

// Where a data file is written. The user's data folder is made first when
// missing; a folder that cannot be made is left to the writer, whose message
// then says why the file was not written.
std::string DataFileToWrite(const std::string& name);

// The default folder of the open and save dialogs, made when missing.
std::string UserFilesDir();
