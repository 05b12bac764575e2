#pragma once

#include <QImage>

namespace nelvo {

// `image` blurred as by a Gaussian of `sigma` pixels in both directions (three box passes, which
// come within a few per cent of the true curve). Large blurs are computed at a reduced scale and
// drawn back up, which looks the same and costs a fraction. The result has the image's size and
// device pixel ratio.
QImage gaussianBlurred(const QImage& image, double sigma);

}  // namespace nelvo
