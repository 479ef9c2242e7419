/*
 * Installs a zip archive held in memory into a folder, either as a whole new folder or by
 * replacing the items of an existing one. The work goes in stages: the entry names and declared
 * sizes are checked before anything is written, the files are then unpacked into a private folder
 * beside the target, and only a complete unpacking is renamed into place. A failure on the way
 * therefore removes the private folder and leaves the target alone, and a failed replacement is
 * rolled back. Results are strings throughout: empty means success, anything else is the reason to
 * show.
 */
#include "fasteners/zip_install.h"

#include <zip.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace qor {

namespace fs = std::filesystem;

namespace {
// An entry's name as a message quotes it: a zip may hold names of 64 KB.
std::string excerpt(const std::string& name) {
    constexpr std::size_t kMax = 80;
    if (name.size() <= kMax) return name;
    // Steps back over UTF-8 continuation bytes so that no character is split: if a three-byte
    // character starts at byte 79, byte 80 is a continuation and the cut moves to 79.
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + "...";
}
}  // namespace

// Returns "" for an acceptable name, or a phrase the caller puts after "the archive holds". Empty
// and "." parts are dropped, so "./a//b/" gives "a/b", and "./" is accepted with cleaned empty.
// After a refusal cleaned may hold the parts read so far and must not be used.
std::string checkZipEntryName(const std::string& name, std::string& cleaned) {
    cleaned.clear();
    if (name.empty()) return "an entry without a name";
    if (name.find('\0') != std::string::npos) return "an entry name with a NUL";
    // The split below knows only '/', so a ".." set off by backslashes would pass as part of an
    // ordinary name.
    if (name.find('\\') != std::string::npos) return "an entry name with a backslash: " + excerpt(name);
    if (name.find(':') != std::string::npos) return "an entry name with a drive or colon: " + excerpt(name);
    if (name.front() == '/') return "an absolute entry name: " + excerpt(name);
    std::size_t start = 0;
    // With <= a trailing slash yields one last empty part, which is dropped; start then passes
    // name.size() and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..") return "an entry name leading out of the folder: " + excerpt(name);
        if (!part.empty() && part != ".") {
            if (!cleaned.empty()) cleaned += '/';
            cleaned += part;
        }
        start = end + 1;
    }
    return "";
}

namespace {

// libzip brings the system's cryptography library, megabytes of pages and of start-up linking for every
// session, where an archive is unpacked only when the user installs the symbol library: it is loaded then.
struct Zip {
    // decltype takes the signatures from zip.h without using the functions, so they match the
    // header and create no link dependency.
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_fclose) fclose = nullptr;
    decltype(&zip_file_get_external_attributes) externalAttributes = nullptr;
    decltype(&zip_error_init) errorInit = nullptr;
    decltype(&zip_error_fini) errorFini = nullptr;
    decltype(&zip_source_buffer_create) sourceBufferCreate = nullptr;
    decltype(&zip_source_free) sourceFree = nullptr;
    decltype(&zip_open_from_source) openFromSource = nullptr;
    decltype(&zip_get_num_entries) numEntries = nullptr;
    decltype(&zip_stat_init) statInit = nullptr;
    decltype(&zip_stat_index) statIndex = nullptr;
    decltype(&zip_fopen_index) fopenIndex = nullptr;
    decltype(&zip_fread) fread = nullptr;
};

template <typename F>
bool bind(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
}

// Null when libzip cannot be loaded.
const Zip* zipLibrary() {
    // Runs once per process, and a failure is remembered as well: later calls return null without
    // trying again. The library is never closed, so the pointers stay valid.
    static const Zip* loaded = []() -> const Zip* {
        void* lib = dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Zip z;
        // One missing function makes the whole library unavailable, so callers need to test only
        // the Zip pointer.
        const bool all = bind(lib, "zip_discard", z.discard) && bind(lib, "zip_fclose", z.fclose) &&
                         bind(lib, "zip_file_get_external_attributes", z.externalAttributes) &&
                         bind(lib, "zip_error_init", z.errorInit) && bind(lib, "zip_error_fini", z.errorFini) &&
                         bind(lib, "zip_source_buffer_create", z.sourceBufferCreate) &&
                         bind(lib, "zip_source_free", z.sourceFree) && bind(lib, "zip_open_from_source", z.openFromSource) &&
                         bind(lib, "zip_get_num_entries", z.numEntries) && bind(lib, "zip_stat_init", z.statInit) &&
                         bind(lib, "zip_stat_index", z.statIndex) && bind(lib, "zip_fopen_index", z.fopenIndex) &&
                         bind(lib, "zip_fread", z.fread);
        return all ? &z : nullptr;
    }();
    return loaded;
}

