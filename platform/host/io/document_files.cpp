/*
 * Opens, saves and exports documents by handing the work to the native and SVG readers and
 * writers, and turns an SVG file into a PNG by running rsvg-convert. Opening picks the reader from
 * the file's extension, while saving and exporting do not look at it. Rendering finds the program
 * through PATH, starts it as a child process and blocks until it ends, reporting failure as an
 * IoError.
 */
#include "platform/host/io/document_files.h"

#include "platform/host/io/io_error.h"
#include "platform/host/io/native_format.h"
#include "platform/host/io/svg_import.h"
#include "platform/host/io/svg_writer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace qorhost {

std::optional<DocumentFormat> formatOf(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".svg") return DocumentFormat::Svg;
    if (ext == ".json" || ext == ".qor") return DocumentFormat::Native;
    return std::nullopt;
}

OpenResult openDocumentFile(const std::filesystem::path& path) {
    auto format = formatOf(path);
    if (!format) throw IoError(path.string(), "unknown kind of file (expected .svg, .json or .qor)");
    OpenResult r;
    if (*format == DocumentFormat::Svg) {
        ImportedDocument imported = openSvg(path);
        r.doc = std::move(imported.doc);
        r.warnings = std::move(imported.warnings);
    } else {
        r.doc = openNative(path);
    }
    return r;
}

void saveDocumentFile(const Document& doc, const std::filesystem::path& path) { saveNative(doc, path); }

std::vector<std::string> exportSvgFile(const Document& doc, const std::filesystem::path& path) {
    return exportSvg(doc, path);
}

std::optional<std::filesystem::path> findRsvgConvert() {
    const char* env = std::getenv("PATH");
    std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // With "/a:/b" (size 5) the entries start at 0 and 3, then start becomes 6 and the loop ends.
    // Empty entries are skipped below.
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::filesystem::path dir = path.substr(start, end - start);
        if (!dir.empty()) {
            std::filesystem::path candidate = dir / "rsvg-convert";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

void renderPng(const std::filesystem::path& svg, const std::filesystem::path& png, double zoom) {
    auto program = findRsvgConvert();
    if (!program) throw IoError(png.string(), "cannot render a PNG: rsvg-convert is not installed");
    // The negated comparison also refuses NaN, for which zoom > 0 is false; infinity passes it and
    // needs the isfinite test.
    if (!(zoom > 0) || !std::isfinite(zoom)) throw IoError(png.string(), "cannot render a PNG at a scale that is not above 0");
    // Arguments go straight to the program: file names are never read by a shell.
    // Absolute paths: a name starting with '-' is never taken for an option.
    std::string prog = program->string(), fmt = "png", out = std::filesystem::absolute(png).string(),
                in = std::filesystem::absolute(svg).string();
    char zoomText[32];
    std::snprintf(zoomText, sizeof zoomText, "%.17g", zoom);
    // argv holds raw pointers into these strings, so each is a named local that outlives the spawn
    // call.
    std::string f = "-f", o = "-o", z = "-z", zoomArg = zoomText;
    char* argv[] = {prog.data(), f.data(), fmt.data(), z.data(), zoomArg.data(), o.data(), out.data(), in.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0)
        throw IoError(png.string(), "cannot run rsvg-convert");
    int status = 0;
    // A wait interrupted by a signal is repeated, since the child is still to be reaped.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw IoError(png.string(), "lost track of rsvg-convert");
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first; a child
    // killed by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw IoError(png.string(), "rsvg-convert failed to render " + svg.filename().string());
}

}  // namespace qorhost
