#pragma once

#include <QImage>

namespace tavlo::voice::live {

// A Gaussian-like blur of a premultiplied ARGB picture in place: three box
// blurs each way, whose sizes add up to a Gaussian of `sigma` pixels.
void blurPremultiplied(QImage& image, double sigma);

}  // namespace tavlo::voice::live
