/*
 * Prints round disc labels, one at each chosen position of a portrait sheet, and exports them to
 * PDF. TLabelPrinter::PrintLabels first rehearses the sheet with a job that draws nothing to learn
 * which pictures are read, and plans those reads. It then begins the real job and calls PrintLabel
 * for each chosen position, offset by that position's stored margins less the printer's margins.
 * PrintLabel draws the coloured disc with its white hole, the label's pictures and texts inside a
 * clip, and optionally the outline circles. PrintLabelImage masks the fitted picture to a circle
 * once per size and reuses it at every position.
 */
#include "uPrintRoundLabel.h"

#include "DocumentColors.h"
#include "DocumentFile.h"
#include "PdfExport.h"
#include "PictureCrop.h"
#include "PrintPictures.h"
#include "PrintJob.h"
#include "TVKRegistry.h"
#include "VelMeasureRoutines.h"
#include "VelPrinterUtils.h"

#include <QPainter>

#include <algorithm>

using VelPrinterUtils::DeviceRect;

namespace {

const QString RoundLabelKey = QStringLiteral("Preferences\\RoundLabel");

// Stored one-based: index 0 is PrintLabel1.
QString PrintedName(int i)
{
    return QStringLiteral("PrintLabel%1").arg(i + 1);
}

bool OnLabel(const TImageElementRecord &r)
{
    return r.isUsed() && r.SurfaceIndex == TSurfaceCode::RoundLabel;
}

} // namespace

void ReadLabelSettings(TCoverSettings &s)
{
    using TVKRegistry::ReadLabelSetting;
    s.OuterDiameter = float(ReadLabelSetting(QStringLiteral("RoundLabel")));
    s.InnerDiameter = float(ReadLabelSetting(QStringLiteral("InnerCircle")));
    // The count per page is rounded to a whole number here but not bounded; DefaultLabelPositions
    // clamps it.
    s.LabelsPerPage = VelMeasureRoutines::RoundEven(float(ReadLabelSetting(QStringLiteral("NumberPerPage"))));
    for (int i = 0; i < MaxLabelsPerPage; ++i) {
        // Margin keys are zero-based (XMargin0 and on), unlike the PrintLabel names.
        s.LabelXMargin[size_t(i)] = float(ReadLabelSetting(QStringLiteral("XMargin%1").arg(i)));
        s.LabelYMargin[size_t(i)] = float(ReadLabelSetting(QStringLiteral("YMargin%1").arg(i)));
    }
}

std::array<bool, MaxLabelsPerPage> ReadPrintedLabels()
{
    std::array<bool, MaxLabelsPerPage> printed{};
    for (int i = 0; i < MaxLabelsPerPage; ++i)
        printed[size_t(i)] = TVKRegistry::ReadRegBool(QString(), RoundLabelKey, PrintedName(i), false);
    return printed;
}

void WritePrintedLabels(const std::array<bool, MaxLabelsPerPage> &positions)
{
    for (int i = 0; i < MaxLabelsPerPage; ++i)
        TVKRegistry::WriteRegBool(QString(), RoundLabelKey, PrintedName(i), positions[size_t(i)]);
}

std::array<bool, MaxLabelsPerPage> DefaultLabelPositions(int labelsPerPage,
                                                         const std::array<bool, MaxLabelsPerPage> &lastPrinted)
{
    // A last selection with any position set is returned as it was; only an all-false one is
    // replaced.
    if (std::find(lastPrinted.begin(), lastPrinted.end(), true) != lastPrinted.end())
        return lastPrinted;
    std::array<bool, MaxLabelsPerPage> all{};
    // Example: labelsPerPage 2 selects positions 0 and 1. A count of 0 or less still selects
    // position 0, and one above MaxLabelsPerPage selects all.
    for (int i = 0; i < MaxLabelsPerPage; ++i)
        all[size_t(i)] = i < std::clamp(labelsPerPage, 1, MaxLabelsPerPage);
    return all;
}

QImage MaskToCircle(const QImage &picture)
{
    if (picture.isNull())
        return QImage();
    const int w = picture.width(), t = picture.height();

    // The picture over white, so transparent parts show white.
    QImage result(w, t, QImage::Format_RGB32);
    result.fill(Qt::white);
    {
        QPainter p(&result);
        p.drawImage(0, 0, picture);
    }

    // The mask: white outside the inscribed ellipse, black inside it and on
    // its rim. OR-ing the picture into it keeps the picture under black and
    // white under white.
    QImage mask(w, t, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::black);
        // Inset by half a pixel and drawn without antialiasing, so every mask pixel is fully black
        // or fully white, and the OR below gives a hard edge.
        p.drawEllipse(QRectF(0.5, 0.5, w - 1, t - 1));
    }
    for (int y = 0; y < t; ++y) {
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        const auto *m = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        // OR with white, which has all bits set, gives white. OR with black (0xFF000000) leaves
        // the pixel unchanged.
        for (int x = 0; x < w; ++x)
            out[x] |= m[x];
    }
    return result;
}

