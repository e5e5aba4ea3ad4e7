/*
 * Reads a whole named file into a string or a byte vector, or refuses it with a readable reason.
 * ReadInto first asks the file system what the name is and how large it is, then opens it through
 * TReader and checks again on the open handle that it is still a regular file within the limit. It
 * then reads in 64 KiB pieces and hands the first HeadBytes to CheckHead before reading the rest.
 * Every refusal leaves data empty and carries a sentence ending in "."; SizeText, TypeText and
 * NotAFile supply the wording.
 */
#include "global/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#ifdef _WIN32
#include <stdio.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "global/NativePath.h"

namespace fs = std::filesystem;

namespace {

// Why is moved in as given, so callers pass it already ending with ".".
TFileRead Refused(std::string why) { return {TFileRead::Refused, std::move(why)}; }

// The system's text for an errno value, with the full stop the refusal sentences need.
std::string Cause(int err) { return std::string(std::strerror(err)) + "."; }

// fs::status follows links, so the type here is that of the target; every kind not listed falls to
// the default phrase.
std::string TypeText(fs::file_type t)
{
    switch (t) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a named pipe";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return "not a regular file";
    }
}

std::string NotAFile(fs::file_type t)
{
    const std::string what = TypeText(t);
    // The default phrase is compared by value so that it reads as a clause of its own; for
    // example, a folder gives "it is a folder, not a file.".
    return what == "not a regular file" ? "it is not a regular file." : "it is " + what + ", not a file.";
}

// An open file, read in pieces.
class TReader {
public:
    explicit TReader(const std::string& name)
    {
#ifdef _WIN32
        F = _wfopen(NativePath(name).c_str(), L"rb");
#else
        // Not blocking: should a pipe take the file's place after the check,
        // the open returns at once and the type is checked again below.
        Fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
#endif
        // errno is taken right after the open, so Error() still gives the open's cause after later
        // calls; it only tells something when IsOpen() is false.
        Err = errno;
    }
    ~TReader()
    {
#ifdef _WIN32
        if (F)
            std::fclose(F);
#else
        if (Fd >= 0)
            ::close(Fd);
#endif
    }
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    bool IsOpen() const
    {
#ifdef _WIN32
        return F != nullptr;
#else
        return Fd >= 0;
#endif
    }
    int Error() const { return Err; }

