/*
 * Prints to files: each page becomes a PNG picture or an SVG drawing held in memory, and Commit
 * writes them together through WriteExportFiles. PNG pages are painted onto a white QImage and
 * encoded when the page finishes. An SVG page is painted as a run of layers, a new QSvgGenerator
 * starting whenever a step's clip differs from the one before. finishPage merges the layers with
 * ComposeSvgLayers, which puts clipped layers in clip-path groups and renames the ids of later
 * layers. FinishSvgPage then sets the exact size and escaped title, and turns pictures that came
 * from JPEG back into JPEG. DoAbort clears everything, so Commit writes nothing.
 */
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
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;

// An empty result means the writer failed; callers treat empty as failure. A quality below 0
// leaves the writer's default.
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
    // Pages not yet committed are dropped without writing any file.
    endPainting();
}

void TPageFilePrintJob::fail(const QString &why) const
{
    // Always throws; the message names the target file with the platform's separators.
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
    // The layout has no margins, so the whole sheet counts as printable. As in the image job,
    // orientation goes back to portrait first.
    return PrinterMarginsOf(QPageLayout(FPaper, QPageLayout::Portrait, QMarginsF(), QPageLayout::Inch));
}

void TPageFilePrintJob::SetOrientation(QPageLayout::Orientation orientation)
{
    FOrientation = orientation;
}

QStringList TPageFilePrintJob::PageFileNames(const QString &fileName, int pages)
{
    // A single page keeps the name as given. With several, "out/page.svg" and 3 pages give
    // "out/page-1.svg", "out/page-2.svg" and "out/page-3.svg".
    if (pages <= 1)
        return {fileName};
    // The extension is what follows the last dot of the name itself, not
    // of a folder on the way to it.
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QDir::separator()));
    qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder, or at the start of the name itself, is no extension: "dir.v2/page" gives
    // "dir.v2/page-1", and "/tmp/.svg" gives "/tmp/.svg-1". With no separator at all, slash is -1.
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
    // Only the first job's title is kept; later jobs in this file reuse it.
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
    // The orientation is fixed for the page when it starts; a change made during the page only
    // reaches the next one.
    FPageOrientation = FOrientation;
    const QSizeF inches = QPageLayout(FPaper, FPageOrientation, QMarginsF()).fullRect(QPageLayout::Inch).size();
    const QSizeF exact = inches * FDpi;
    // A4 at 300 dpi gives 210 / 25.4 × 300 = 2480.31 and 297 / 25.4 × 300 = 3507.87, rounded to
    // 2480 × 3508 pixels.
    const QSize pixels(int(std::lround(exact.width())), int(std::lround(exact.height())));
    if (FFormat == TPageFileFormat::Png) {
        FImage = std::make_unique<QImage>(pixels, QImage::Format_RGB32);
        // A null image, as when memory runs out or the size is 0, throws through fail.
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
        // The picture list and the layers belong to one page and start empty with it.
        FSvgPictures.clear();
        FSvgLayers.clear();
        startSvgLayer(std::nullopt);
    }
}

void TPageFilePrintJob::startSvgLayer(const std::optional<QRect> &clip)
{
    // The view box keeps the exact size while the pixel size is rounded; FinishSvgPage later
    // writes both again from the page's size in millimetres.
    const QSizeF exact = QPageLayout(FPaper, FPageOrientation, QMarginsF()).fullRect(QPageLayout::Inch).size() * FDpi;
    const QSize pixels(int(std::lround(exact.width())), int(std::lround(exact.height())));
    FSvgClip = clip;
    FSvgDrawn = false;
    // Each layer writes its own complete SVG document into its own buffer; the layer before must
    // already be finished.
    FBuffer = std::make_unique<QBuffer>();
    FBuffer->open(QIODevice::WriteOnly);
    FSvg = std::make_unique<QSvgGenerator>();
    FSvg->setOutputDevice(FBuffer.get());
    FSvg->setResolution(FDpi);
    FSvg->setSize(pixels);
    FSvg->setViewBox(QRectF(QPointF(0, 0), exact));
    // The title goes in when the page is finished, escaped.
    FSvg->setDescription(QStringLiteral("Tarvik"));
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FSvg.get()))
        fail(QStringLiteral("the drawing could not be started"));
}

