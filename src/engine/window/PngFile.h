#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// An RGBA image, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    uint32_t At(int x, int y) const;  // 0xRRGGBBAA
};

// Writes the image as PNG beside the target and renames it over, so a crash leaves the old file or
// the new one. Returns the problem, or empty on success.
std::string WritePng(const std::filesystem::path& file, const RgbaImage& image);
// Reads a PNG written by WritePng (tests and tools). Returns the problem, or empty.
std::string ReadPng(const std::filesystem::path& file, RgbaImage& image);

}  // namespace engine