    // What is open is still a regular file (the name may have been swapped).
    bool StillRegular(uint64_t& size)
    {
#ifdef _WIN32
        (void)size;
        // On Windows nothing is checked again, and size keeps the value found by name.
        return true;
#else
        struct stat st;
        // A failing fstat counts as not regular, so the caller refuses rather than reading a
        // handle it cannot describe.
        if (::fstat(Fd, &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        // The size of what is actually open replaces the one found by name, so the caller checks
        // the limit again against it.
        size = static_cast<uint64_t>(st.st_size);
        return true;
#endif
    }

    // Up to n bytes into p; the count read, 0 at the end, -1 on an error.
    long Read(char* p, size_t n)
    {
#ifdef _WIN32
        const size_t got = std::fread(p, 1, n, F);
        // fread returns 0 both at the end and on an error, and only ferror tells them apart; EIO
        // is reported because fread need not set errno.
        if (got == 0 && std::ferror(F)) {
            Err = EIO;
            return -1;
        }
        return static_cast<long>(got);
#else
        for (;;) {
            const ssize_t got = ::read(Fd, p, n);
            // A read cut short by a signal is tried again instead of being taken for an error.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                Err = errno;
            return static_cast<long>(got);
        }
#endif
    }

private:
#ifdef _WIN32
    std::FILE* F = nullptr;
#else
    int Fd = -1;
#endif
    int Err = 0;
};

template <typename Bytes>
TFileRead ReadInto(const std::string& name, const TFileLimits& limits, Bytes& data)
{
    data.clear();
    std::error_code ec;
    const fs::file_status st = fs::status(name, ec);
    // A missing name can come back as not_found with no error, or as an error code; ENOENT and
    // ENOTDIR both count as Missing, and any other error is a refusal.
    if (ec || st.type() == fs::file_type::not_found) {
        if (st.type() == fs::file_type::not_found || ec == std::errc::no_such_file_or_directory ||
            ec == std::errc::not_a_directory)
            return {TFileRead::Missing, {}};
        return Refused(ec.message() + ".");
    }
    if (st.type() != fs::file_type::regular)
        return Refused(NotAFile(st.type()));
    uint64_t size = fs::file_size(name, ec);
    if (ec)
        return Refused(ec.message() + ".");
    // Built once for the three size refusals below.
    const std::string limitText = "larger than any " + limits.Kind + " (at most " + SizeText(limits.MaxBytes) + ").";
    if (size > limits.MaxBytes)
        return Refused("it is " + SizeText(size) + ", " + limitText);

    // The open comes only after the type check, so a folder, pipe or device found by name is never
    // opened.
    TReader in(name);
    if (!in.IsOpen())
        return Refused(Cause(in.Error()));
    if (!in.StillRegular(size))
        return Refused("it is not a regular file.");
    // Example: MaxBytes is 1 MB and file_size said 900 kB, but the file now open is 2 MB, so it is
    // refused here.
    if (size > limits.MaxBytes)
        return Refused("it is " + SizeText(size) + ", " + limitText);

    try {
        // reserve can throw bad_alloc for a large size, and that is caught below like a failing
        // insert.
        data.reserve(static_cast<size_t>(size));
        // The head first: a file that cannot be of this kind is refused
        // before the rest is read.
        char chunk[65536];
        // With no CheckHead, headLeft starts at 0 and every read asks for a full piece; with
        // HeadBytes 0 no head check runs.
        size_t headLeft = limits.CheckHead ? limits.HeadBytes : 0;
        for (;;) {
            // Example: with HeadBytes 4096, the first read asks for at most 4096 bytes, so the
            // check sees the head before more is taken.
            const size_t want = headLeft > 0 ? std::min(headLeft, sizeof chunk) : sizeof chunk;
            const long got = in.Read(chunk, want);
            if (got < 0) {
                data.clear();
                return Refused(Cause(in.Error()));
            }
            if (got > 0) {
                // A file that grows while it is read still stops at the limit.
                if (data.size() + static_cast<size_t>(got) > limits.MaxBytes) {
                    data.clear();
                    return Refused("it grew while it was read, " + limitText);
                }
                data.insert(data.end(), chunk, chunk + got);
            }
            if (headLeft > 0) {
                // Short reads count down, and a read of 0 ends the head too: a 100-byte file with
                // HeadBytes 4096 gives 100, then 0, so headLeft becomes 0 and the check runs on
                // those 100 bytes.
                headLeft = got > 0 ? headLeft - static_cast<size_t>(got) : 0;
                if (headLeft == 0) {
                    // The check runs once, when headLeft first reaches 0, on everything read so
                    // far and with the size taken from the open file.
                    const std::string why = limits.CheckHead(
                        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), size);
                    if (!why.empty()) {
                        data.clear();
                        return Refused(why);
                    }
                }
            }
            // The loop ends only after the head handling, so a file shorter than the head still
            // reaches the check.
            if (got == 0)
                break;
        }
    } catch (const std::bad_alloc&) {
        data.clear();
        // The reserved capacity is handed back as well as the contents, before the refusal text is
        // built.
        data.shrink_to_fit();
        return Refused("there is not enough memory to read it (" + SizeText(size) + ").");
    }
    // A default TFileRead is Done with an empty Why.
    return {};
}

}  // namespace

TFileRead ReadFileChecked(const std::string& name, const TFileLimits& limits, std::string& data)
{
    return ReadInto(name, limits, data);
}

TFileRead ReadFileChecked(const std::string& name, const TFileLimits& limits, std::vector<uint8_t>& data)
{
    return ReadInto(name, limits, data);
}

std::string CheckTextHead(std::string_view head, uint64_t)
{
    // Only a NUL byte counts, and fileSize is not used; the quoted excerpt shows the first 16
    // bytes, with non-printable ones as '?'.
    if (head.find('\0') != std::string_view::npos)
        return "it is not a text file (\"" + PrintableExcerpt(head.substr(0, 16)) + "\" ...).";
    return {};
}

std::string WhatIsThere(const std::string& name)
{
    std::error_code ec;
    const fs::file_status st = fs::status(name, ec);
    // A failure to read the status is treated like nothing being there, so the result is empty.
    if (ec || st.type() == fs::file_type::not_found || st.type() == fs::file_type::regular)
        return {};
    return TypeText(st.type());
}

std::string SizeText(uint64_t bytes)
{
    // Below 1000 the exact count is given, with the singular only for 1.
    if (bytes < 1000)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static const char* const units[] = {"kB", "MB", "GB", "TB"};
    double v = static_cast<double>(bytes);
    int u = -1;
    // Since bytes is at least 1000, the loop divides at least once, so u starts at kB; it stops at
    // TB, so 5,000,000,000,000,000 bytes gives "5000 TB".
    while (v >= 1000.0 && u < 3) {
        v /= 1000.0;
        ++u;
    }
    char buf[32];
    // One decimal below 100 and none from 100 up: 45,600 bytes gives "45.6 kB" and 250,000 gives
    // "250 kB".
    std::snprintf(buf, sizeof buf, v < 100.0 ? "%.1f %s" : "%.0f %s", v, units[u]);
    return buf;
}
