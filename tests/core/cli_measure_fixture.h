// Shared fixture of the tests that measure through vesk-cli on the simulated
// instrument: a private copy of the runtime folder (the program beside its
// own system/ folder, so that the dark it stores is the test's alone), a scene
// file of the test's own (real time off), and runs of the command.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell_run.h"

class CliMeasureTest : public ::testing::Test {
protected:
    using TRun = TShellRun;  // stdout and stderr

    void SetUp() override
    {
        namespace fs = std::filesystem;
        const char* runtime = std::getenv("VESK_RUNTIME_DIR");
        if (!runtime || !std::getenv("TORVANE_LIBRARY"))
            GTEST_SKIP() << "VESK_RUNTIME_DIR or TORVANE_LIBRARY is not set";
        Dir = fs::temp_directory_path() /
              ("vesk_cli_measure_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir / "bin");
        fs::copy(fs::path(runtime) / "system", Dir / "bin" / "system", fs::copy_options::recursive);
        std::error_code ec;
        fs::create_hard_link(fs::path(runtime) / "vesk-cli", Dir / "bin" / "vesk-cli", ec);
        if (ec)
            fs::copy_file(fs::path(runtime) / "vesk-cli", Dir / "bin" / "vesk-cli");
        ScenePath = (Dir / "scene.ini").string();
    }

    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }

    // Real time off and a seed of its own for each scene written, so that
    // two measurements never share their noise; then the test's lines.
    void WriteScene(const std::string& lines)
    {
        {
            std::ofstream out(ScenePath, std::ios::trunc);
            out << "realtime = 0\nseed = " << ++Seed << "\n" << lines;
        }
        static auto stamp = std::filesystem::file_time_type::clock::now();
        stamp += std::chrono::seconds(2);
        std::filesystem::last_write_time(ScenePath, stamp);
    }

    TRun Cli(const std::string& args)
    {
        const std::string cmd = "TORVANE_SIM_SCENE='" + ScenePath + "' TORVANE_SIM_REALTIME=0 '" +
                                (Dir / "bin" / "vesk-cli").string() + "' " + args + " 2>&1";
        return RunShell(cmd);
    }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    static std::string Q(const std::string& s) { return "'" + s + "'"; }

    // Columns of a CSV written by the exports: a header line, then numbers.
    static std::vector<std::vector<double>> ReadCsv(const std::string& file, std::string* header = nullptr)
    {
        std::ifstream in(file);
        std::string line;
        std::vector<std::vector<double>> rows;
        if (std::getline(in, line) && header)
            *header = line.substr(0, line.find_last_not_of("\r") + 1);
        while (std::getline(in, line)) {
            std::vector<double> row;
            std::stringstream s(line);
            std::string cell;
            while (std::getline(s, cell, ','))
                row.push_back(std::strtod(cell.c_str(), nullptr));
            rows.push_back(row);
        }
        return rows;
    }

    std::filesystem::path Dir;
    std::string ScenePath;
    int Seed = 100;
};
