// Names that are no file of the program: a huge file, a folder, a pipe, a
// binary file where text is expected, a header full of control characters.
// Every reader refuses them with a message that says what they are, reads
// no more than it must and never stops the program.
#include <algorithm>
#include <functional>
#include <vector>

#ifdef _WIN32
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include "colorimetry/Colorimetrie.h"
#include "files/CfaFile.h"
#include "files_support.h"
#include "processing/LineFinder.h"

using namespace files_test;

namespace {

struct TReaderCase {
    const char* Name;
    const char* Ext;
    std::function<TFileResult(const std::string&)> Read;
};

const TReaderCase Readers[] = {
    {"spectrum", ".spd",
     [](const std::string& f) {
         TSpectrumFileView v;
         TFileHost h;
         return ReadWriteSpd(f, v, false, h);
     }},
    {"one-curve", ".spdu",
     [](const std::string& f) {
         TSpectrumFileView v;
         TFileHost h;
         return ReadWriteSpdu(f, v, false, h);
     }},
    {"time", ".spt",
     [](const std::string& f) {
         TTimeFileView v;
         TFileHost h;
         return ReadWriteSpt(f, v, false, h);
     }},
    {"reference", ".spd",
     [](const std::string& f) {
         TFileHost h;
         return LoadRefFile(f, h).Result;
     }},
    {"beer-lambert", ".cfa",
     [](const std::string& f) {
         TCfaCalibration c;
         return LoadCfaFile(f, c);
     }},
    {"calibration", ".eta", [](const std::string& f) { return LoadEtaFile(f); }},
    {"correction", ".ufs", [](const std::string& f) { return LoadUfsFile(f); }},
    {"light-meter", ".lux", [](const std::string& f) { return LoadLuxFileNamed(f); }},
    {"known-lines", ".txt",
     [](const std::string& f) {
         std::vector<TKnownLine> lines;
         return LoadKnownLines(f, lines);
     }},
    {"colour-matching", ".txt",
     [](const std::string& f) {
         TColourMatchTable t;
         return ReadColourMatchFile(f, t);
     }},
};

long MaxResidentKb()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS m{};
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return long(m.PeakWorkingSetSize / 1024);
#else
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
#endif
}

class FilesHostile : public FilesTest {};

// A 1 GB file (sparse: it takes no disk) under every reader's name: refused
// for its size before it is read, so the memory stays flat.
TEST_F(FilesHostile, HugeFileIsRefusedBeforeItIsRead)
{
    const long before = MaxResidentKb();
    for (const TReaderCase& c : Readers) {
        SCOPED_TRACE(c.Name);
        const std::string file = Path(std::string("huge-") + c.Name + c.Ext);
        {
            // A good header, so that only the size can give the file away.
            TBytes b;
            b.Header("2.5", "2.5");
            WriteBytes(file, b.B);
        }
        fs::resize_file(file, uint64_t(1) << 30);
        const auto state = TSnapshot::Take();
        const TFileResult r = c.Read(file);
        ASSERT_TRUE(r.IsFailed());
        EXPECT_NE(r.Message.find(file), std::string::npos) << r.Message;
        EXPECT_NE(r.Message.find("it is 1.1 GB, larger than any"), std::string::npos) << r.Message;
        ExpectSameState(state, TSnapshot::Take());
    }
    // Far below the file's 1 GB, with room for a sanitizer's own bookkeeping.
    EXPECT_LT(MaxResidentKb() - before, 256 * 1024) << "a reader took the file into memory";
}

// A folder or a pipe under a file's name is named as such, not "missing";
// the pipe is never opened (which would wait for a writer).
TEST_F(FilesHostile, FolderOrPipeIsSaidToBeOne)
{
    for (const TReaderCase& c : Readers) {
        SCOPED_TRACE(c.Name);
        const std::string folder = Path(std::string("folder-") + c.Name + c.Ext);
        const std::string pipe = Path(std::string("pipe-") + c.Name + c.Ext);
        fs::create_directory(folder);
        struct TNamed {
            std::string File;
            const char* Says;
        };
        std::vector<TNamed> cases = {{folder, "it is a folder, not a file."}};
#ifndef _WIN32  // Windows' named pipes live outside the file system
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        cases.push_back({pipe, "it is a named pipe, not a file."});
#endif
        for (const auto& k : cases) {
            const TFileResult r = c.Read(k.File);
            ASSERT_TRUE(r.IsFailed()) << k.File;
            EXPECT_NE(r.Message.find(k.File), std::string::npos) << r.Message;
            EXPECT_NE(r.Message.find(k.Says), std::string::npos) << r.Message;
        }
    }
}

// Whatever bytes a file starts with, the message quotes them as short
// printable text: no control character reaches a terminal, no 8-bit byte
// becomes mojibake in the window.
TEST_F(FilesHostile, HeaderBytesAreQuotedAsShortPrintableText)
{
    std::string junk = "\x1b[2J\x1b]0;owned\x07";
    for (int i = 0; i < 200; ++i)
        junk += char(0x80 + i % 100);
    TBytes b;
    b.Header(junk, "2.5").Fill(200000, 0x01);
    TBytes text;
    text.Raw(reinterpret_cast<const uint8_t*>("1.0\n\0\x1b[2J\xff"), 10);
    const std::string spd = Path("junk.spd"), spt = Path("junk.spt"), ufs = Path("junk.ufs");
    WriteBytes(spd, b.B);
    WriteBytes(spt, b.B);
    WriteBytes(ufs, text.B);
    for (const auto& [file, read] : std::vector<std::pair<std::string, int>>{{spd, 0}, {spt, 2}, {ufs, 6}}) {
        const TFileResult r = Readers[read].Read(file);
        ASSERT_TRUE(r.IsFailed());
        EXPECT_TRUE(std::all_of(r.Message.begin(), r.Message.end(),
                                [](char c) { return c >= 0x20 && c < 0x7F; }))
            << r.Message;
        EXPECT_LT(r.Message.size(), file.size() + 140) << r.Message;
    }
    const TFileResult r = Readers[0].Read(spd);
    EXPECT_NE(r.Message.find("no version number in text 1 (\"?[2J?]0;owned???????"), std::string::npos) << r.Message;
}

}  // namespace
