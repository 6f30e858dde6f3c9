// PNG screenshots: the file must be one any viewer opens, so the test decodes it back by hand with zlib.
#if ASCENTIA_HAS_SDL
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <zlib.h>

#include "engine/platform/sdl/PngWriter.h"
#include "tests/engine/sdl/BigEndian.h"

namespace eng {
namespace {

using test::be32;

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Splits a PNG into its chunks, starting after the 8-byte signature. A chunk is a 4-byte
// big-endian length, a 4-byte type, the data and a 4-byte CRC, so each step moves on by 12 + len.
std::vector<Chunk> chunks(const std::vector<uint8_t>& png) {
    std::vector<Chunk> out;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        uint32_t len = be32(&png[at]);
        Chunk c{std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8),
                std::vector<uint8_t>(png.begin() + long(at) + 8, png.begin() + long(at) + 8 + len)};
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the len + 4 bytes.
        uint32_t crc = uint32_t(crc32(0, &png[at + 4], uInt(len + 4)));
        EXPECT_EQ(be32(&png[at + 8 + len]), crc) << "CRC of " << c.type;
        out.push_back(std::move(c));
        at += 12 + len;
    }
    // Ending anywhere else means stray bytes after the last whole chunk.
    EXPECT_EQ(at, png.size());
    return out;
}

TEST(PngWriter, EncodesPixelsThatDecodeBackRowByRow) {
    const int w = 3, h = 2;
    std::vector<uint8_t> rgba;
    // Every pixel differs, so swapped channels, pixels or rows show up: pixel 4 is {160, 251, 4,
    // 200}.
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i), 200});
    std::vector<uint8_t> png = encodePng(w, h, rgba);

    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_GT(png.size(), 8u);
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    std::vector<Chunk> cs = chunks(png);
    ASSERT_EQ(cs.size(), 3u);
    EXPECT_EQ(cs[0].type, "IHDR");
    EXPECT_EQ(be32(&cs[0].data[0]), uint32_t(w));
    EXPECT_EQ(be32(&cs[0].data[4]), uint32_t(h));
    EXPECT_EQ(cs[0].data[8], 8);  // bits per channel
    EXPECT_EQ(cs[0].data[9], 6);  // RGBA
    EXPECT_EQ(cs[1].type, "IDAT");
    EXPECT_EQ(cs[2].type, "IEND");

    // Each row carries one filter byte before its pixels: 2 * (3 * 4 + 1) = 26 bytes in all.
    std::vector<uint8_t> raw(size_t(h) * (size_t(w) * 4 + 1));
    uLongf rawSize = uLongf(raw.size());
    // rawSize goes in as the room available and comes back as the bytes written. A longer stream
    // fails here; a shorter one fails the next check.
    ASSERT_EQ(uncompress(raw.data(), &rawSize, cs[1].data.data(), uLong(cs[1].data.size())), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &raw[size_t(y) * (w * 4 + 1)];
        EXPECT_EQ(row[0], 0) << "filter byte of row " << y;
        // Filter 0 stores bytes unchanged, so a row compares directly with the source; row 1
        // starts at byte 12 of rgba.
        EXPECT_TRUE(std::equal(row + 1, row + 1 + w * 4, rgba.begin() + y * w * 4)) << "row " << y;
    }
}

// 2x2 RGBA pixels need 16 bytes, so 15 is one short.
TEST(PngWriter, RefusesABufferOfTheWrongSize) {
    EXPECT_THROW(encodePng(2, 2, std::vector<uint8_t>(15)), std::invalid_argument);
}

TEST(PngWriter, NamesTheFileItCannotWrite) {
    std::string error;
    std::filesystem::path bad = std::filesystem::temp_directory_path() / "no-such-dir-ascentia" / "shot.png";
    EXPECT_FALSE(writePng(bad, 1, 1, {0, 0, 0, 255}, &error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
#endif
