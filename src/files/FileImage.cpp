/*
 * Turns the checked whole-file reader and the atomic writer into TFileResult values whose messages
 * name the file.
 */
#include "files/FileImage.h"

#include "global/AtomicFile.h"

TFileResult FileFormatFailure(const std::string& name, const std::string& why)
{
    return TFileResult::Error("The file \"" + name + "\" cannot be read: " + why);
}

TFileResult ReadFileImage(const std::string& name, const TFileLimits& limits, std::vector<uint8_t>& data)
{
    const TFileRead r = ReadFileChecked(name, limits, data);
    // A missing file is kept apart from a refused one so the caller can treat absence on its own;
    // any other status counts as read.
    if (r.Status == TFileRead::Missing)
        return TFileResult::NotFound();
    if (r.Status == TFileRead::Refused)
        return FileFormatFailure(name, r.Why);
    return TFileResult::Ok();
}

TFileResult ReadFileImage(const std::string& name, std::vector<uint8_t>& data)
{
    // Files the program makes are capped at 2^30 bytes (1 GiB).
    static const TFileLimits made{"file the program makes", uint64_t(1) << 30, 0, {}};
    return ReadFileImage(name, made, data);
}

TFileResult WriteFileImage(const std::string& name, const std::vector<uint8_t>& data)
{
    const TAtomicWrite w = WriteFileAtomically(name, data.data(), data.size());
    if (!w.Ok)
        return TFileResult::Error("The file \"" + name + "\" cannot be written: " + w.Why +
                                  " The previous file, if any, is unchanged.");
    return TFileResult::Ok();
}