// Painting ends before the generator goes, so the buffer holds the whole document when it is
// taken.
void TPageFilePrintJob::finishSvgLayer(bool last)
{
    if (!FSvg)
        return;
    endPainting();
    FSvg.reset();
    // A layer that drew nothing is left out, unless the sheet has no other.
    if (FSvgDrawn || (last && FSvgLayers.isEmpty()))
        FSvgLayers.append({FSvgClip, FBuffer->data()});
    FBuffer.reset();
}

void TPageFilePrintJob::endPainting()
{
    if (FPainter && FPainter->isActive())
        FPainter->end();
    FPainter.reset();
}

void TPageFilePrintJob::finishPage()
{
    // With no painter, as after DoAbort or a page already finished, there is nothing to finish.
    if (!FPainter)
        return;
    if (FFormat == TPageFileFormat::Png) {
        endPainting();
        const QByteArray png = Encoded(*FImage, "png");
        FImage.reset();
        if (png.isEmpty())
            fail(QStringLiteral("the PNG picture could not be made"));
        FPages.append(png);
        return;
    }
    finishSvgLayer(true);
    QString why;
    const QByteArray svg = ComposeSvgLayers(FSvgLayers, &why);
    FSvgLayers.clear();
    if (svg.isEmpty())
        fail(QStringLiteral("the drawing could not be put together: %1").arg(why));
    // The sheet's size in millimetres, and the same size in device pixels unrounded (A4 at 300
    // dpi: 2480.31 by 3507.87), so that one unit of the drawing is one pixel of the job.
    const QSizeF mm = QPageLayout(FPaper, FPageOrientation, QMarginsF()).fullRect(QPageLayout::Millimeter).size();
    // One flag per picture drawn on this page, in drawing order; FinishSvgPage matches them to the
    // embedded pictures by position.
    QList<bool> jpeg;
    for (const TSvgPicture &p : FSvgPictures)
        jpeg.append(p.Jpeg);
    FPages.append(FinishSvgPage(svg, FTitle, mm, mm / MmPerInch * FDpi, jpeg));
}

void TPageFilePrintJob::DoDraw(const TDrawStep &step)
{
    if (!FInJob || !FPainter)
        throw ETarvikError(QStringLiteral("No print job is running"));
    // The step is drawn at once, under the clip set now; a step under
    // another clip than the one before starts a layer of its own.
    if (FFormat == TPageFileFormat::Svg) {
        // No clip and a clip differ, so setting or removing a clip starts a new layer too.
        if (Clip() != FSvgClip) {
            finishSvgLayer(false);
            startSvgLayer(Clip());
        }
        // The layer is marked before the step runs, so a step that draws nothing still keeps its
        // layer.
        FSvgDrawn = true;
    }
    FPainter->save();
    step(*FPainter);
    FPainter->restore();
}

