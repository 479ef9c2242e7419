/*
 * Builds an archive wholly in memory: entries are queued on a growable buffer source, written into
 * it on close, then read back from that same source as a string.
 */
#pragma once
// Zip archives made for the tests with libzip: named entries with their bytes, folders and symbolic links.

#include <zip.h>

#include <string>
#include <vector>

namespace ziptest {

struct Item {
    std::string name;
    std::string bytes;
    enum Kind { File, Folder, Link } kind = File;
};

inline std::string makeZip(const std::vector<Item>& items) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    // Closing the archive drops its reference to the source; this extra one keeps the written
    // bytes readable until the free at the end.
    zip_source_keep(src);
    zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    for (const Item& it : items) {
        if (it.kind == Item::Folder) {
            zip_dir_add(z, it.name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The final 0 leaves the bytes owned by the item, and libzip reads them only at zip_close,
        // so items must outlive that call.
        zip_source_t* data = zip_source_buffer(z, it.bytes.data(), it.bytes.size(), 0);
        const zip_int64_t i = zip_file_add(z, it.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 9);
        // A link's bytes are its target path; the Unix mode in the high 16 bits marks it as a
        // symlink.
        if (it.kind == Item::Link)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    }
    zip_close(z);
    std::string out;
    if (zip_source_open(src) == 0) {
        zip_source_seek(src, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        out.resize(static_cast<std::size_t>(size));
        zip_source_read(src, out.data(), static_cast<zip_uint64_t>(size));
        zip_source_close(src);
    }
    zip_source_free(src);
    zip_error_fini(&err);
    return out;
}

}  // namespace ziptest
