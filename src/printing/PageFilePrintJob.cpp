#include "PageFilePrintJob.h"

#include "ExportFiles.h"
#include "TarvikError.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;

QByteArray Encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        return QByteArray();
    return bytes;
}

} // namespace

TPageFilePrintJob::TPageFilePrintJob(const QString &fileName, TPageFileFormat format, const QPageSize &paper,
                                     int dpi)
    : FFileName(fileName), FFormat(format), FPaper(paper), FDpi(dpi)
{
}

TPageFilePrintJob::~TPageFilePrintJob()
{
    endPainting();
}

void TPageFilePrintJob::fail(const QString &why) const
{
    throw ETarvikError(QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(FFileName), why));
}

bool TPageFilePrintJob::SetPaper(const QPageSize &paper)
{
    if (!paper.isValid())
        return false;
    FPaper = paper;
    return true;
}

TPrinterMargins TPageFilePrintJob::GetPrinterMargins()
{
    SetOrientation(QPageLayout::Portrait);
    return PrinterMarginsOf(QPageLayout(FPaper, QPageLayout::Portrait, QMarginsF(), QPageLayout::Inch));
}

void TPageFilePrintJob::SetOrientation(QPageLayout::Orientation orientation)
{
    FOrientation = orientation;
}

QStringList TPageFilePrintJob::PageFileNames(const QString &fileName, int pages)
{
    if (pages <= 1)
        return {fileName};
    // The extension is what follows the last dot of the name itself, not
    // of a folder on the way to it.
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QDir::separator()));
    qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1)
        dot = fileName.size();
    QStringList names;
    for (int i = 1; i <= pages; ++i)
        names << fileName.left(dot) + QStringLiteral("-%1").arg(i) + fileName.mid(dot);
    return names;
}

void TPageFilePrintJob::BeginJob(const QString &title)
{
    if (FInJob)
        throw ETarvikError(QStringLiteral("A print job is already running"));
    if (FTitle.isEmpty())
        FTitle = title;
    FInJob = true;
    startPage();
}

void TPageFilePrintJob::NewPage()
{
    if (!FInJob)
        throw ETarvikError(QStringLiteral("No print job is running"));
    finishPage();
    startPage();
}

void TPageFilePrintJob::EndJob()
{
    if (!FInJob)
        throw ETarvikError(QStringLiteral("No print job is running"));
    finishPage();
    FInJob = false;
}

void TPageFilePrintJob::startPage()
{
    FPageOrientation = FOrientation;
    const QSizeF inches = QPageLayout(FPaper, FPageOrientation, QMarginsF()).fullRect(QPageLayout::Inch).size();
    const QSizeF exact = inches * FDpi;
    const QSize pixels(int(std::lround(exact.width())), int(std::lround(exact.height())));
    if (FFormat == TPageFileFormat::Png) {
        FImage = std::make_unique<QImage>(pixels, QImage::Format_RGB32);
        if (FImage->isNull())
            fail(QStringLiteral("there is not enough memory for a sheet of %1 x %2 pixels")
                     .arg(pixels.width())
                     .arg(pixels.height()));
        FImage->fill(Qt::white);
        // Recorded in the file; point sizes come out right on the page too.
        const int dotsPerMeter = int(std::lround(FDpi / 0.0254));
        FImage->setDotsPerMeterX(dotsPerMeter);
        FImage->setDotsPerMeterY(dotsPerMeter);
        FPainter = std::make_unique<QPainter>();
        if (!FPainter->begin(FImage.get()))
            fail(QStringLiteral("the picture could not be started"));
    } else {
        FBuffer = std::make_unique<QBuffer>();
        FBuffer->open(QIODevice::WriteOnly);
        FSvg = std::make_unique<QSvgGenerator>();
        FSvg->setOutputDevice(FBuffer.get());
        FSvg->setResolution(FDpi);
        FSvg->setSize(pixels);
        FSvg->setViewBox(QRectF(QPointF(0, 0), exact));
        // The title goes in when the page is finished, escaped.
        FSvg->setDescription(QStringLiteral("Tarvik"));
        FSvgPictures.clear();
        FPainter = std::make_unique<QPainter>();
        if (!FPainter->begin(FSvg.get()))
            fail(QStringLiteral("the drawing could not be started"));
    }
}

void TPageFilePrintJob::endPainting()
{
    if (FPainter && FPainter->isActive())
        FPainter->end();
    FPainter.reset();
}