void TPageFilePrintJob::PaintPicture(QPainter &painter, const QRect &rect, const QImage &picture, const QRect &source,
                                     bool fromJpeg)
{
    // PNG pages draw pictures the base class's way.
    if (FFormat != TPageFileFormat::Svg) {
        TPrintJob::PaintPicture(painter, rect, picture, source, fromJpeg);
        return;
    }
    if (rect.isEmpty() || source.isEmpty())
        return;
    // The SVG writer embeds the whole picture whatever part is asked for;
    // it is given the part that shows alone: what its surface hides is
    // neither in the file nor shown by a viewer that leaves clip paths out.
    QRect from = source;
    QRectF to = rect;
    // Only a painter that at most translates is handled; with scaling or rotation the whole
    // picture is embedded.
    if (FSvgClip && painter.transform().type() <= QTransform::TxTranslate) {
        // The clip is held in device pixels and is moved into the painter's coordinates before it
        // is compared with `rect`.
        const QRectF clip = QRectF(*FSvgClip).translated(-painter.transform().dx(), -painter.transform().dy());
        const QRectF shown = clip.intersected(QRectF(rect));
        if (shown.isEmpty())
            return;
        if (shown != QRectF(rect)) {
            // The picture's pixels under the part shown, whole pixels
            // outward (the clip path trims the rest), placed where they lie.
            const double sx = double(source.width()) / rect.width(), sy = double(source.height()) / rect.height();
            // Keeps an edge that falls exactly on a pixel from being pushed outward by a
            // floating-point error.
            constexpr double Slack = 1e-6;
            const int left = int(std::floor(source.x() + (shown.left() - rect.x()) * sx + Slack));
            const int top = int(std::floor(source.y() + (shown.top() - rect.y()) * sy + Slack));
            const int right = int(std::ceil(source.x() + (shown.right() - rect.x()) * sx - Slack));
            const int bottom = int(std::ceil(source.y() + (shown.bottom() - rect.y()) * sy - Slack));
            from = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(source);
            if (from.isEmpty())
                return;
            to = QRectF(rect.x() + (from.x() - source.x()) / sx, rect.y() + (from.y() - source.y()) / sy,
                        from.width() / sx, from.height() / sy);
        }
    }
    // The picture is copied only when part of it is wanted.
    const QImage part = from == picture.rect() ? picture : picture.copy(from);
    // Recorded in the same order as the drawing embeds pictures, for the re-encoding in
    // FinishSvgPage.
    FSvgPictures.append({part.size(), fromJpeg});
    painter.drawImage(to, part);
}

void TPageFilePrintJob::DoAbort()
{
    // Pages already finished are dropped too; FWritten keeps the names of an earlier commit.
    FInJob = false;
    endPainting();
    FImage.reset();
    FSvg.reset();
    FBuffer.reset();
    FSvgLayers.clear();
    FPages.clear();
}

void TPageFilePrintJob::Commit()
{
    // An aborted job writes no file.
    if (PrintAborted())
        return;
    // A job still open is ended first, so its last page is written too.
    if (FInJob)
        EndJob();
    // With no pages, Commit writes nothing and raises no error.
    if (FPages.isEmpty())
        return;
    const QStringList names = PageFileNames(FFileName, int(FPages.size()));
    QList<TExportFile> files;
    for (qsizetype i = 0; i < FPages.size(); ++i)
        files.append({names[i], FPages[i]});
    QString error;
    if (!WriteExportFiles(files, &error))
        throw ETarvikError(error);
    // FWritten is set only once every file is written. When writing fails, the throw leaves FPages
    // in place.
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
    // The generator writes width, height and then viewBox. If that order is not found, the text is
    // left unchanged. A4 at 300 dpi becomes width="210mm" height="297mm" viewBox="0 0 2480.314961
    // 3507.874016".
    static const QRegularExpression size(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\"\\s*viewBox=\"[^\"]*\""));
    text.replace(size, QStringLiteral("<svg width=\"%1mm\" height=\"%2mm\"\n viewBox=\"0 0 %3 %4\"")
                           .arg(number(sizeMm.width()), number(sizeMm.height()), number(viewBox.width()),
                                number(viewBox.height())));

    // Qt 6.4 writes the title as it is; a document named "A & B" would
    // make the file unreadable.
    static const QRegularExpression titleElement(QStringLiteral("<title>[^<]*</title>"));
    // Every title element is replaced; "A & B" is written as "A &amp; B".
    text.replace(titleElement, QStringLiteral("<title>%1</title>").arg(title.toHtmlEscaped()));

    // Asks viewers for smooth rather than fast scaling of the pictures.
    text.replace(QStringLiteral("image-rendering=\"optimizeSpeed\""), QStringLiteral("image-rendering=\"optimizeQuality\""));

    static const QString pngData = QStringLiteral("xlink:href=\"data:image/png;base64,");
    qsizetype at = 0;
    // n counts the embedded PNG pictures in document order and picks the matching flag. Pictures
    // beyond the flag list stay PNG.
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
            // Converted to RGB32 first, since JPEG holds no alpha; written at quality 92.
            const QByteArray jpg = picture.isNull() ? QByteArray() : Encoded(picture.convertToFormat(QImage::Format_RGB32), "jpeg", 92);
            if (!jpg.isEmpty()) {
                const QString replacement =
                    QStringLiteral("xlink:href=\"data:image/jpeg;base64,") + QString::fromLatin1(jpg.toBase64());
                text.replace(at, end - at, replacement);
                // The scan resumes after the new text, so its base64 is not searched again;
                // `continue` still counts the picture.
                at += replacement.size();
                continue;
            }
        }
        // The scan moves past this picture's data.
        at = end;
    }
    return text.toUtf8();
}

