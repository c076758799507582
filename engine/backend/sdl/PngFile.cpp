/*
 * Moves RGBA8 pictures between PixelImage and PNG files with libpng's simplified API. Reading goes
 * in two steps: the header first, so that format and size can be settled and the buffer allocated,
 * then the pixels. Each failure after libpng has been called releases its state with
 * png_image_free.
 */
#include "engine/backend/sdl/PngFile.h"

#include <png.h>

#include <cstring>

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

std::string Describe(const png_image& image) {
    return image.message[0] != '\0' ? std::string(image.message) : std::string("unknown libpng error");
}

} // namespace

std::optional<PixelImage> ReadPngFile(const std::filesystem::path& path, std::string* error) {
    png_image image;
    // libpng expects a zeroed struct with only the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        SetError(error, path.string() + ": " + Describe(image));
        png_image_free(&image);
        return std::nullopt;
    }
    // Makes libpng convert any source, such as grey or palette, to four 8-bit channels.
    // PNG_IMAGE_SIZE below depends on it too.
    image.format = PNG_FORMAT_RGBA;
    // Guards the byte count below against a header that claims an absurd size.
    constexpr png_uint_32 MaxSide = 16384;
    // At the limit, 16384 x 16384 x 4 is 1 GiB, which still fits libpng's 32-bit sizes.
    if (image.width == 0 || image.height == 0 || image.width > MaxSide || image.height > MaxSide) {
        SetError(error, path.string() + ": unsupported image size");
        png_image_free(&image);
        return std::nullopt;
    }
    PixelImage out;
    out.Width = static_cast<int>(image.width);
    out.Height = static_cast<int>(image.height);
    out.Rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.Rgba.data(), 0, nullptr) == 0) {
        SetError(error, path.string() + ": " + Describe(image));
        png_image_free(&image);
        return std::nullopt;
    }
    out.Version = 1;
    return out;
}

bool WritePngFile(const std::filesystem::path& path, const PixelImage& image, std::string* error) {
    // libpng gets only a pointer and would read past a short buffer; a 2x3 image must hold exactly
    // 24 bytes.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Rgba.size() !=
            static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * 4) {
        SetError(error, path.string() + ": the image is empty or its pixel buffer does not match its size");
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width);
    png.height = static_cast<png_uint_32>(image.Height);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, image.Rgba.data(), 0, nullptr) == 0) {
        SetError(error, path.string() + ": " + Describe(png));
        png_image_free(&png);
        return false;
    }
    return true;
}

} // namespace engine
