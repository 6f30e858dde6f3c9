/*
 * Builds a PNG in memory and optionally saves it. The rows are copied behind filter bytes,
 * compressed as one zlib stream and wrapped in three chunks after the signature; writePng() then
 * puts the bytes in a file.
 */
#include "engine/platform/sdl/PngWriter.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include <zlib.h>

namespace eng {

namespace {
// Most significant byte first, as PNG requires: 258 is written as 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, so start is taken after the
    // length was written.
    uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
    put32(out, uint32_t(crc));
}
}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("encodePng: pixel buffer does not match the size");
    // Each row starts with its filter byte (0: none).
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> raw;
    // One extra byte per row: a 2 by 2 image has a stride of 8 and needs 18 bytes.
    raw.reserve((stride + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = rgba.data() + size_t(y) * stride;
        raw.insert(raw.end(), row, row + stride);
    }
    // Starts as the worst-case size; compress2 replaces it with the size really used, to which
    // packed is then cut.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK)
        throw std::runtime_error("encodePng: zlib failed");
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

// File failures are reported through the return value, but a buffer of the wrong size still throws
// out of encodePng(), before the file is opened or truncated.
bool writePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    std::vector<uint8_t> bytes = encodePng(width, height, rgba);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) {
        if (error) *error = "cannot write the screenshot '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace eng