namespace {

// Qt 6.4 writes a font's family into the drawing as it is: a family named
// "Rock & Roll" would leave the file unreadable. The family always stands
// between font-family=" and " font-size=", whatever it holds.
QByteArray EscapedFontFamilies(const QByteArray &svg)
{
    // The lazy match stops at the first " font-size=" after the family, so a family holding quotes
    // is still taken whole.
    static const QRegularExpression family(QStringLiteral("font-family=\"(.*?)\" font-size=\""));
    QString text = QString::fromUtf8(svg);
    bool changed = false;
    qsizetype at = 0;
    for (QRegularExpressionMatch m = family.match(text, at); m.hasMatch(); m = family.match(text, at)) {
        const QString name = m.captured(1);
        // Only families with characters that break the XML are rewritten; others are passed over
        // as they are.
        if (name.contains(QLatin1Char('&')) || name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('"'))) {
            const QString escaped = QStringLiteral("font-family=\"%1\" font-size=\"").arg(name.toHtmlEscaped());
            text.replace(m.capturedStart(), m.capturedLength(), escaped);
            // The search resumes after the replacement, so escaped text is not matched again.
            at = m.capturedStart() + escaped.size();
            changed = true;
        } else {
            at = m.capturedEnd();
        }
    }
    // The original bytes are returned when nothing changed, so they are not converted twice.
    return changed ? text.toUtf8() : svg;
}

// References to names a layer defines, told apart from those of the other
// layers.
QString WithLayerReferences(QString value, const QString &prefix)
{
    // With prefix "layer2-", "url(#grad1)" becomes "url(#layer2-grad1)".
    return value.replace(QStringLiteral("url(#"), QStringLiteral("url(#") + prefix);
}

} // namespace

