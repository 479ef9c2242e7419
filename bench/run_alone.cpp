// Runs a program and prints its CPU time and peak resident memory as the system counts them for the finished
// process: "EXIT CPU_SECONDS PEAK_KB". Linux counts the resident memory of the process that starts a program
// into the program's peak (a fork copies it, and vfork and posix_spawn hand over the caller's memory), so a
// program measured straight from a large process is charged for that process. projection_job_bench starts this
// small one to start each program it measures. It uses the C library alone and touches no more memory than it
// must, so that its own few pages are all it adds (the floor projection_job_bench prints).
//
//     run_alone PROGRAM [ARGS...]    the program's output goes to /dev/null
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: run_alone PROGRAM [ARGS...]\n");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "run_alone: cannot start %s\n", argv[1]);
        return 2;
    }
    int status = 0;
    rusage r{};
    if (wait4(pid, &status, 0, &r) != pid) return 2;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const double cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                       static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    std::printf("%d %.6f %ld\n", code, cpu, r.ru_maxrss);
    return 0;
}
