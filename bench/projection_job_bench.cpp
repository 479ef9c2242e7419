// The whole projection job as a user runs it: one `qorhost run` process from start to stop (start the
// plug-in, open a drawing of 2,000 closed paths of 50 cubic segments, 100,000 anchors; select all; "Project to
// Left"; export; stop), against a plain program on the same file (plain_svg_pass: pugixml, from_chars, an
// affine map, to_chars). The two run nine times each, in turn. The job may cost at most 2 times the plain
// program in CPU time (the least of the runs, user and system time as the system counts them for the
// finished process) and in peak memory (the largest resident size of the runs); the program prints the
// figures and exits non-zero when either is exceeded. Each program is started by run_alone, a small program of
// its own, so that this one's memory (it made the drawing) is not counted into the programs' peaks.
//
//     projection_job_bench [QORHOST]    another qorhost program to time (another build, to compare)
#include "bench/scalloped_drawing.h"
#include "platform/host/io/document_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 9;
constexpr double kAllowed = 2.0;

struct Usage {
    bool ok = false;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

// Runs a program through run_alone with the environment given; its CPU time and peak resident memory.
Usage run(const fs::path& folder, const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    std::vector<std::string> a = args, e = env;
    a.insert(a.begin(), QOR_RUN_ALONE);
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    const std::string report = (folder / "usage.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Usage u;
    if (spawned != 0) return u;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return u;
    int code = -1;
    long peakKb = 0;
    if (!(std::ifstream(report) >> code >> u.cpuSeconds >> peakKb)) return u;
    u.ok = code == 0;
    u.peakMiB = static_cast<double>(peakKb) / 1024.0;  // kilobytes on Linux
    return u;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = fs::temp_directory_path() / ("qor-projection-job-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "appdata");
    const fs::path drawing = folder / "drawing.svg", script = folder / "job.json";
    {
        qorhost::Document doc("Drawing");
        qorbench::addGroupOfPaths(doc, 2000, 50);
        qorhost::exportSvgFile(doc, drawing);
    }
    std::ofstream(script) << R"({"steps": [{"step": "start"}, {"step": "open", "file": ")" << drawing.string()
                          << R"("}, {"step": "select-all"}, {"step": "menu", "item": "Project to Left", "group": "Axonometric"}, )"
                          << R"({"step": "export", "file": "projected.svg"}, {"step": "stop"}]})";

    std::vector<std::string> env;
    for (char** v = environ; *v; ++v)
        if (std::strncmp(*v, "QORHOST_APPDATA=", 16) != 0) env.emplace_back(*v);
    env.push_back("QORHOST_APPDATA=" + (folder / "appdata").string());

    const std::vector<std::string> job = {argc > 1 ? argv[1] : QOR_QORHOST, "run", script.string(), "--out", (folder / "out").string()};
    const std::vector<std::string> plain = {QOR_PLAIN_SVG_PASS, drawing.string(), (folder / "plain.svg").string()};
    Usage jobBest, plainBest;
    jobBest.cpuSeconds = plainBest.cpuSeconds = 1e9;
    bool ok = true;
    std::printf("%-4s %14s %14s %16s %16s\n", "run", "job CPU (s)", "plain CPU (s)", "job peak (MiB)", "plain peak (MiB)");
    for (int i = 0; i < kRuns; ++i) {
        const Usage j = run(folder, job, env), p = run(folder, plain, env);
        ok = ok && j.ok && p.ok;
        std::printf("%-4d %14.3f %14.3f %16.1f %16.1f\n", i + 1, j.cpuSeconds, p.cpuSeconds, j.peakMiB, p.peakMiB);
        jobBest.cpuSeconds = std::min(jobBest.cpuSeconds, j.cpuSeconds);
        plainBest.cpuSeconds = std::min(plainBest.cpuSeconds, p.cpuSeconds);
        jobBest.peakMiB = std::max(jobBest.peakMiB, j.peakMiB);
        plainBest.peakMiB = std::max(plainBest.peakMiB, p.peakMiB);
    }
    // What run_alone itself adds: the peak of a program that does nothing.
    const Usage floor = run(folder, {"/bin/true"}, env);
    const bool exported = fs::exists(folder / "out" / "projected.svg") &&
                          fs::file_size(folder / "out" / "projected.svg") >= fs::file_size(drawing) * 9 / 10;
    fs::remove_all(folder);
    if (!ok || !floor.ok || !exported) {
        std::printf("FAILED: a run did not finish its work\n");
        return 1;
    }
    const double cpu = jobBest.cpuSeconds / plainBest.cpuSeconds, memory = jobBest.peakMiB / plainBest.peakMiB;
    std::printf("\nCPU time, least of %d runs:  job %.3f s, plain %.3f s, ratio %.2f (at most %.1f)\n", kRuns,
                jobBest.cpuSeconds, plainBest.cpuSeconds, cpu, kAllowed);
    std::printf("peak memory, largest of %d: job %.1f MiB, plain %.1f MiB, ratio %.2f (at most %.1f)\n", kRuns,
                jobBest.peakMiB, plainBest.peakMiB, memory, kAllowed);
    std::printf("the floor, a program that does nothing started the same way: %.1f MiB\n", floor.peakMiB);
    const bool within = cpu <= kAllowed && memory <= kAllowed;
    std::printf("%s\n", within ? "PASSED" : "FAILED");
    return within ? 0 : 1;
}