QByteArray ComposeSvgLayers(const QList<TSvgLayer> &layers, QString *error)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    // An empty list fails with its own message.
    if (layers.isEmpty())
        return failed(QStringLiteral("there is no drawing"));

    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), false);
    w.writeCharacters(QStringLiteral("\n"));
    int clips = 0;
    for (qsizetype n = 0; n < layers.size(); ++n) {
        const TSvgLayer &layer = layers[n];
        // The first layer keeps its names, so that a drawing of one layer
        // is what Qt wrote.
        const QString prefix = n == 0 ? QString() : QStringLiteral("layer%1-").arg(n);
        QXmlStreamReader r(EscapedFontFamilies(layer.Svg));
        // Namespace processing is off, so qualified names such as xlink:href are read and written
        // exactly as they stand.
        r.setNamespaceProcessing(false);
        int depth = 0;
        while (!r.atEnd()) {
            switch (r.readNext()) {
            case QXmlStreamReader::StartElement: {
                ++depth;
                // Every layer has an svg root, but only the first layer's is written: it takes
                // version 1.1 and loses baseProfile. Later roots add only their clip group, so all
                // layers end up inside one root.
                if (depth == 1) {
                    if (r.qualifiedName() != QLatin1String("svg"))
                        return failed(QStringLiteral("a part of the drawing is no SVG drawing"));
                    if (n == 0) {
                        // Clip paths are SVG 1.1; SVG Tiny has none.
                        w.writeStartElement(QStringLiteral("svg"));
                        for (const QXmlStreamAttribute &a : r.attributes()) {
                            if (a.qualifiedName() == QLatin1String("baseProfile"))
                                continue;
                            w.writeAttribute(a.qualifiedName().toString(), a.qualifiedName() == QLatin1String("version")
                                                                               ? QStringLiteral("1.1")
                                                                               : a.value().toString());
                        }
                    }
                    if (layer.Clip) {
                        // Clip ids are numbered over the whole drawing, clip1, clip2 and so on, so
                        // two clipped layers never share one.
                        const QString id = QStringLiteral("clip%1").arg(++clips);
                        w.writeCharacters(QStringLiteral("\n"));
                        w.writeStartElement(QStringLiteral("defs"));
                        w.writeStartElement(QStringLiteral("clipPath"));
                        w.writeAttribute(QStringLiteral("id"), id);
                        w.writeEmptyElement(QStringLiteral("rect"));
                        w.writeAttribute(QStringLiteral("x"), QString::number(layer.Clip->x()));
                        w.writeAttribute(QStringLiteral("y"), QString::number(layer.Clip->y()));
                        // A negative width or height is written as 0.
                        w.writeAttribute(QStringLiteral("width"), QString::number(std::max(0, layer.Clip->width())));
                        w.writeAttribute(QStringLiteral("height"), QString::number(std::max(0, layer.Clip->height())));
                        w.writeEndElement();
                        w.writeEndElement();
                        w.writeCharacters(QStringLiteral("\n"));
                        w.writeStartElement(QStringLiteral("g"));
                        w.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(id));
                    }
                    break;
                }
                // Every layer carries the sheet's title and description;
                // the drawing keeps the first layer's.
                if (depth == 2 && n > 0
                    && (r.qualifiedName() == QLatin1String("title") || r.qualifiedName() == QLatin1String("desc"))) {
                    // skipCurrentElement reads through the matching end tag, so that EndElement is
                    // never seen and depth is lowered here.
                    r.skipCurrentElement();
                    --depth;
                    break;
                }
                w.writeStartElement(r.qualifiedName().toString());
                for (const QXmlStreamAttribute &a : r.attributes()) {
                    const QString name = a.qualifiedName().toString();
                    QString value = a.value().toString();
                    // The first layer's attributes are written unchanged. Later layers get their
                    // ids and the references to them renamed.
                    if (!prefix.isEmpty()) {
                        if (name == QLatin1String("id"))
                            value = prefix + value;
                        else if (name == QLatin1String("xlink:href") && value.startsWith(QLatin1Char('#')))
                            value = QLatin1Char('#') + prefix + value.mid(1);
                        else
                            value = WithLayerReferences(value, prefix);
                    }
                    w.writeAttribute(name, value);
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                // A layer's root end closes only its clip group; the single root is closed after
                // the last layer.
                if (depth == 1) {
                    if (layer.Clip)
                        w.writeEndElement(); // the clipped group
                } else {
                    w.writeEndElement();
                }
                --depth;
                break;
            case QXmlStreamReader::Characters:
                // Text and comments outside a layer's root are dropped.
                if (depth >= 1) {
                    if (r.isCDATA())
                        w.writeCDATA(r.text().toString());
                    else
                        w.writeCharacters(r.text().toString());
                }
                break;
            case QXmlStreamReader::Comment:
                if (depth >= 1)
                    w.writeComment(r.text().toString());
                break;
            default:
                break;
            }
        }
        // A parse error in any layer fails the whole drawing.
        if (r.hasError())
            return failed(QStringLiteral("%1 (line %2)").arg(r.errorString()).arg(r.lineNumber()));
    }
    w.writeEndElement(); // svg
    w.writeCharacters(QStringLiteral("\n"));
    w.writeEndDocument();
    if (w.hasError())
        return failed(QStringLiteral("it could not be written"));
    return out;
}
