#include "platform/host/io/file_text.h"

#include "platform/host/io/io_error.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace qorhost {

std::string readFileText(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw IoError(path.string(), "is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError(path.string(), std::string("cannot open the file (") + std::strerror(errno) + ")");
    // A file of known size is read in one piece, so that a large drawing is not copied as it grows; whatever
    // follows (a file still growing, or one whose size the system does not report) is read after it.
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw IoError(path.string(), "cannot read the file");
    in.clear();
    std::ostringstream rest;
    rest << in.rdbuf();
    if (in.bad()) throw IoError(path.string(), "cannot read the file");
    text += rest.str();
    return text;
}

void writeFileText(const std::filesystem::path& path, std::string_view text) {
    writeFileStreamed(path, [&](std::ostream& out) { out.write(text.data(), static_cast<std::streamsize>(text.size())); });
}

void writeFileStreamed(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
    std::filesystem::path tmp = path;
    tmp += ".part";
    {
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
