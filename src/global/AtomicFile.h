// The one way the program writes a file: the bytes go to a temporary file
// beside the target, created exclusively under a fresh name (so a link or file
// planted there is never followed or reused), are flushed to the disk, and
// only then replace the target by a rename. A crash or a full disk therefore
// leaves either the old file or the new one, never a half-written one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Temporary files are named "<target file name>" + TempFileMark + 8 hex
// digits + TempFileEnd, e.g. "x.spd.~vesk3fa9c01b.tmp".
inline constexpr const char* TempFileMark = ".~vesk";
inline constexpr const char* TempFileEnd = ".tmp";
// A temporary file in the target's folder is taken for a crash's leftover
// once it is this old; a younger one may be another save running now (of
// the same file too) and is left alone.
inline constexpr int StaleTempMinutes = 10;

struct TAtomicWrite {
    bool Ok = true;
    std::string Why;  // for a failure: the cause, a sentence ending with "."
};

// Writes size bytes to name as described above. Before writing, removes the
// leftovers of earlier crashed writes in the target's folder. A target the
// user may not write (read-only) is refused, not replaced. On failure
// nothing is left behind and the old file, if any, is unchanged.
TAtomicWrite WriteFileAtomically(const std::string& name, const void* data, size_t size);
// The same with the 8 hex digits of the temporary names taken from
// nextSuffix, one call per try (tests plant files at the names it gives).
TAtomicWrite WriteFileAtomically(const std::string& name, const void* data, size_t size,
                                 const std::function<uint32_t()>& nextSuffix);

// For a library that writes its file by name (the workbook writer): an empty
// temporary file beside name, made as above, for the library to fill; then
// ReplaceWithTempFile flushes it and puts it in name's place (the checks of
// WriteFileAtomically included), or DiscardTempFile removes it. Either way
// temp is gone afterwards.
TAtomicWrite CreateTempFileFor(const std::string& name, std::string& temp);
TAtomicWrite ReplaceWithTempFile(const std::string& temp, const std::string& name);
void DiscardTempFile(const std::string& temp);

// True when file name (without folder) is one of the temporary files of the
// writer; for target, one of that target's.
bool IsTempFileName(const std::string& fileName);
bool IsTempFileNameOf(const std::string& fileName, const std::string& targetFileName);
