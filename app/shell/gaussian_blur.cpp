/*
 * Shrinks the image, copies its pixels into a flat buffer, runs up to three box blurs over it and
 * scales the result back up. Each blur is a horizontal pass from a into b followed by a vertical
 * pass from b into a, so a holds the latest result after every round and is what gets written
 * back.
 */
#include "shell/gaussian_blur.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace nelvo {

namespace {

// Widths of three box filters whose succession approximates a Gaussian of `sigma`.
std::array<int, 3> boxWidths(double sigma) {
    // For sigma 3 the ideal width is sqrt(37), about 6.08. Its floor 6 is even, so lower becomes 5
    // and upper 7; m is -36 / -24 = 1.5, which rounds to 2, giving widths 5, 5 and 7.
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    // Widths must be odd so that a window has a centre pixel and a whole radius on each side.
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const double m =
        (12.0 * sigma * sigma - 3.0 * lower * lower - 4.0 * 3.0 * lower - 3.0 * 3.0) / (-4.0 * lower - 4.0);
    const int smaller = static_cast<int>(std::round(m));
    std::array<int, 3> widths{};
    for (int i = 0; i < 3; ++i) {
        widths[static_cast<std::size_t>(i)] = i < smaller ? lower : upper;
    }
    return widths;
}

// One box pass of radius `r` along rows (`horizontal`) or columns, edges clamped.
void boxPass(const std::vector<quint32>& in, std::vector<quint32>& out, int width, int height, int r,
             bool horizontal) {
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int step = horizontal ? 1 : width;
    const int window = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        // A row starts at line * width and advances by 1; a column starts at its x and advances by
        // a whole row.
        const int base = horizontal ? line * width : line;
        auto at = [&](int i) {
            return in[static_cast<std::size_t>(base + std::clamp(i, 0, length - 1) * step)];
        };
        // One running sum per 8-bit channel, starting with the window around pixel 0. Positions
        // before the start repeat the edge pixel through the clamp in at.
        std::array<int, 4> sum{};
        for (int i = -r; i <= r; ++i) {
            const quint32 p = at(i);
            sum[0] += int((p >> 24) & 0xFF);
            sum[1] += int((p >> 16) & 0xFF);
            sum[2] += int((p >> 8) & 0xFF);
            sum[3] += int(p & 0xFF);
        }
        // Sliding the window costs the same for any radius. With r = 2, the window at pixel 5
        // covers 3 to 7; the step to pixel 6 drops 3 and adds 8. Since dropped pixels are read
        // after their positions have been written, in and out must be different buffers.
        for (int i = 0; i < length; ++i) {
            out[static_cast<std::size_t>(base + i * step)] =
                (quint32(sum[0] / window) << 24) | (quint32(sum[1] / window) << 16) |
                (quint32(sum[2] / window) << 8) | quint32(sum[3] / window);
            const quint32 leaving = at(i - r);
            const quint32 entering = at(i + r + 1);
            sum[0] += int((entering >> 24) & 0xFF) - int((leaving >> 24) & 0xFF);
            sum[1] += int((entering >> 16) & 0xFF) - int((leaving >> 16) & 0xFF);
            sum[2] += int((entering >> 8) & 0xFF) - int((leaving >> 8) & 0xFF);
            sum[3] += int(entering & 0xFF) - int(leaving & 0xFF);
        }
    }
}

}  // namespace

QImage gaussianBlurred(const QImage& image, double sigma) {
    if (image.isNull() || sigma <= 0) {
        return image;
    }
    // A quarter of the resolution per 4 pixels of sigma keeps the work small; the blur hides it.
    const double scale = std::clamp(3.0 / sigma, 0.125, 1.0);
    const QSize full = image.size();
    // Sigma 12 gives scale 0.25, so 800 x 600 is worked on as 200 x 150. From sigma 24 upwards the
    // scale stays at 0.125. The minimum of 1 keeps a very thin image from shrinking to nothing.
    const QSize small(qMax(1, qRound(full.width() * scale)), qMax(1, qRound(full.height() * scale)));
    // Premultiplied pixels let the channels be averaged independently without transparent pixels
    // bleeding their colour into the edges.
    QImage work = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                      .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int width = work.width();
    const int height = work.height();
    std::vector<quint32> a(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(work.constScanLine(y));
        std::copy(line, line + width, a.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    std::vector<quint32> b(a.size());
    // Sigma shrinks with the image: 12 at scale 0.25 is a blur of 3 here.
    for (const int boxWidth : boxWidths(sigma * scale)) {
        const int radius = (boxWidth - 1) / 2;
        // A box of width 1 changes nothing. A working sigma of 1 gives widths 1, 1 and 3, so just
        // one round runs.
        if (radius <= 0) {
            continue;
        }
        boxPass(a, b, width, height, radius, true);
        boxPass(b, a, width, height, radius, false);
    }
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(work.scanLine(y));
        std::copy(a.begin() + static_cast<std::ptrdiff_t>(y) * width,
                  a.begin() + static_cast<std::ptrdiff_t>(y + 1) * width, line);
    }
    QImage result = work.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

}  // namespace nelvo