// unique_ptr calls this only for a non-null handle, which can only have come from a loaded
// library, so zipLibrary() is not null here. Discarding closes the archive without writing
// changes.
struct ZipCloser {
    void operator()(zip_t* z) const { zipLibrary()->discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zipLibrary()->fclose(f); }
};

// For entries made on Unix the upper 16 bits of the attributes hold the file mode: 0120777 masked
// with 0170000 gives 0120000, a symbolic link. Unreadable attributes count as no link, and the
// entry is then unpacked as a plain file.
bool isSymbolicLink(const Zip& zip, zip_t* z, zip_uint64_t i) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip.externalAttributes(z, i, 0, &opsys, &attributes) != 0) return false;
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000;
}

// A new folder only this user can enter, beside `folder`.
std::string makePrivateFolderBeside(const fs::path& folder, const char* purpose) {
    // Being a sibling keeps the new folder on the same file system in the usual case, which
    // rename() needs. For "symbols" and ".replaced" the name is "symbols.replaced-" and six
    // characters that mkdtemp fills in, hence the writable, NUL-terminated buffer.
    std::string pattern = (folder.parent_path() / (folder.filename().string() + purpose + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) return "";
    return std::string(buffer.data());
}

struct Entry {
    zip_uint64_t index;
    std::string path;
};

// Moves every item of `from` into `into`, an item already there of the same name first moved aside. All or
// nothing: when a move fails, each one made is taken back in the reverse order, so that the folder holds what
// it held. Returns "" or what went wrong.
std::string replaceItems(const fs::path& from, const fs::path& into) {
    std::error_code ec;
    // The names are gathered first because the moves below take items out of the folder being
    // listed. Only top-level items are listed: a folder is replaced whole, not merged, and items
    // the archive lacks stay.
    std::vector<fs::path> names;
    for (const fs::directory_entry& item : fs::directory_iterator(from, ec)) names.push_back(item.path().filename());
    if (ec) return "the unpacked archive cannot be read";
    const std::string aside = makePrivateFolderBeside(into, ".replaced");
    if (aside.empty()) return "no folder to keep the installed library in while it is replaced";
    std::vector<std::pair<fs::path, fs::path>> moved;  // (from, to) of every move made, in order
    const auto move = [&](const fs::path& a, const fs::path& b) {
        if (::rename(a.c_str(), b.c_str()) != 0) return false;
        moved.emplace_back(a, b);
        return true;
    };
    for (const fs::path& name : names) {
        const fs::path dest = into / name;
        // symlink_status looks at the link itself, so a dangling link also counts as there and is
        // moved aside.
        const bool there = fs::exists(fs::symlink_status(dest, ec));
        if ((there && !move(dest, fs::path(aside) / name)) || !move(from / name, dest)) {
            bool back = true;
            // If A was replaced and B moved aside before B's new item failed, this puts B back,
            // returns the new A to the staging folder, then restores the old A. rename stands
            // before && back so that the rest is still tried after one failure.
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) back = ::rename(it->second.c_str(), it->first.c_str()) == 0 && back;
            if (!back) return "the symbol folder cannot be updated, and what it held could not all be put back: "
                              "the rest is kept in \"" + aside + "\"";
            fs::remove_all(aside, ec);
            return "the symbol folder cannot be updated";
        }
    }
    fs::remove_all(aside, ec);
    return "";
}

}  // namespace

