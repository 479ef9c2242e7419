#include "platform/values/outside_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace hdi::core {

namespace {

std::string reason(int error) { return std::strerror(error); }

// What lies there, when it is not a file the readers take.
std::string kindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "is a FIFO, not a file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a file";
    if (S_ISSOCK(st.st_mode)) return "is a socket, not a file";
    return "is not a file";
}

// "4194304" as "4,194,304".
std::string grouped(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

OutsideFile problem(OutsideFile::Problem p, std::string error) {
    OutsideFile f;
    f.problem = p;
    f.error = std::move(error);
    return f;
}

// Refuses what is not a regular file within the bound.
OutsideFile checkKind(const struct stat& st, std::uint64_t maxBytes) {
    if (S_ISDIR(st.st_mode)) return problem(OutsideFile::Problem::Folder, kindOf(st));
    if (!S_ISREG(st.st_mode)) return problem(OutsideFile::Problem::NotAFile, kindOf(st));
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return problem(OutsideFile::Problem::TooLarge, "is larger than " + grouped(maxBytes) + " bytes");
    return {};
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads up to n bytes (fewer only at the end of the file); -1 on an error.
ssize_t readFully(int fd, char* into, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, into + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

// Two regular files of the same bytes, compared a piece at a time.
bool sameContent(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0 || !S_ISREG(sa.st_mode) ||
        !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size)
        return false;
    const Fd fa(::open(a.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    const Fd fb(::open(b.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fa.get() < 0 || fb.get() < 0) return false;
    std::vector<char> ba(64 * 1024), bb(64 * 1024);
    for (;;) {
        const ssize_t na = readFully(fa.get(), ba.data(), ba.size());
        const ssize_t nb = readFully(fb.get(), bb.data(), bb.size());
        if (na < 0 || na != nb) return false;
        if (na == 0) return true;
        if (std::memcmp(ba.data(), bb.data(), static_cast<std::size_t>(na)) != 0) return false;
    }
}

// A copy of a regular file under a name that must not exist yet; never through a link.
bool copyFile(const std::string& from, const std::string& to) {
    const Fd in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0666));
    if (out.get() < 0) return false;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = readFully(in.get(), buffer.data(), buffer.size());
        if (n < 0) break;
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out.get(), buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ::unlink(to.c_str());
                return false;
            }
            done += w;
        }
    }
    ::unlink(to.c_str());
    return false;
}

}  // namespace

OutsideFile readOutsideFile(const std::string& path, std::uint64_t maxBytes) {
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) {
        if (path.empty() || errno == ENOENT || errno == ENOTDIR) return problem(OutsideFile::Problem::Missing, "does not exist");
        return problem(OutsideFile::Problem::Unreadable, "cannot be read (" + reason(errno) + ")");
    }
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return problem(OutsideFile::Problem::NotAFile, "is a link to nothing");
        return problem(OutsideFile::Problem::Unreadable, "cannot be read (" + reason(errno) + ")");
    }
    if (OutsideFile f = checkKind(st, maxBytes); f.problem != OutsideFile::Problem::None) return f;
    // Opened without waiting (a FIFO put there since would otherwise wait for a writer) and checked again:
    // what was looked at may have been replaced in between.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return problem(OutsideFile::Problem::Unreadable, "cannot be read (" + reason(errno) + ")");
    if (::fstat(fd.get(), &st) != 0) return problem(OutsideFile::Problem::Unreadable, "cannot be read (" + reason(errno) + ")");
    if (OutsideFile f = checkKind(st, maxBytes); f.problem != OutsideFile::Problem::None) return f;
    OutsideFile f;
    // One byte more than the bound tells a file that grew beyond it since.
    const std::uint64_t want = std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), maxBytes) + 1;
    f.text.resize(static_cast<std::size_t>(want));
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = readFully(fd.get(), f.text.data() + got, f.text.size() - got);
        if (n < 0) return problem(OutsideFile::Problem::Unreadable, "cannot be read (" + reason(errno) + ")");
        got += static_cast<std::size_t>(n);
        if (got > maxBytes) return problem(OutsideFile::Problem::TooLarge, "is larger than " + grouped(maxBytes) + " bytes");
        if (got < f.text.size()) break;  // the end of the file
        f.text.resize(std::min<std::size_t>(f.text.size() * 2, static_cast<std::size_t>(maxBytes) + 1));
    }
    f.text.resize(got);
    return f;
}

std::string keepUnreadableFile(const std::string& path) {
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
    const bool copy = S_ISREG(st.st_mode);
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = path + ".unreadable" + (n == 1 ? std::string() : " " + std::to_string(n));
        if (exists(candidate)) {
            if (copy && sameContent(path, candidate)) return candidate;
            continue;
        }
        if (copy) return copyFile(path, candidate) ? candidate : std::string();
        // Moved, not copied: a link's target is never read, and nothing else can be copied whole.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) return candidate;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {};
        return ::rename(path.c_str(), candidate.c_str()) == 0 ? candidate : std::string();  // no such rename here
    }
    return {};
}

std::string keepReadText(const std::string& path, const std::string& text) {
    if (path.empty()) return {};
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = path + ".unreadable" + (n == 1 ? std::string() : " " + std::to_string(n));
        if (exists(candidate)) {
            const OutsideFile kept = readOutsideFile(candidate, text.size());
            if (kept.problem == OutsideFile::Problem::None && kept.text == text) return candidate;
            continue;
        }
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        const bool whole = ::close(fd) == 0 && done == text.size();
        if (whole) return candidate;
        ::unlink(candidate.c_str());
        return {};
    }
    return {};
}

}  // namespace hdi::core
