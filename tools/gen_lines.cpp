// Installs the table of known emission lines that "Find lines" of the
// calibration editor matches peaks to. The table is checked with the
// program's own reader first, so a broken edit fails the build instead of
// the user's calibration.
//
//   gen_lines <system folder> <reference data folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "processing/LineFinder.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: gen_lines <system folder> <data folder>\n";
        return 2;
    }
    const std::filesystem::path source = std::filesystem::path(argv[2]) / KnownLinesFileName;
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << source.string() << '\n';
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<TKnownLine> lines;
    const TFileResult r = ParseKnownLines(text, source.string(), lines);
    if (!r.IsDone()) {
        std::cerr << r.Message << '\n';
        return 1;
    }
    std::filesystem::create_directories(argv[1]);
    const std::filesystem::path target = std::filesystem::path(argv[1]) / KnownLinesFileName;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "cannot write " << target.string() << '\n';
        return 1;
    }
    return 0;
}
