/*
 * Renders print jobs into in-memory sheet images instead of sending them to a device. BeginJob
 * records a TJob and starts its first page. Each page is a white RGB32 QImage of the whole sheet,
 * in the orientation in force when the page began, with a QPainter moved to the printable
 * rectangle's corner and clipped to its size. NewPage, EndJob and DoAbort end the current painter
 * before anything else happens, and DoDraw wraps each step in save and restore. At most one
 * painter exists at a time, and having one is what marks a job as running.
 */
#include "ImagePrintJob.h"

#include "TarvikError.h"

#include <QPainter>

#include <cmath>

TImagePrintJob::TImagePrintJob(int dpi, QSizeF paper, QMarginsF unprintable)
    : FDpi(dpi), FPaper(paper), FUnprintable(unprintable)
{
}

// A job still open when the object goes has its painter ended, so the last page image is left
// finished.
TImagePrintJob::~TImagePrintJob()
{
    if (FPainter)
        FPainter->end();
}

TPrinterMargins TImagePrintJob::GetPrinterMargins()
{
    // Margins are reported for the upright sheet, so the orientation is put back to portrait
    // first; a caller that wants landscape must set it again after asking.
    SetOrientation(QPageLayout::Portrait);
    TPrinterMargins m;
    m.Left = float(FUnprintable.left());
    m.Top = float(FUnprintable.top());
    m.Right = float(FUnprintable.right());
    m.Bottom = float(FUnprintable.bottom());
    m.PaperWidth = float(FPaper.width());
    m.PaperHeight = float(FPaper.height());
    return m;
}

void TImagePrintJob::SetOrientation(QPageLayout::Orientation orientation)
{
    // A printer takes the orientation for the next job; a page already
    // begun keeps its own.
    FOrientation = orientation;
}

QPageSize TImagePrintJob::Paper() const
{
    return QPageSize(FPaper, QPageSize::Inch);
}

// An invalid size returns false and keeps the paper there was.
bool TImagePrintJob::SetPaper(const QPageSize &paper)
{
    // Takes any paper, for the pages begun from now on.
    if (!paper.isValid())
        return false;
    FPaper = paper.size(QPageSize::Inch);
    return true;
}

void TImagePrintJob::SetCopies(int copies)
{
    FCopies = copies;
}

QRect TImagePrintJob::PrintableRect() const
{
    // Landscape is the sheet turned a quarter clockwise: the strip along the
    // upright sheet's left edge runs along the top of the landscape page.
    const QMarginsF u = FUnprintable;
    const bool landscape = FOrientation == QPageLayout::Landscape;
    // Turning swaps the strips round: upright left 0.1, top 0.2, right 0.3, bottom 0.4 give
    // landscape left 0.4, top 0.1, right 0.2, bottom 0.3.
    const QMarginsF m = landscape ? QMarginsF(u.bottom(), u.left(), u.top(), u.right()) : u;
    const QSizeF paper = landscape ? FPaper.transposed() : FPaper;
    auto px = [this](double inches) { return int(std::lround(inches * FDpi)); };
    const int left = px(m.left()), top = px(m.top());
    // Each edge is rounded from its own inch position, not from a width. At 300 dpi, an 8.27 in
    // sheet with a 0.25 in left strip gives left 75 and right px(8.27)=2481, so the width is 2406.
    return QRect(left, top, px(paper.width() - m.right()) - left, px(paper.height() - m.bottom()) - top);
}

void TImagePrintJob::BeginJob(const QString &title)
{
    // After EndJob or DoAbort the painter is gone, so the next job may begin.
    if (FPainter)
        throw ETarvikError(QStringLiteral("A print job is already running"));
    TJob job;
    job.Title = title;
    // Copies are taken when the job begins; a later SetCopies only reaches the next job.
    job.Copies = FCopies;
    FJobs.append(job);
    startPage();
}

void TImagePrintJob::NewPage()
{
    if (!FPainter)
        throw ETarvikError(QStringLiteral("No print job is running"));
    finishPage();
    startPage();
}

void TImagePrintJob::EndJob()
{
    if (!FPainter)
        throw ETarvikError(QStringLiteral("No print job is running"));
    finishPage();
    // While a painter exists, the last entry of FJobs is the job it belongs to.
    FJobs.last().Ended = true;
}

void TImagePrintJob::DoAbort()
{
    // Aborting with no job running does nothing; an aborted job keeps the pages drawn so far.
    if (!FPainter)
        return;
    finishPage();
    FJobs.last().Aborted = true;
}

void TImagePrintJob::DoDraw(const TDrawStep &step)
{
    if (!FPainter)
        throw ETarvikError(QStringLiteral("No print job is running"));
    ++FSteps;
    FPainter->save();
    step(*FPainter);
    FPainter->restore();
}

void TImagePrintJob::startPage()
{
    const bool landscape = FOrientation == QPageLayout::Landscape;
    const QSizeF paper = landscape ? FPaper.transposed() : FPaper;
    // A4 at 300 dpi gives 8.27 × 300 = 2481 by 11.69 × 300 = 3507 pixels. A dpi of 0 gives an
    // empty image, which is null and throws below.
    QImage page(int(std::lround(paper.width() * FDpi)), int(std::lround(paper.height() * FDpi)),
                QImage::Format_RGB32);
    if (page.isNull())
        throw ETarvikError(QStringLiteral("Out of memory for the page"));
    page.fill(Qt::white);
    // The image's own resolution makes point sizes come out right on it.
    const int dotsPerMeter = int(std::lround(FDpi / 0.0254));
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    FJobs.last().Pages.append(page);
    FJobs.last().Orientations.append(FOrientation);

    const QRect printable = PrintableRect();
    // The painter draws into the copy held in the list, not into the local `page`. The list only
    // grows after this painter has ended.
    FPainter = std::make_unique<QPainter>(&FJobs.last().Pages.last());
    FPainter->translate(printable.topLeft());
    FPainter->setClipRect(QRect(QPoint(0, 0), printable.size()));
    // This state, translated and clipped, is what the restore in finishPage returns to.
    FPainter->save();
}

void TImagePrintJob::finishPage()
{
    if (!FPainter)
        return;
    FPainter->restore();
    FPainter->end();
    FPainter.reset();
}
