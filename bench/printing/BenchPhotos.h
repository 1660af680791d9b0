#pragma once
// What the printing benchmarks share: a large photo-like JPEG (smooth
// shapes and some noise, the same for the same seed) and the median of
// their runs.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>

namespace BenchPhotos {

inline void MakePhoto(const QString &path, QColor tint, quint32 seed)
{
    QImage img(6000, 4000, QImage::Format_RGB32);
    QRandomGenerator rng{seed};
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(rng.bounded(24));
            line[x] = qRgb((x / 24 + n + tint.red()) & 255, (y / 16 + n + tint.green()) & 255,
                           ((x + y) / 40 + n + tint.blue()) & 255);
        }
    }
    img.save(path, "JPG", 85);
}

inline double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace BenchPhotos
