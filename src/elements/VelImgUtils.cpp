/*
 * Reads picture files into QImages at a size the caller asks for. ReadPicture sends JPEG names to
 * DecodeJpeg and other names, or a JPEG that DecodeJpeg turns down, to ReadWithQt. ReadWithQt
 * checks the size limits before decoding and lets the toolkit's reader reduce the picture while
 * decoding when it can. The size helpers turn a picture's size and a box into such a target.
 * ReadPicturesOnce decodes each distinct file once, in parallel, at the largest size any of its
 * uses needs. The last functions list the suffixes and file-dialog filters these readers accept.
 */
#include "VelImgUtils.h"

#include "PictureLimits.h"
#include "SurfaceGeometry.h"
#include "VelMeasureRoutines.h"
#include "uResource.h"

#include <QFileInfo>
#include <QHash>
#include <QtConcurrent/QtConcurrentMap>
#include <QImageReader>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QString SuffixOf(const QString &fileName)
{
    // Names written on another system may use backslashes.
    QString name = fileName.mid(std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // "C:\pics\a.JPG" gives "jpg" and "a.tar.gz" gives "gz"; a name with no dot gives an empty
    // suffix.
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool IsJpegSuffix(const QString &s)
{
    return s == u"jpg" || s == u"jpeg" || s == u"jpe" || s == u"jfif";
}

// Extensions the program accepts that Qt knows under another name.
QByteArray ReaderFormatFor(const QString &suffix)
{
    if (suffix == u"win" || suffix == u"vst" || suffix == u"vda" || suffix == u"icb")
        return "tga";
    if (suffix == u"fax" || suffix == u"tif")
        return "tiff";
    if (suffix == u"rle" || suffix == u"dib")
        return "bmp";
    // Any other suffix names the format itself. An empty one gives an empty format, which leaves
    // the reader to judge by the content.
    return suffix.toLatin1();
}

QImage Normalized(QImage img)
{
    // Every result leaves as one of two formats: premultiplied ARGB32 when the picture has alpha,
    // RGB32 otherwise.
    const QImage::Format f = img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                   : QImage::Format_RGB32;
    if (img.format() != f)
        img.convertTo(f);
    return img;
}

bool IsVectorFormat(const QByteArray &format)
{
    return format.startsWith("svg");
}

QImage ReadWithQt(const QString &fileName, const QByteArray &format, const TPictureTarget &target,
                  QString *error)
{
    QImageReader reader(fileName, format);
    // The given format, or the one the reader finds in the content when none is given.
    const QByteArray detected = reader.format().toLower();
    // The toolkit's allocation limit does not reach its vector reader: a
    // drawing is read within this program's own bounds, whatever its name.
    if (IsVectorFormat(detected))
        return ReadVectorPicture(fileName, target, error);
    // Nor can its JPEG reader stop a file of endless scans.
    if ((detected == "jpeg" || detected == "jpg") && !JpegScansAllowed(fileName, error))
        return QImage();
    // Read from the header. It is invalid when the handler cannot tell the size without decoding.
    const QSize full = reader.size();
    QSize want;
    if (full.isValid()) {
        if (!PictureSizeAllowed(full, error))
            return QImage();
        // An invalid or empty answer from the target means the full size.
        want = target ? target(full) : full;
        if (!want.isValid() || want.isEmpty())
            want = full;
        // A reader that cannot reduce while decoding holds the whole picture.
        const QSize decoded = reader.supportsOption(QImageIOHandler::ScaledSize) ? want : full;
        // A size that BoundedPictureSize changes counts as too large.
        if (BoundedPictureSize(decoded) != decoded) {
            if (error)
                *error = QStringLiteral("The picture is too large");
            return QImage();
        }
        if (want != full)
            reader.setScaledSize(want);
    }
    QImage img = reader.read();
    if (img.isNull()) {
        // The retry passes an empty format, so this recursion happens at most once.
        if (!format.isEmpty())
            // The extension may lie: the content decides then.
            return ReadWithQt(fileName, QByteArray(), target, error);
        if (error)
            *error = reader.errorString();
        return QImage();
    }
    // When the size was unknown before decoding, the target is applied afterwards with a smooth
    // scale.
    if (!full.isValid() && target) {
        want = target(img.size());
        if (want.isValid() && !want.isEmpty() && want != img.size())
            img = img.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return Normalized(std::move(img));
}

} // namespace

QSize ReducedPictureSize(QSize picture, QSize frontPanel)
{
    const int w = picture.width(), h = picture.height();
    const int fw = frontPanel.width(), fh = frontPanel.height();
    // Only a picture larger than the panel on both sides is reduced. A wider picture takes the
    // panel's width, any other the panel's height, keeping its proportions: 4000x3000 into
    // 1200x1000 gives 1200 by RoundEven(900).
    if (w > fw && h > fh && fw > 0 && fh > 0) {
        using VelMeasureRoutines::RoundEven;
        if (h < w)
            return QSize(fw, std::max(1, RoundEven(double(h) * fw / w)));
        return QSize(std::max(1, RoundEven(double(w) * fh / h)), fh);
    }
    return picture;
}

QSize CoveringPictureSize(QSize picture, QSize box)
{
    // The smallest reduction that still covers the box on both sides, never an enlargement:
    // 4000x3000 for an 800x400 box gives s = max(0.2, 0.133) = 0.2, so 800x600.
    if (picture.isEmpty() || box.isEmpty())
        return picture;
    const double s = std::max(double(box.width()) / picture.width(), double(box.height()) / picture.height());
    if (s >= 1.0)
        return picture;
    return QSize(std::clamp(int(std::ceil(picture.width() * s)), 1, picture.width()),
                 std::clamp(int(std::ceil(picture.height() * s)), 1, picture.height()));
}

QSize PictureBoxOf(const TImageElementRecord &record)
{
    // What the element shows at the highest zoom, in pixels (at most the
    // largest size a widget takes); the front cover there when the record
    // gives no usable size.
    const auto px = [](float inches) {
        constexpr double LargestWidget = (1 << 24) - 1;
        const double v = double(inches) * VelMeasureRoutines::ScreenPPI() * HighestViewZoom;
        // A size that is not finite or is under one pixel gives 0, so the empty check below falls
        // back to the front cover.
        return std::isfinite(v) && v >= 1.0 ? int(std::min(std::ceil(v), LargestWidget)) : 0;
    };
    const QSize s(px(record.WidthInches), px(record.HeightInches));
    if (s.isEmpty())
        return QSize(px(12.2f / 2.54f), px(12.1f / 2.54f));
    return s;
}

QImage ReadPicture(const QString &fileName, const TPictureTarget &target, QString *error)
{
    if (fileName.isEmpty()) {
        if (error)
            *error = QStringLiteral("No file name");
        return QImage();
    }
    // A size of zero or less covers both a missing file and an empty one; the message tells them
    // apart.
    if (QFileInfo(fileName).size() <= 0) {
        if (error)
            *error = QFileInfo::exists(fileName) ? QStringLiteral("The file is empty")
                                                 : QStringLiteral("The file does not exist");
        return QImage();
    }
    const QString suffix = SuffixOf(fileName);
    if (IsJpegSuffix(suffix)) {
        QImage img;
        const TJpegResult r = DecodeJpeg(fileName, target, &img, error);
        if (r == TJpegResult::Ok)
            return img;
        // A broken JPEG is not passed to any other reader.
        if (r == TJpegResult::Failed)
            return QImage();
        // Not a JPEG after all, or one in CMYK: the toolkit's readers try.
        return ReadWithQt(fileName, r == TJpegResult::NotJpeg ? QByteArray() : QByteArrayLiteral("jpeg"),
                          target, error);
    }
    return ReadWithQt(fileName, ReaderFormatFor(suffix), target, error);
}

std::vector<QImage> ReadPicturesOnce(const std::vector<TPictureUse> &uses)
{
    struct TFile {
        QString Path;
        std::vector<size_t> Uses;
        QImage Picture;
    };
    std::vector<TFile> files;
    QHash<QString, size_t> fileOf;
    for (size_t i = 0; i < uses.size(); ++i) {
        if (uses[i].Path.isEmpty())
            continue;
        // The absolute path is the key, so two spellings of one file share a single decode. A use
        // with an empty path keeps a null image.
        const QString key = QFileInfo(uses[i].Path).absoluteFilePath();
        auto it = fileOf.constFind(key);
        if (it == fileOf.cend()) {
            // The index is taken before push_back, so it is the new file's place in `files`.
            it = fileOf.insert(key, files.size());
            files.push_back({uses[i].Path, {}, {}});
        }
        files[*it].Uses.push_back(i);
    }
    // Nothing is shared between the files while they are decoded.
    QtConcurrent::blockingMap(files, [&uses](TFile &file) {
        file.Picture = ReadPicture(file.Path, [&](QSize full) {
            QSize largest;
            for (size_t i : file.Uses) {
                const QSize size = CoveringPictureSize(full, uses[i].Box);
                // `largest` starts invalid, so the first use always sets it. Example: uses needing
                // 800x600 and 400x300 give 800x600, which covers both.
                if (size.width() > largest.width() || size.height() > largest.height())
                    largest = size;
            }
            return largest;
        });
    });
    std::vector<QImage> pictures(uses.size());
    for (const TFile &file : files)
        for (size_t i : file.Uses)
            pictures[i] = file.Picture;
    return pictures;
}

bool LoadPicture(QImage &target, const QString &fileName, QSize frontPanelSize)
{
    QImage img = ReadPicture(fileName, [frontPanelSize](QSize full) {
        return ReducedPictureSize(full, frontPanelSize);
    });
    if (img.isNull())
        return false;
    // On failure `target` keeps its old picture.
    target = std::move(img);
    return true;
}

QImage LoadPictureAsBitmap(const QString &fileName, QString *error)
{
    // No target: the picture at its full size.
    return ReadPicture(fileName, nullptr, error);
}

QImage LoadJpegAsBitmap(const QString &fileName, QString *error)
{
    QImage img;
    const TJpegResult r = DecodeJpeg(fileName, nullptr, &img, error);
    // Only Unsupported falls back to the toolkit. NotJpeg and Failed return the null image, with
    // the error DecodeJpeg gave.
    if (r == TJpegResult::Unsupported)
        return ReadWithQt(fileName, QByteArrayLiteral("jpeg"), nullptr, error);
    return img;
}

QStringList ReadablePictureSuffixes()
{
    // The JPEG suffixes are always listed, as DecodeJpeg reads them itself. Toolkit formats
    // follow, each once.
    QStringList suffixes{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"), QStringLiteral("jfif")};
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        if (!suffixes.contains(suffix))
            suffixes << suffix;
    }
    return suffixes;
}

QStringList PictureNameFilters()
{
    const QStringList suffixes = ReadablePictureSuffixes();
    QStringList patterns;
    for (const QString &suffix : suffixes)
        patterns << QStringLiteral("*.") + suffix;
    // The first filter puts every readable pattern into Str(9535)'s placeholder. Then come two
    // fixed JPEG filters, and BMP, EMF and WMF filters only when a reader for that suffix exists.
    QStringList filters{Str(9535).arg(patterns.join(QLatin1Char(' '))),
                        QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("JPEG Image File (*.jpeg)")};
    if (suffixes.contains(QLatin1String("bmp")))
        filters << QStringLiteral("Bitmaps (*.bmp)");
    if (suffixes.contains(QLatin1String("emf")))
        filters << QStringLiteral("Enhanced Metafiles (*.emf)");
    if (suffixes.contains(QLatin1String("wmf")))
        filters << QStringLiteral("Metafiles (*.wmf)");
    return filters;
}
