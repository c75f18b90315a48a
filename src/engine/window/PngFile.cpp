/*
 * Saves and loads 8-bit RGBA images as PNG through libpng, returning problems as text instead of
 * throwing them. WritePng encodes into a temporary file, forces it to disk and renames it over the
 * target; ReadPng converts what it decodes to four bytes per pixel. In both directions a libpng
 * error passes through OnPngError, which stores the message and jumps back to the setjmp in
 * EncodeInto or DecodeFrom, where the libpng structures are freed.
 */
#include "engine/window/PngFile.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/RegularFile.h"

namespace engine {
namespace {

struct FileCloser {
    void operator()(FILE* file) const {
        if (file) std::fclose(file);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors by longjmp; the handlers below keep its message.
struct PngErrors {
    std::string message;
};

// libpng requires that an error handler does not return, so this ends with the jump. The message
// is copied first because the caller builds its error text from it.
void OnPngError(png_structp png, png_const_charp message) {
    if (auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png))) errors->message = message;
    png_longjmp(png, 1);
}

// Warnings are dropped, so they neither reach the returned text nor stop the work.
void OnPngWarning(png_structp, png_const_charp) {}

std::string Quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

// Writes into an open file; kept free of C++ objects with destructors, as libpng may jump out.
bool EncodeInto(FILE* file, const RgbaImage& image, PngErrors& errors) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when first called and 1 after OnPngError jumps, so a libpng failure further
    // down lands in this branch. It must be set before the calls that may fail.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels.data() + stride * static_cast<size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool DecodeFrom(FILE* file, RgbaImage& image, PngErrors& errors) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // These conversions bring palette, grey, low-depth and 16-bit images to 8-bit RGB, and images
    // without alpha get an opaque 0xFF. The row size used below, width * 4, depends on them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Applies the conversions chosen above to the row layout, so it has to come after them and
    // before the first row is read.
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Checked before the pixels are allocated: at the limit, 16384 * 16384 * 4 bytes is already 1
    // GiB. png_error takes the same jump to the cleanup as libpng's own errors.
    if (width > 16384 || height > 16384) png_error(png, "image too large");
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, image.pixels.data() + static_cast<size_t>(width) * 4 * y, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

uint32_t RgbaImage::At(int x, int y) const {
    // Outside the image the result is 0, which a caller cannot tell from a fully transparent black
    // pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // In an image 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return (uint32_t{pixels[i]} << 24) | (uint32_t{pixels[i + 1]} << 16) | (uint32_t{pixels[i + 2]} << 8) |
           pixels[i + 3];
}

std::string WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    // The encoder reads rows straight from the buffer by width and height, so a size mismatch has
    // to be caught here or it would read past the end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return "cannot write an empty or malformed image to " + Quoted(file);
    // Placed in the target's own directory so that the rename stays on one file system. The
    // process id keeps two processes writing the same target apart.
    const std::filesystem::path aside(file.string() + ".tmp-" + std::to_string(::getpid()));
    PngErrors errors;
    {
        // The x mode makes fopen fail if the temporary file already exists, instead of overwriting
        // it.
        FilePtr out(std::fopen(aside.c_str(), "wbx"));
        if (!out) return "cannot write " + Quoted(file) + ": " + ErrnoText();
        // fflush hands the buffered bytes to the system and fsync forces them to disk, so the
        // rename below cannot put an incompletely stored file in place.
        if (!EncodeInto(out.get(), image, errors) || std::fflush(out.get()) != 0 ||
            ::fsync(fileno(out.get())) != 0) {
            // The reason is taken before closing and removing the file, since those calls may
            // change errno. It stays empty when no libpng error was reported.
            const std::string why = errors.message.empty() ? ErrnoText() : errors.message;
            out.reset();
            std::error_code ec;
            std::filesystem::remove(aside, ec);
            return "cannot write " + Quoted(file) + ": " + why;
        }
        // Closing can still report a write error, so it is checked. release() gives up ownership
        // first, or FilePtr would close the file a second time.
        if (std::fclose(out.release()) != 0) {
            std::error_code ec;
            std::filesystem::remove(aside, ec);
            return "cannot write " + Quoted(file) + ": " + ErrnoText();
        }
    }
    std::error_code ec;
    std::filesystem::rename(aside, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(aside, ignored);
        return "cannot write " + Quoted(file) + ": " + ec.message();
    }
    return {};
}

std::string ReadPng(const std::filesystem::path& file, RgbaImage& image) {
    FilePtr in(std::fopen(file.c_str(), "rb"));
    if (!in) return "cannot read " + Quoted(file) + ": " + ErrnoText();
    PngErrors errors;
    // The decoder fills the image as it goes, so after a failure its size and pixels may already
    // have changed.
    if (!DecodeFrom(in.get(), image, errors)) return "cannot read " + Quoted(file) + ": " + errors.message;
    return {};
}

}  // namespace engine
