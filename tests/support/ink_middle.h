#pragma once

#include <QImage>
#include <QLabel>

#include <algorithm>

namespace nelvo::test {

// Where a label's drawn text lies across its width: 0 at the left edge, 1 at the right; -1 when
// nothing is drawn.
inline double inkMiddle(QLabel* label) {
    const QImage image = label->grab().toImage();
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right < 0 ? -1 : (left + right) / 2.0 / image.width();
}

}  // namespace nelvo::test