// --- TLabelPrinter ---------------------------------------------------------

TLabelPrinter::TLabelPrinter(TPrintJob &job, const TCoverDocument &document)
    : TElementPrinter(job, document.Settings, document.FilePath, document.KeepProportions), FDocument(document)
{
}

TPrintOutcome TLabelPrinter::PrintLabels(const TLabelPrintOptions &options)
{
    // Cleared first, so an abort from an earlier run does not stop this one.
    FJob.ClearAborted();
    TPrintOutcome outcome;
    // With no position chosen, a Printed outcome is returned without starting a job.
    if (std::find(options.Positions.begin(), options.Positions.end(), true) == options.Positions.end())
        return outcome;

    // The rehearsal's own PrintLabels call finds its picture store recording, so it does not
    // rehearse again; the recursion stays one level deep.
    if (!FPictures.Recording()) {
        // A rehearsal that draws nothing lists the pictures the sheet reads.
        TRehearsalJob rehearsal(FJob);
        TLabelPrinter dry(rehearsal, FDocument);
        dry.FPictures.StartRecording();
        dry.PrintLabels(options);
        FPictures.Plan(dry.FPictures.Requests());
    }
    // The label margins are measured from the sheet's edge, while drawing starts at the printable
    // area, so the printer's margins are subtracted.
    const TPrinterMargins m = FJob.GetPrinterMargins();
    // Example: 3 mm gives 3 / 25.4 = 0.118 inches. The coloured disc grows outward by that much,
    // and the white hole shrinks by it.
    FBleed = BoundedBleedMm(options.BleedMm) / 25.4;
    try {
        FJob.SetOrientation(QPageLayout::Portrait);
        FJob.BeginJob(CoverJobTitle(FDocument.FilePath));
        for (int i = 0; i < MaxLabelsPerPage && !FJob.PrintAborted(); ++i) {
            if (!options.Positions[size_t(i)])
                continue;
            PrintLabel(double(FSettings.LabelXMargin[size_t(i)]) - m.Left,
                       double(FSettings.LabelYMargin[size_t(i)]) - m.Top, options.Border);
        }
        // An aborted job is not ended; the abort already closed it.
        if (!FJob.PrintAborted())
            FJob.EndJob();
    } catch (const std::exception &e) {
        // Any std::exception aborts the job unless it is already aborted. It gives a Failed
        // outcome with the error text as both reason and message.
        if (!FJob.PrintAborted())
            FJob.AbortJob();
        outcome.Status = TPrintOutcome::Failed;
        outcome.Reason = QString::fromUtf8(e.what());
        outcome.UserMessage = outcome.Reason;
    }
    // An abort that raised no error is reported as Aborted. Unreadable pictures are listed
    // whatever the status.
    if (outcome.Status != TPrintOutcome::Failed && FJob.PrintAborted())
        outcome.Status = TPrintOutcome::Aborted;
    outcome.UnreadablePictures = UnreadablePictures();
    return outcome;
}

void TLabelPrinter::Ellipse(double left, double top, double size, const QColor &pen, const QColor &brush,
                            bool filled)
{
    // The ellipse covers the box's pixels from its left up to, not
    // including, its right edge, and the same downward.
    const QRect box = DeviceRect(X(left), Y(top), X(left + size), Y(top + size));
    // A box that rounds to no pixels draws nothing. This also skips a hole whose d - 2 * b is zero
    // or less.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    FJob.Draw([box, pen, brush, filled](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(pen, 0));
        p.setBrush(filled ? QBrush(brush) : QBrush(Qt::NoBrush));
        p.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    });
}