std::string installZipArchive(const std::string& bytes, const std::string& folder, const std::string& requiredFile,
                              const ZipInstallLimits& limits) {
    if (bytes.empty()) return "the download is empty";
    if (bytes.size() > limits.maxArchiveBytes) return "the download is larger than an archive may be";
    const Zip* lib = zipLibrary();
    if (!lib) return "the system's zip library (libzip) cannot be loaded";
    const Zip& zip = *lib;
    zip_error_t error;
    zip.errorInit(&error);
    // The 0 leaves the bytes with the caller: libzip reads them in place, so they must outlive the
    // archive.
    zip_source_t* source = zip.sourceBufferCreate(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip.errorFini(&error);
        return "the download cannot be read";
    }
    std::unique_ptr<zip_t, ZipCloser> archive(zip.openFromSource(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip.errorFini(&error);
    if (!archive) {
        // Opening takes over the source only when it succeeds; after a failure it is still ours to
        // free.
        zip.sourceFree(source);
        return "the download is not a zip archive";
    }
    zip_t* z = archive.get();
    const zip_int64_t count = zip.numEntries(z, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) return "the archive holds too many entries";

    std::vector<Entry> files;
    std::uint64_t total = 0;
    bool required = false;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip.statInit(&st);
        if (zip.statIndex(z, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) return "an archive entry cannot be read";
        const std::string name = st.name;
        std::string cleaned;
        const std::string why = checkZipEntryName(name, cleaned);
        if (!why.empty()) return "the archive holds " + why;
        // Folders need no entry of their own, as they are made from the file paths; an empty one
        // is not created. name.back() is valid because an empty name was refused above.
        if (name.back() == '/' || isSymbolicLink(zip, z, i) || cleaned.empty()) continue;
        if (cleaned == "__MACOSX" || cleaned.rfind("__MACOSX/", 0) == 0) continue;
        if (!(st.valid & ZIP_STAT_SIZE)) return "an archive entry has no size";
        total += st.size;
        // The single size is tested too because the sum can wrap: 10 plus 2^64 - 1 gives 9, which
        // would pass as a total.
        if (st.size > limits.maxUnpackedBytes || total > limits.maxUnpackedBytes)
            return "the archive unpacks to more than it may";
        if (cleaned == requiredFile) required = true;
        files.push_back({i, cleaned});
    }
    if (!required) return "the archive does not hold " + requiredFile;

    const fs::path target(folder);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    const std::string staging = makePrivateFolderBeside(target, ".installing");
    if (staging.empty()) return "no folder to unpack into";
    // Removes the staging folder and hands the message through, "" included, so it serves the
    // successful end as well.
    const auto discard = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return why;
    };

    // The declared sizes were checked; the bytes actually inflated are counted again, so an entry that
    // lies about its size cannot fill the disk.
    std::uint64_t written = 0;
    std::vector<char> buffer(64 * 1024);
    for (const Entry& e : files) {
        const fs::path out = fs::path(staging) / e.path;
        fs::create_directories(out.parent_path(), ec);
        if (ec) return discard("a folder of the archive cannot be made");
        std::unique_ptr<zip_file_t, FileCloser> in(zip.fopenIndex(z, e.index, 0));
        if (!in) return discard("an archive entry cannot be opened");
        // O_EXCL refuses a second entry with the same cleaned path, such as "a" after "./a",
        // instead of overwriting the first.
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return discard("an archive entry cannot be written");
        bool ok = true;
        for (;;) {
            const zip_int64_t n = zip.fread(in.get(), buffer.data(), buffer.size());
            if (n < 0) { ok = false; break; }
            if (n == 0) break;
            // Counted before writing, so the chunk that crosses the limit never reaches the disk.
            written += static_cast<std::uint64_t>(n);
            if (written > limits.maxUnpackedBytes) { ok = false; break; }
            if (::write(fd, buffer.data(), static_cast<std::size_t>(n)) != n) { ok = false; break; }
        }
        ::close(fd);
        if (!ok) return discard(written > limits.maxUnpackedBytes ? "the archive unpacks to more than it may"
                                                                  : "an archive entry is damaged");
    }

    // No folder yet: the unpacked one takes its place whole, in one rename, with the permissions a folder
    // made here gets.
    if (!fs::exists(fs::symlink_status(target, ec))) {
        // umask can be read only by setting it, so it is put back at once. mkdtemp made the folder
        // 0700; with a mask of 022 it becomes 0755.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(staging.c_str(), 0777 & ~mask);
        if (::rename(staging.c_str(), target.c_str()) != 0) return discard("the symbol folder cannot be made");
        return "";
    }
    // is_directory follows links, so a link to a folder is accepted as the target.
    if (!fs::is_directory(target, ec)) return discard("the symbol folder cannot be made");
    return discard(replaceItems(staging, target));
}

}  // namespace qor