void TPageFilePrintJob::finishPage()
{
    if (!FPainter)
        return;
    endPainting();
    if (FFormat == TPageFileFormat::Png) {
        const QByteArray png = Encoded(*FImage, "png");
        FImage.reset();
        if (png.isEmpty())
            fail(QStringLiteral("the PNG picture could not be made"));
        FPages.append(png);
    } else {
        FSvg.reset();
        const QSizeF mm = QPageLayout(FPaper, FPageOrientation, QMarginsF()).fullRect(QPageLayout::Millimeter).size();
        QList<bool> jpeg;
        for (const TSvgPicture &p : FSvgPictures)
            jpeg.append(p.Jpeg);
        FPages.append(FinishSvgPage(FBuffer->data(), FTitle, mm, mm / MmPerInch * FDpi, jpeg));
        FBuffer.reset();
    }
}

void TPageFilePrintJob::DoDraw(const TDrawStep &step)
{
    if (!FInJob || !FPainter)
        throw ETarvikError(QStringLiteral("No print job is running"));
    FPainter->save();
    step(*FPainter);
    FPainter->restore();
}

void TPageFilePrintJob::PaintPicture(QPainter &painter, const QRect &rect, const QImage &picture, const QRect &source,
                                     bool fromJpeg)
{
    if (FFormat != TPageFileFormat::Svg) {
        TPrintJob::PaintPicture(painter, rect, picture, source, fromJpeg);
        return;
    }
    // The SVG writer embeds the whole picture whatever part is asked for;
    // it is given that part alone.
    const QImage part = source == picture.rect() ? picture : picture.copy(source);
    FSvgPictures.append({part.size(), fromJpeg});
    painter.drawImage(rect, part);
}

void TPageFilePrintJob::DoAbort()
{
    FInJob = false;
    endPainting();
    FImage.reset();
    FSvg.reset();
    FBuffer.reset();
    FPages.clear();
}

void TPageFilePrintJob::Commit()
{
    if (PrintAborted())
        return;
    if (FInJob)
        EndJob();
    if (FPages.isEmpty())
        return;
    const QStringList names = PageFileNames(FFileName, int(FPages.size()));
    QList<TExportFile> files;
    for (qsizetype i = 0; i < FPages.size(); ++i)
        files.append({names[i], FPages[i]});
    QString error;
    if (!WriteExportFiles(files, &error))
        throw ETarvikError(error);
    FWritten = names;
    FPages.clear();
}

QByteArray FinishSvgPage(const QByteArray &svg, const QString &title, QSizeF sizeMm, QSizeF viewBox,
                         const QList<bool> &jpeg)
{
    QString text = QString::fromUtf8(svg);

    // The sheet's own size, not the one of its whole pixels, so that one
    // unit is exactly one device pixel of the job.
    auto number = [](double v) { return QString::number(v, 'g', 10); };
    static const QRegularExpression size(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\"\\s*viewBox=\"[^\"]*\""));
    text.replace(size, QStringLiteral("<svg width=\"%1mm\" height=\"%2mm\"\n viewBox=\"0 0 %3 %4\"")
                           .arg(number(sizeMm.width()), number(sizeMm.height()), number(viewBox.width()),
                                number(viewBox.height())));

    // Qt 6.4 writes the title as it is; a document named "A & B" would
    // make the file unreadable.
    static const QRegularExpression titleElement(QStringLiteral("<title>[^<]*</title>"));
    text.replace(titleElement, QStringLiteral("<title>%1</title>").arg(title.toHtmlEscaped()));

    text.replace(QStringLiteral("image-rendering=\"optimizeSpeed\""), QStringLiteral("image-rendering=\"optimizeQuality\""));

    static const QString pngData = QStringLiteral("xlink:href=\"data:image/png;base64,");
    qsizetype at = 0;
    for (qsizetype n = 0;; ++n) {
        at = text.indexOf(pngData, at);
        if (at < 0)
            break;
        const qsizetype start = at + pngData.size();
        const qsizetype end = text.indexOf(QLatin1Char('"'), start);
        if (end < 0)
            break;
        if (n < jpeg.size() && jpeg[n]) {
            const QImage picture =
                QImage::fromData(QByteArray::fromBase64(QStringView(text).mid(start, end - start).toLatin1()), "PNG");
            const QByteArray jpg = picture.isNull() ? QByteArray() : Encoded(picture.convertToFormat(QImage::Format_RGB32), "jpeg", 92);
            if (!jpg.isEmpty()) {
                const QString replacement =
                    QStringLiteral("xlink:href=\"data:image/jpeg;base64,") + QString::fromLatin1(jpg.toBase64());
                text.replace(at, end - at, replacement);
                at += replacement.size();
                continue;
            }
        }
        at = end;
    }
    return text.toUtf8();
}
