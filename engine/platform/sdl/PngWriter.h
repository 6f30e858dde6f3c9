// PngWriter: RGBA8 pixels to a PNG file (zlib-compressed, no filtering), for screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// rgba holds width * height * 4 bytes, the top row first.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba);
// False with a message naming the file in *error when it cannot be written.
bool writePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);

}  // namespace eng
