/*
 * Answers questions about paths and builds the folders the plug-in stores data in. The filesystem
 * queries take an error_code, so a failed lookup reads as "no" instead of throwing. The
 * writability checks build on each other: a replaceable file must be a writable file in a folder
 * that passes the probe.
 */
#include "platform/framework/files.h"

#include "platform/framework/runtime_internal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace hdi::core {

namespace fs = std::filesystem;

bool pathExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(fs::path(path), ec);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

bool isWritableFolder(const std::string& path) {
    if (!isFolder(path)) return false;
    // A name of its own, made only if absent, so no file of the user's is ever opened or replaced.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string probe =
            joinPath(path, ".write-check-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return true;
        }
        // Only a name already taken is worth another try: if "-0" exists, "-1" is next, up to
        // "-99". Other errors would recur.
        if (errno != EEXIST) return false;
    }
    return false;
}

bool isWritableFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(fs::path(path), ec)) return false;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool isReplaceableFile(const std::string& path) {
    if (!isWritableFile(path)) return false;
    std::error_code ec;
    // Links are resolved first, so for a link /a/x pointing to /b/y it is /b that gets probed.
    const fs::path named = fs::canonical(fs::path(path), ec);
    return !ec && isWritableFolder(named.parent_path().string());
}

bool createFolder(const std::string& path, unsigned permissions) {
    if (path.empty()) return false;
    std::error_code ec;
    const fs::path p = fs::path(path);
    if (fs::is_directory(p, ec)) return true;
    fs::create_directories(p, ec);
    // The result is judged by looking again, so a folder made meanwhile by another process counts
    // as success.
    if (!fs::is_directory(p, ec)) return false;
    // Set explicitly because the umask limits what creation grants. Only the last folder gets
    // these bits, an existing one keeps its own, and a failure here is not reported.
    fs::permissions(p, static_cast<fs::perms>(permissions & 0777), fs::perm_options::replace, ec);
    return true;
}

std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return (fs::path(a) / fs::path(b)).string();
}

std::string appDataFolder(const std::string& subfolder, bool create, unsigned permissions) {
    std::string base;
    if (const auto* app = internal::applicationSuite()) {
        if (const char* f = app->appDataFolder()) base = f;
    }
    // Without this, the subfolder alone would be returned as a relative path.
    if (base.empty()) return {};
    const std::string path = joinPath(base, subfolder);
    if (create && !subfolder.empty()) createFolder(path, permissions);  // the caller checks pathExists
    return path;
}

}  // namespace hdi::core
