#include "still/PngFile.h"

#include <png.h>

#include <csetjmp>

#include "still/OutputFile.h"

namespace {

// What the libpng callbacks report back to the encoder.
struct PngSink {
    OutputFile* file;
    std::string message;  // libpng's own, when it gave up for a reason other than a write
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    static_cast<PngSink*>(png_get_error_ptr(png))->message = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void onPngWrite(png_structp png, png_bytep data, png_size_t size) {
    if (!static_cast<PngSink*>(png_get_io_ptr(png))->file->write(data, size)) png_error(png, "write failed");
}

void onPngFlush(png_structp) {}

// libpng reports errors by longjmp, so the whole encoding sits in one frame of its own.
bool encodeRows(png_structp png, png_infop info, PngSink* sink, int width, int height,
                const std::vector<std::uint8_t>& rgbBottomUp, const PngDetails& details) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, sink, onPngWrite, onPngFlush);
    const int channels = details.channels == 4 ? 4 : 3;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The frames are sRGB values, as the GL draws them and the linear-light averaging encodes them.
    png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (details.dpi > 0) {
        const png_uint_32 perMetre = static_cast<png_uint_32>(details.dpi / 0.0254 + 0.5);
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    // PNG rows run top-down; OpenGL's run bottom-up.
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    for (int y = height - 1; y >= 0; --y)
        png_write_row(png, const_cast<png_bytep>(rgbBottomUp.data() + static_cast<std::size_t>(y) * stride));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool encodePng(OutputFile& file, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
               std::string* error, const PngDetails& details) {
    PngSink sink{&file, ""};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && encodeRows(png, info, &sink, width, height, rgbBottomUp, details);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (ok) return true;
    // A failed write says why in finish(); anything else is libpng's own complaint.
    if (file.finish(error)) *error = "cannot encode the PNG: " + (sink.message.empty() ? "out of memory" : sink.message);
    return false;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbBottomUp,
              std::string* error) {
    OutputFile file(path);
    return file.open(error) && encodePng(file, width, height, rgbBottomUp, error) && file.finish(error) &&
           file.publish(error);
}