void TLabelPrinter::PrintLabel(double h, double v, bool border)
{
    const TCoverSettings &s = FSettings;
    const TDocumentRecord &doc = FDocument.Record;
    const double D = s.OuterDiameter, d = s.InnerDiameter;
    // hole is the ring's width, the offset from the outer circle's box to the inner one's.
    // Example: D = 4.5 and d = 1.5 give hole = 1.5 inches.
    const double hole = (D - d) / 2;

    const double b = FBleed;
    const QColor label = ColorToQColor(s.Colors[ciRoundLabel]);
    // Only the low 24 bits are compared. A white label colour draws no disc, so the paper shows
    // through.
    if ((s.Colors[ciRoundLabel] & 0xFFFFFF) != 0xFFFFFF) {
        // The disc's outline takes the ciSpare colour; its fill takes the label colour.
        Ellipse(h - b, v - b, D + 2 * b, ColorToQColor(s.Colors[ciSpare]), label, true);
        Ellipse(h + hole + b, v + hole + b, d - 2 * b, Qt::white, Qt::white, true);
    }

    // The label's elements are clipped to its square, as the screen shows
    // the label surface, widened by the bleed its picture runs into.
    {
        // The clip is scoped to this block, and the border circles below are drawn after the block
        // ends.
        const TSurfaceClip clip(FJob, SurfaceRect(h - b, v - b, D + 2 * b, D + 2 * b));
        // Only the first picture fitted to the label prints as the label's
        // picture; the others fitted to it are left out.
        for (int i = 0; i < ImageSlotCount; ++i) {
            const TImageElementRecord &img = doc.Images[size_t(i)];
            if (OnLabel(img) && img.FitStyle == fsRoundLabel) {
                // Skipped when aborted, but the loop still stops at the first fitted picture.
                if (!FJob.PrintAborted())
                    PrintLabelImage(img, h, v);
                break;
            }
        }
        // The other pictures in slot order, clipped to the label's square, not
        // to the disc.
        for (int i = 0; i < ImageSlotCount && !FJob.PrintAborted(); ++i) {
            const TImageElementRecord &img = doc.Images[size_t(i)];
            if (OnLabel(img) && img.FitStyle != fsRoundLabel)
                PrintSizedImage(img, h, v);
        }
        for (int i = 0; i < TextSlotCount && !FJob.PrintAborted(); ++i) {
            const TTextElementRecord &t = doc.Texts[size_t(i)];
            if (t.isUsed() && t.SurfaceIndex == TSurfaceCode::RoundLabel)
                PrintText(t, h + t.XPosInches, v + t.YPosInches);
        }
    }

    // The outlines use the lines colour at the true diameters, without the bleed, so they mark the
    // label's own edges.
    if (border && !FJob.PrintAborted()) {
        const QColor lines = ColorToQColor(s.Colors[ciLines]);
        Ellipse(h, v, D, lines, lines, false);
        Ellipse(h + hole, v + hole, d, lines, lines, false);
    }
}

void TLabelPrinter::PrintLabelImage(const TImageElementRecord &image, double h, double v)
{
    const double D = FSettings.OuterDiameter, d = FSettings.InnerDiameter, b = FBleed;
    const int left = X(h - b), top = Y(v - b);
    // The width and height come from X(D + 2 * b) and Y(D + 2 * b), not from h and v. The
    // rectangle's size is therefore the same at every position, and the cache key below matches
    // across them.
    const QRect rect = DeviceRect(left, top, left + X(D + 2 * b), top + Y(D + 2 * b));
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // Read at the size the label square needs on paper, and masked at that
    // size.
    // Every position of the sheet shows the same picture: it is read and
    // masked once and drawn as the same image, which a PDF stores once.
    const QString key = image.ImageFileName + QLatin1Char('\n') + QString::number(rect.width()) + QLatin1Char('x')
                        + QString::number(rect.height());
    auto found = FMasked.constFind(key);
    if (found == FMasked.constEnd()) {
        const QImage picture = LoadPrintPicture(image, rect.size());
        // An unreadable picture is cached as a null image, so it is read once per size and skipped
        // at the other positions. With KeepProportions, the centred 1:1 part is cut out first, so
        // the circle is not squeezed.
        found = FMasked.insert(key, picture.isNull() ? QImage()
                                                     : MaskToCircle(FKeepProportions ? picture.copy(CenterCropRect(
                                                                                           picture.size(), QSizeF(1, 1)))
                                                                                     : picture));
    }
    // Looked up on every call, even when the masked image came from the cache.
    const bool jpeg = IsJpegPicture(LocateImage(image.ImageFileName, FDocumentPath));
    const QImage masked = *found;
    if (masked.isNull())
        return;
    // Checked after the read, which can take long enough for the user to abort.
    if (FJob.PrintAborted())
        return;
    VelPrinterUtils::PrintStretchedImage(FJob, rect, masked, QRect(), jpeg);
    const double hole = (D - d) / 2;
    // The hole is filled again after the picture, because the picture covers the whole square, its
    // centre included.
    Ellipse(h + hole + b, v + hole + b, d - 2 * b, Qt::white, Qt::white, true);
}

TPrintOutcome ExportLabelPdf(const TCoverDocument &document, const TLabelPrintOptions &options,
                             const QPageSize &paper, const QString &fileName)
{
    // The printer lives only inside the callback, so the document and options need only outlive
    // the ExportPdf call.
    return ExportPdf(fileName, paper, [&](TPrintJob &job) {
        TLabelPrinter printer(job, document);
        return printer.PrintLabels(options);
    });
}
