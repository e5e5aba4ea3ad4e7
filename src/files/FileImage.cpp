#include "files/FileImage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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

std::string TemporaryNameFor(const std::string& target)
{
    return target + ".part";
}

TFileResult WriteFileImage(const std::string& name, const std::vector<uint8_t>& data)
{
    const std::string temp = TemporaryNameFor(name);
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return TFileResult::Error("The file \"" + name + "\" cannot be written: " + why +
                                  " The previous file, if any, is unchanged.");
    };

    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return TFileResult::Error("The file \"" + name + "\" cannot be written: " + std::strerror(errno) +
                                  ". The previous file, if any, is unchanged.");
    const bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    const int writeErr = errno;
    const bool flushed = std::fflush(f) == 0;
    const int flushErr = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written)
        return fail(std::string(std::strerror(writeErr)) + ".");
    if (!flushed || !closed)
        return fail(std::string(std::strerror(flushed ? errno : flushErr)) + ".");

    std::error_code ec;
    fs::rename(temp, name, ec);
    if (ec)
        return fail(ec.message() + ".");
    return TFileResult::Ok();
}
