#include "widgets/ui/PngRect.h"

#include <png.h>

#include <QSysInfo>
#include <cstring>
#include <vector>

namespace PngRect {
namespace {

struct Source {
    const uchar* data;
    size_t length;
    size_t at = 0;
};

void readFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->length - source->at < count) png_error(png, "the picture is cut short");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

// The reading proper. libpng reports an error by jumping back here, so this
// frame holds nothing that needs tearing down: the caller owns the picture
// and the row.
bool readRows(png_structp png, png_infop info, QRect rect, QImage& picture, std::vector<png_byte>& row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) != 8 || (type != PNG_COLOR_TYPE_RGB_ALPHA && type != PNG_COLOR_TYPE_RGB) ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || !QRect(0, 0, int(width), int(height)).contains(rect))
        return false;
    // As QImage reads it: B, G, R, A in memory is ARGB32 on a little-endian
    // machine; a picture without alpha is RGB32, its alpha byte 0xff.
    const bool opaque = type == PNG_COLOR_TYPE_RGB;
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        if (opaque) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    } else {
        if (opaque)
            png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
        else
            png_set_swap_alpha(png);
    }
    png_read_update_info(png, info);
    row.resize(png_get_rowbytes(png, info));
    picture = QImage(rect.size(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (picture.isNull()) return false;
    for (int y = 0; y <= rect.bottom(); ++y) {
        png_read_row(png, row.data(), nullptr);
        if (y >= rect.top())
            std::memcpy(picture.scanLine(y - rect.top()), row.data() + 4 * rect.left(), 4 * rect.width());
    }
    return true;
}

}  // namespace

QImage read(const uchar* data, qsizetype length, QRect rect) {
    if (!data || length < 8 || png_sig_cmp(data, 0, 8) != 0 || rect.isEmpty()) return {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    Source source{data, size_t(length)};
    QImage picture;
    std::vector<png_byte> row;
    bool read = false;
    if (info) {
        png_set_read_fn(png, &source, readFromMemory);
        read = readRows(png, info, rect, picture, row);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return read ? picture : QImage();
}

}  // namespace PngRect
