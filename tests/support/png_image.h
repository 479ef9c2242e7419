/*
 * Turns a PNG file into a flat array of RGBA bytes. The chunks are walked to collect the header
 * values and the compressed data, uncompress expands that data into filtered scanlines, and each
 * scanline is then unfiltered from the finished bytes to its left and in the row above. The
 * function type is declared here and looked up at run time, so a test needs no zlib header or link
 * option. A refused picture gives an empty optional, to be checked before pixels are read.
 */
#pragma once
// Reading back the PNG pictures rsvg-convert renders, so that tests can check what a person would see.

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace qortest {

// Decodes an 8-bit RGBA or RGB PNG as rsvg-convert writes it (RGB for an opaque picture), inflating with the
// zlib the process has loaded. The pixels are RGBA either way.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Rows follow each other without padding, four bytes to a pixel: in a picture 10 wide, (3, 2)
    // starts at byte (2 * 10 + 3) * 4 = 92. The caller keeps x and y inside the picture.
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

inline std::optional<Image> readPng(const std::filesystem::path& file) {
    using Uncompress = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
    void* z = dlopen("libz.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!z) z = dlopen("libz.so.1", RTLD_NOW);
    if (!z) return std::nullopt;
    auto uncompress = reinterpret_cast<Uncompress>(dlsym(z, "uncompress"));
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto be32 = [&](std::size_t i) {
        return static_cast<std::uint32_t>(bytes[i]) << 24 | bytes[i + 1] << 16 | bytes[i + 2] << 8 | bytes[i + 3];
    };
    Image img;
    std::vector<unsigned char> idat;
    int colourType = 0, depth = 0;
    // Starts after the 8-byte signature. A chunk is length, type, data and checksum, so it takes
    // 12 bytes besides its data.
    for (std::size_t i = 8; uncompress && i + 12 <= bytes.size();) {
        const std::uint32_t len = be32(i);
        const std::string type(bytes.begin() + static_cast<long>(i) + 4, bytes.begin() + static_cast<long>(i) + 8);
        if (type == "IHDR") {
            img.width = static_cast<int>(be32(i + 8));
            img.height = static_cast<int>(be32(i + 12));
            depth = bytes[i + 16];
            colourType = bytes[i + 17];
        } else if (type == "IDAT") {
            // The compressed stream may be split over several IDAT chunks at any byte, so it is
            // joined before inflating.
            idat.insert(idat.end(), bytes.begin() + static_cast<long>(i) + 8, bytes.begin() + static_cast<long>(i + 8 + len));
        }
        i += 12 + len;
    }
    // Without an IHDR chunk the depth is still 0 and the file is refused here.
    if (!uncompress || depth != 8 || (colourType != 6 && colourType != 2) || img.width <= 0) return std::nullopt;
    const std::size_t channels = colourType == 6 ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(img.width) * channels;
    // One filter byte precedes each row: 10 RGB pixels take 31 bytes.
    std::vector<unsigned char> raw((stride + 1) * static_cast<std::size_t>(img.height));
    unsigned long rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, idat.data(), idat.size()) != 0) return std::nullopt;
    std::vector<unsigned char> pixels(stride * static_cast<std::size_t>(img.height), 0);
    for (int y = 0; y < img.height; ++y) {
        const unsigned char* line = &raw[static_cast<std::size_t>(y) * (stride + 1)];
        unsigned char* out = &pixels[static_cast<std::size_t>(y) * stride];
        const unsigned char* up = y > 0 ? out - stride : nullptr;
        for (std::size_t x = 0; x < stride; ++x) {
            const int a = x >= channels ? out[x - channels] : 0, b = up ? up[x] : 0,
                      c = up && x >= channels ? up[x - channels] : 0;
            int v = line[1 + x];
            switch (line[0]) {
                case 1: v += a; break;
                case 2: v += b; break;
                case 3: v += (a + b) / 2; break;
                case 4: {
                    // Paeth: with a = 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and
                    // 6, so b is added. Ties prefer a, then b.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default: break;
            }
            // Filter sums wrap at 256: 250 + 10 gives 4.
            out[x] = static_cast<unsigned char>(v & 0xFF);
        }
    }
    if (channels == 4) {
        img.rgba = std::move(pixels);
        return img;
    }
    img.rgba.reserve(pixels.size() / 3 * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 3) img.rgba.insert(img.rgba.end(), {pixels[i], pixels[i + 1], pixels[i + 2], 255});
    return img;
}

}  // namespace qortest
