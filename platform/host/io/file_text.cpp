/*
 * Reads whole files into memory and writes files by way of a temporary file beside the target.
 * Both write functions end in writeFileStreamed, which renames the finished temporary file over
 * the target. Failures found here become an IoError naming the target, while an exception from the
 * caller's writer passes through unchanged once the temporary file is removed.
 */
#include "platform/host/io/file_text.h"

#include "platform/host/io/io_error.h"
#include "platform/values/outside_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace qorhost {

std::string readFileText(const std::filesystem::path& path) {
    // Only a regular file, and none beyond the bound: a FIFO or a device in a document's place is refused
    // before a byte is read, never waited on or read until memory runs out.
    hdi::core::OutsideFile file = hdi::core::readOutsideFile(path.string(), hdi::core::kMaxDocumentFileBytes);
    if (file.problem == hdi::core::OutsideFile::Problem::Missing)
        throw IoError(path.string(), "cannot open the file (No such file or directory)");
    if (file.problem != hdi::core::OutsideFile::Problem::None) throw IoError(path.string(), file.error);
    return std::move(file.text);
}

void writeFileText(const std::filesystem::path& path, std::string_view text) {
    writeFileStreamed(path, [&](std::ostream& out) { out.write(text.data(), static_cast<std::streamsize>(text.size())); });
}

void writeFileStreamed(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
    std::filesystem::path tmp = path;
    // "a.qor" is written as "a.qor.part" in the same directory, so the rename does not have to
    // cross file systems.
    tmp += ".part";
    {
        // The block ends the stream's life, which closes the file before it is renamed.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw IoError(path.string(), std::string("cannot write the file (") + std::strerror(errno) + ")");
        try {
            write(out);
        } catch (...) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            throw;
        }
        // Buffered text may fail only when it is pushed out, on a full disk for example, so the
        // stream is tested after the flush.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            throw IoError(path.string(), "cannot write the file");
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw IoError(path.string(), "cannot replace the file: " + ec.message());
    }
}

}  // namespace qorhost
