#include "files/FileImage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "global/AtomicFile.h"

namespace fs = std::filesystem;

TFileResult FileFormatFailure(const std::string& name, const std::string& why)
{
    return TFileResult::Error("The file \"" + name + "\" cannot be read: " + why);
}

TFileResult ReadFileImage(const std::string& name, std::vector<uint8_t>& data)
{
    std::error_code ec;
    if (!fs::is_regular_file(name, ec))
        return TFileResult::NotFound();
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f)
        return TFileResult::Error("The file \"" + name + "\" cannot be opened: " + std::strerror(errno) + ".");
    data.clear();
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return TFileResult::Error("The file \"" + name + "\" cannot be read: input error.");
    return TFileResult::Ok();
}

TFileResult WriteFileImage(const std::string& name, const std::vector<uint8_t>& data)
{
    const TAtomicWrite w = WriteFileAtomically(name, data.data(), data.size());
    if (!w.Ok)
        return TFileResult::Error("The file \"" + name + "\" cannot be written: " + w.Why +
                                  " The previous file, if any, is unchanged.");
    return TFileResult::Ok();
}
