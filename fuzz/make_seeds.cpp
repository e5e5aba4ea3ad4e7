// Writes the seed corpora of the fuzz targets into <dir>/<target>/: valid
// files made by the writers, a file with the shorter tables of version 2.0,
// and files of the older layouts built byte by byte.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "colorimetry/Colorimetrie.h"
#include "files/CfaFile.h"
#include "fuzz_common.h"
#include "instrument/Acquisition.h"
#include "model/SimScene.h"
#include "processing/LineFinder.h"

namespace fs = std::filesystem;

namespace {

// Builds a file image byte by byte. Each appender copies the value's bytes in the host's own byte
// order and returns the builder, so calls chain.
struct TBytes {
    std::vector<uint8_t> B;
    TBytes& I32(int32_t v)
    {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        B.insert(B.end(), b, b + 4);
        return *this;
    }
    // A float goes through its 32-bit pattern, so it is written exactly as I32 writes an integer
    // with the same bits.
    TBytes& F32(float v)
    {
        int32_t i;
        std::memcpy(&i, &v, 4);
        return I32(i);
    }
    TBytes& F64(double v)
    {
        uint8_t b[8];
        std::memcpy(b, &v, 8);
        B.insert(B.end(), b, b + 8);
        return *this;
    }
    // Appends n copies of v, with zero by default, for the stretches that the seeds leave blank.
    TBytes& Fill(size_t n, uint8_t v = 0)
    {
        B.insert(B.end(), n, v);
        return *this;
    }
    // Appends a whole header block with its version texts 1 and 2 set; the number of bytes added
    // is the size of THeaderBlock.
    TBytes& Header(const char* v1, const char* v2)
    {
        THeaderBlock h = MakeHeaderBlock();
        SetHeaderText(h, 1, v1);
        SetHeaderText(h, 2, v2);
        B.insert(B.end(), h.begin(), h.end());
        return *this;
    }
};

// Binary mode keeps the bytes unchanged on every platform. No error is returned here.
void Save(const fs::path& p, const std::vector<uint8_t>& b)
{
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Binary mode here too, so the \r\n and \n line ends of the text seeds reach the file exactly as
// written.
void SaveText(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

// A correction file: 2048 lines in the forms the parser takes.
std::string UfsText(bool mixed)
{
    // Comma and dot decimals, a leading sign or dot, a trailing dot and trailing letters after
    // digits; the mixed file cycles through these eight forms line by line.
    static const char* const forms[] = {"1,02", "0.98", "+.5", "1.", "-0", "7", "1.12345678z", "1,0"};
    std::string t;
    // In the mixed file, every third line ends in a bare \n instead of \r\n. For example, i = 3
    // gives "1." with \n, since 3 % 3 == 0, and i = 4 gives "-0" with \r\n.
    for (int i = 0; i < PixelCount; ++i)
        t += std::string(mixed ? forms[i % 8] : "1.0") + (mixed && i % 3 == 0 ? "\n" : "\r\n");
    return t;
}

// A colour-matching table with made-up values, one line per nm from 360 nm.
std::string ColourText(int lines, const char* end)
{
    std::string t;
    char buf[96];
    for (int k = 0; k < lines; ++k) {
        // The values vary with k. At k = 120: x = 1.12; y = 0.5 + 0.002 * 20 = 0.54; z = 0.01 * 20
        // = 0.2.
        const double x = 1.0 + 0.001 * k, y = 0.5 + 0.002 * (k % 100), z = 0.01 * (k % 50);
        // A tab, a single space and a double space separate the columns, and y is written in
        // exponent form, so several separators and number forms appear.
        std::snprintf(buf, sizeof buf, "%d\t%.6f %.6e  %.4f%s", 360 + k, x, y, z, end);
        t += buf;
        if (k == 10)
            t += "   \t" + std::string(end);  // blank lines are skipped
    }
    return t;
}

std::vector<uint8_t> Load(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a spectrum file in the older layout, with header texts 1.5 and v2. Curves 0 to c are
// written, each with np X/Y pairs, followed by four tables, np values of 100, and fixed stretches.
// The lengths of some of those stretches depend on v2.
std::vector<uint8_t> LegacySpd(const char* v2, int32_t c, int32_t np)
{
    TBytes b;
    b.Header("1.5", v2);
    b.I32(c).I32(np);
    for (int q = 0; q <= c; ++q)
        for (int i = 0; i < np; ++i)
            b.F32(400.0f + i).F32(float(q + i));
    // Four blocks, each of np + 1 floats from 0 upward, followed by 400 zero bytes.
    for (int q = 0; q < 4; ++q) {
        for (int i = 0; i <= np; ++i)
            b.F32(float(i));
        b.Fill(400);
    }
    for (int i = 0; i < np; ++i)
        b.F32(100.0f);
    // The run of ones is 63 bytes long when v2 is "1.0", and 66 bytes otherwise.
    b.Fill(404).Fill(std::strcmp(v2, "1.0") == 0 ? 63 : 66, 1).Fill(34, 1).Fill(65);
    b.I32(0).Fill(12).I32(c).Fill(18).I32(2).Fill(8).Fill(258);
    // One pair per curve, for q = 2 to c + 2: 0xFF * q, then 1. For c = 2 this gives 0x1FE, 0x2FD
    // and 0x3FC.
    for (int q = 2; q <= c + 2; ++q)
        b.I32(0x0000FF * q).I32(1);
    b.Fill(852).F64(10.0).I32(1).F64(1.0).Fill(1).Fill(4);
    // Every version except 1.0 ends with one more byte of value 1.
    if (std::strcmp(v2, "1.0") != 0)
        b.Fill(1, 1);
    return b.B;
}

// Builds a time-acquisition file in the older layout with header 1.6 / 1.2. It holds 2048 values
// of 100, then 50 spectra of 2049 floats, each followed by 396 zero bytes, then long fixed
// stretches and trailing fields.
std::vector<uint8_t> LegacySpt()
{
    TBytes b;
    b.Header("1.6", "1.2");
    b.Fill(4 * 66, 1).Fill(136);
    for (int i = 0; i < 2048; ++i)
        b.F32(100.0f);
    b.Fill(404);
    for (int s = 0; s < 50; ++s) {
        for (int i = 0; i < 2049; ++i)
            b.F32(float(s + i));
        b.Fill(396);
    }
    b.Fill(2474070).I32(1).Fill(8).Fill(699 + 103).I32(1).Fill(4).Fill(258);
    b.I32(0xFF).I32(1).Fill(850 + 103).I32(0).Fill(258).I32(0xFF00).I32(2).Fill(850 + 2);
    b.F64(10.0).I32(1).I32(50).F64(1.0).F64(50.0).F64(2.0).Fill(1).Fill(4).Fill(1, 1);
    return b.B;
}

}  // namespace

// Writes every seed, then reads each one back through the reader chosen by its folder. The exit
// code is 2 for a usage error, 1 when a seed was not written or is refused, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    // One folder per fuzz target. create_directories accepts folders that already exist, so the
    // program can be rerun on the same root.
    for (const char* t : {"spd", "spdu", "spt", "spt_big", "spt_legacy", "cfa", "ref", "eta", "ufs", "lux", "colour",
                          "scene", "entry", "knownlines", "standard", "wrappers", "cli"})
        fs::create_directories(root / t);

    // The state is reset first, because the writers below take their content from the globals and
    // the view filled in here.
    fuzz::ResetState();
    auto view = std::make_unique<TSpectrumFileView>();
    for (int q = 0; q < CurveSlotCount; ++q) {
        // Each slot holds a distinct frame. Slot q at index i holds 100 * q + i % 4096; for
        // example, slot 2 at index 5000 holds 200 + 904 = 1104.
        for (int i = 0; i < FrameSize; ++i)
            CurveSlots[q][i] = float(100 * q + i % 4096);
        for (int i = 0; i < PixelCount; ++i) {
            // X follows the current wavelength table, and Y rises by 0.01 per pixel.
            view->Curves[q].X[i] = WaveLengthTable[i];
            view->Curves[q].Y[i] = 0.01 * i;
        }
        // Color is 0x00FF00 * q, so it is 0 for slot 0 and 0x1FE00 for slot 2. Thickness cycles
        // through 1, 2, 3.
        view->Curves[q].Color = 0x00FF00 * q;
        view->Curves[q].Thickness = 1 + q % 3;
        view->Curves[q].Shown = true;
    }
    RefFrame.fill(1000.0f);
    TFileHost host;
    // The true argument selects writing. ok gathers every writer's result with &=, so a failure is
    // reported only after all seeds have been attempted. The same content is also written under
    // ref, because the blank reference is taken from a spectrum file.
    bool ok = ReadWriteSpd((root / "spd" / "current.spd").string(), *view, true, host).IsDone();
    ok &= ReadWriteSpd((root / "ref" / "current.spd").string(), *view, true, host).IsDone();
    // The spectrum and one-curve files are written again with the active curve set to 3.
    GlobalState.ActiveCurve = 3;
    ok &= ReadWriteSpd((root / "spd" / "curve3.spd").string(), *view, true, host).IsDone();
    ok &= ReadWriteSpdu((root / "spdu" / "curve3.spdu").string(), *view, true, host).IsDone();

    // Tables of version 2.0: 66 toolbar and 38 menu bytes.
    std::vector<uint8_t> full = Load(root / "spd" / "current.spd");
    // Keeps bytes 0 to 116854, then 116867 to 116904, then 116913 to the end. This drops 12 bytes,
    // then 8 bytes, between the kept ranges.
    std::vector<uint8_t> v20(full.begin(), full.begin() + 116789 + 66);
    v20.insert(v20.end(), full.begin() + 116867, full.begin() + 116867 + 38);
    v20.insert(v20.end(), full.begin() + 116913, full.end());
    // The header is copied out, its second version text is set to 2.0, and it is copied back,
    // since SetHeaderText works on a THeaderBlock.
    THeaderBlock h{};
    std::memcpy(h.data(), v20.data(), h.size());
    SetHeaderText(h, 2, "2.0");
    std::memcpy(v20.data(), h.data(), h.size());
    Save(root / "spd" / "tables20.spd", v20);

    // Version 1.0 with curve 0 only, of 32 points; version 1.1 with curves 0 to 2, of 64 points
    // each.
    Save(root / "spd" / "legacy10.spd", LegacySpd("1.0", 0, 32));
    Save(root / "spd" / "legacy11.spd", LegacySpd("1.1", 2, 64));
    Save(root / "spt_legacy" / "legacy.spt", LegacySpt());

    TTimeFileView tv;
    // The full series (3.3 MB) has a corpus of its own: a smoke run on the
    // short ones meets thousands of inputs a second.
    for (int n : {1, 3, 400}) {
        // With n = 1 and n = 3 the files go to spt as n1.spt and n3.spt. With n = 400 the file
        // goes to spt_big.
        GlobalState.NbSpectra = n;
        ok &= ReadWriteSpt((root / (n == 400 ? "spt_big" : "spt") / ("n" + std::to_string(n) + ".spt")).string(), tv,
                           true, host)
                  .IsDone();
    }
    // Two calibration seeds: an empty one and one with three value pairs.
    ok &= SaveCfaFile((root / "cfa" / "empty.cfa").string(), {}).IsDone();
    ok &= SaveCfaFile((root / "cfa" / "three.cfa").string(), {1, {{0.1f, 1e-3f}, {0.2f, 2e-3f}, {0.5f, 5e-3f}}})
              .IsDone();
    ok &= SaveEtaFile((root / "eta" / "default.eta").string()).IsDone();
    // A second calibration file is written after setting CalInterType to 1 and five reference
    // points from 0 to 2047.
    CalInterType = 1;
    CalRefPoints = {{0, 350.0f}, {512, 480.25f}, {1024, 611.5f}, {1536, 745.0f}, {2047, 900.0f}};
    ok &= SaveEtaFile((root / "eta" / "five.eta").string()).IsDone();
    // One file of plain "1.0" lines with \r\n ends, and one file of the mixed forms.
    SaveText(root / "ufs" / "ones.ufs", UfsText(false));
    SaveText(root / "ufs" / "mixed.ufs", UfsText(true));
    SaveText(root / "lux" / "plain.lux", "12.5\r\n");
    // A UTF-8 byte order mark, a leading blank and sign, and text after the number on the first
    // line. bare.lux has no line end at all.
    SaveText(root / "lux" / "bom.lux", "\xEF\xBB\xBF +3 light meter of the bench\nsecond line\n");
    SaveText(root / "lux" / "bare.lux", "0.000750");
    // ColourMatchCount lines with \r\n ends, and ColourMatchLines lines with \n ends.
    SaveText(root / "colour" / "1nm.txt", ColourText(ColourMatchCount, "\r\n"));
    SaveText(root / "colour" / "short.txt", ColourText(ColourMatchLines, "\n"));
    // A scene with many keys set, one per line, after a comment line.
    SaveText(root / "scene" / "halogen.ini",
             "# bench\nserial = 62013\nconnected = 1\nsource = halogen\ntemperature = 3100\nintensity = 0.8\n"
             "lamp = 1.2\nsample = dye\ndye = blue\nconcentration = 4.5e-5\npath = 1\nrate = 0.01\n"
             "noise = 1\ndark = 8\nseed = 7\nrealtime = 0\ntrigger_period = 0.5\n");
    // Windows line ends, a comment after ';', fault keys, and "yes" for connected. The read-back
    // below refuses the seed if ParseScene ignores any of these lines.
    SaveText(root / "scene" / "faults.ini",
             "source = HgAr ; lamp\r\nlaser = 650\r\nsample = empty\r\nfault_open = 1\r\n"
             "fault_garbage = 0.25\r\nfault_setting = integration, trigger, led\r\nconnected = yes\r\n");
    SaveText(root / "scene" / "laser.ini", "source = laser\nlaser = 532\nsample = blank\nnoise = 0\n");
    int n = 0;
    // Entry seeds cover a comma decimal, padding, a bare sign, empty text, 2147483648 (one past
    // the int32 maximum), two dots and many digits. They are saved as e0 to e11.
    for (const char* text : {"2,5", " 10 ", "-.5", "1.12345678z", "2147483648", "1.5.2", "x", "", "+", "9000",
                             "0.123456789", "99999999999.5"})
        SaveText(root / "entry" / ("e" + std::to_string(n++)), text);
    SaveText(root / "entry" / "wide", std::string("\x31\x00\xFF\x0E\x35\x00", 6));  // "1", U+0EFF, "5"
    // Comments after '#' and ';', tab and space separators, a blank line, a line with only a
    // number, and trailing text after a value.
    SaveText(root / "knownlines" / "lamps.txt",
             "# Mercury\n365.015  Hg\n404.656  Hg\r\n  435.833\tHg ; strong\n\n; Argon\n696.543 Ar\n546.074\n"
             "632.8 laser\n");
    n = 0;
    // The cells are split at the tab, as the standard target splits them: exponent forms, padding,
    // a zero concentration and a negative second cell.
    for (const char* cells : {"1.0E-03\t0.25", "0\t0.01", " 2.5e-4 \t 0.125", "+1e-3\t-0.002", "1E+02\t2"})
        SaveText(root / "standard" / ("s" + std::to_string(n++)), cells);
    // The wrappers target gets copies of the calibration, correction and light-meter seeds.
    // overwrite_existing lets a rerun replace them.
    for (const char* seed : {"default.eta", "five.eta"})
        fs::copy_file(root / "eta" / seed, root / "wrappers" / seed, fs::copy_options::overwrite_existing);
    fs::copy_file(root / "ufs" / "mixed.ufs", root / "wrappers" / "mixed.ufs", fs::copy_options::overwrite_existing);
    fs::copy_file(root / "lux" / "bom.lux", root / "wrappers" / "bom.lux", fs::copy_options::overwrite_existing);
    n = 0;
    // NUL-separated arguments. The explicit lengths keep the embedded NULs, which a plain C string
    // would cut off; for example, "info\0x.spd" is 4 + 1 + 5 = 10 bytes.
    for (const std::string& args : {std::string("info\0x.spd", 10), std::string("export\0a.spt\0b.csv", 18),
                                    std::string("--synchronie\0export\0a.spd\0b.TXT", 31),
                                    std::string("export\0--\0-a.spd\0out.xls", 24), std::string("--help", 6)})
        SaveText(root / "cli" / ("a" + std::to_string(n++)), args);
    // Checked only after every write, so all the seeds that could be made are on disk.
    if (!ok) {
        std::fprintf(stderr, "fuzz_make_seeds: a seed could not be written\n");
        return 1;
    }

    // Every seed must be a file the readers accept.
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file())
            continue;
        // A fresh state for each file, so one seed's load does not change how the next one is
        // read.
        fuzz::ResetState();
        const std::string kind = e.path().parent_path().filename().string();
        const std::string name = e.path().string();
        TFileResult r;
        TCfaCalibration cal;
        TColourMatchTable table;
        std::vector<std::string> ignored;
        if (kind == "entry" || kind == "standard" || kind == "cli" || kind == "wrappers")
            continue;  // any text is an input of these (the wrappers' seeds are checked as their kinds)
        if (kind == "knownlines") {
            std::vector<TKnownLine> lines;
            r = LoadKnownLines(name, lines);
        } else
        if (kind == "scene") {
            // A scene counts as refused when ParseScene reports any ignored line; the message
            // names the first such line.
            std::ifstream in(e.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            TorvaneSim::ParseScene(text, &ignored);
            if (!ignored.empty())
                r = TFileResult::Error("the line \"" + ignored.front() + "\" is ignored");
        } else if (kind == "eta")
            r = LoadEtaFile(name);
        else if (kind == "ufs")
            r = LoadUfsFile(name);
        else if (kind == "lux")
            r = LoadLuxFileNamed(name);
        else if (kind == "colour")
            r = ReadColourMatchFile(name, table);
        else if (kind == "spd")
            r = ReadWriteSpd(name, *view, false, host);
        else if (kind == "spdu")
            r = ReadWriteSpdu(name, *view, false, host);
        else if (kind == "spt" || kind == "spt_big" || kind == "spt_legacy")
            r = ReadWriteSpt(name, tv, false, host);
        else if (kind == "cfa")
            r = LoadCfaFile(name, cal);
        else
            r = LoadRefFile(name, host).Result;
        if (!r.IsDone()) {
            std::fprintf(stderr, "fuzz_make_seeds: %s is refused: %s\n", name.c_str(), r.Message.c_str());
            return 1;
        }
    }
    return 0;
}
