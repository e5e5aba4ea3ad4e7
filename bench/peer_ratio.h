// Side-by-side figures against the peer programs (pyqtgraph, matplotlib) in the
// shared peers folder: ours and the peer's are measured alternately in one run,
// best of three each, both as process CPU time and as wall time per frame (the
// machine is shared: CPU time moves less with the other load).
//
// The peer runs as /usr/bin/python3 with its clock read twice around its timed
// loop; it needs Debian's python3-pyqtgraph, python3-pyqt5, python3-matplotlib and
// python3-numpy. VESK_PEERS_DIR names the folder, else ../shared/peers beside the
// source tree.
#pragma once
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

namespace peer {

struct TFigure {
    double WallMs = 1e300, CpuMs = 1e300;  // per frame
    bool Ok = false;
    std::string Error;
};

inline double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// Our figure: `frames` calls of frame(), per frame.
inline TFigure Ours(int frames, const std::function<void()>& frame) {
    const double c0 = ProcessCpuSeconds();
    const auto w0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    const auto w1 = std::chrono::steady_clock::now();
    const double c1 = ProcessCpuSeconds();
    TFigure f;
    f.WallMs = std::chrono::duration<double, std::milli>(w1 - w0).count() / frames;
    f.CpuMs = 1000.0 * (c1 - c0) / frames;
    f.Ok = true;
    return f;
}

inline std::filesystem::path PeersDir() {
    if (const char* d = std::getenv("VESK_PEERS_DIR"); d && *d) return d;
    // Beside the repository, or beside the folder of its worktrees.
    const std::filesystem::path src(VESK_SOURCE_DIR);
    for (const auto& p : {src / ".." / "shared" / "peers", src / ".." / ".." / "shared" / "peers"})
        if (std::filesystem::exists(p)) return p;
    return src / ".." / "shared" / "peers";
}

// Runs peer `script` with `args`; its timed loop covers `frames` frames.
inline TFigure Peer(const std::string& script, const std::string& args, int frames) {
    TFigure f;
    const std::filesystem::path path = PeersDir() / script;
    if (!std::filesystem::exists(path)) {
        f.Error = "peer not found: " + path.string() + " (set VESK_PEERS_DIR)";
        return f;
    }
    // The script reads time.perf_counter twice around its loop: give it process
    // time and note the wall time beside it.
    const std::string wrapper =
        "import os, sys, time, runpy\n"
        "os.environ.setdefault('QT_QPA_PLATFORM', 'offscreen')\n"
        "calls = []\n"
        "wall = time.perf_counter\n"
        "def clock():\n"
        "    calls.append((wall(), time.process_time()))\n"
        "    return calls[-1][1]\n"
        "time.perf_counter = clock\n"
        "sys.argv = [sys.argv[1]] + sys.argv[2:]\n"
        "runpy.run_path(sys.argv[0], run_name='__main__')\n"
        "print('PEER %.9f %.9f' % (calls[-1][0] - calls[0][0], calls[-1][1] - calls[0][1]))\n";
    const std::string wrapperPath = "/tmp/vesk_peer_clock_" + std::to_string(getpid()) + ".py";
    if (FILE* w = std::fopen(wrapperPath.c_str(), "w")) {
        std::fputs(wrapper.c_str(), w);
        std::fclose(w);
    }
    const std::string cmd = "/usr/bin/python3 " + wrapperPath + " '" + path.string() + "' " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        f.Error = "cannot start /usr/bin/python3";
        return f;
    }
    std::array<char, 512> buf{};
    std::string out;
    while (std::fgets(buf.data(), int(buf.size()), p)) out += buf.data();
    pclose(p);
    std::remove(wrapperPath.c_str());
    const size_t at = out.find("PEER ");
    if (at == std::string::npos) {
        f.Error = "the peer did not run (python3-pyqtgraph, python3-pyqt5, python3-matplotlib, python3-numpy?)";
        return f;
    }
    std::istringstream in(out.substr(at + 5));
    double wall = 0, cpu = 0;
    in >> wall >> cpu;
    f.WallMs = 1000.0 * wall / frames;
    f.CpuMs = 1000.0 * cpu / frames;
    f.Ok = true;
    return f;
}

// Three rounds, ours then the peer's, keeping the best of each; the counters carry
// both figures and the ratios.
inline void Compare(benchmark::State& state, const std::function<TFigure()>& ours,
                    const std::function<TFigure()>& theirs) {
    TFigure best, peerBest;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            const TFigure a = ours();
            const TFigure b = theirs();
            if (!b.Ok) {
                state.SkipWithError(b.Error.c_str());
                return;
            }
            best.WallMs = std::min(best.WallMs, a.WallMs);
            best.CpuMs = std::min(best.CpuMs, a.CpuMs);
            peerBest.WallMs = std::min(peerBest.WallMs, b.WallMs);
            peerBest.CpuMs = std::min(peerBest.CpuMs, b.CpuMs);
        }
    }
    state.counters["ours_cpu_ms"] = best.CpuMs;
    state.counters["peer_cpu_ms"] = peerBest.CpuMs;
    state.counters["ratio_cpu"] = peerBest.CpuMs / best.CpuMs;
    state.counters["ours_wall_ms"] = best.WallMs;
    state.counters["peer_wall_ms"] = peerBest.WallMs;
    state.counters["ratio_wall"] = peerBest.WallMs / best.WallMs;
}

}  // namespace peer
