/*
 * Implements the PDF printer. The first BeginJob checks the target and creates an in-memory
 * buffer, a QPdfWriter on that buffer and a painter. Later BeginJob calls and NewPage add pages to
 * the same writer, and DoDraw runs each step on the painter. Commit finishes the PDF and hands the
 * bytes to SafeFiles::WriteFile, while DoAbort drops all three objects. FPages counts the sheets.
 */
#include "PdfPrintJob.h"

#include "SafeFiles.h"
#include "TarvikError.h"
#include "uResource.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>

TPdfPrintJob::TPdfPrintJob(const QString &fileName, const QPageSize &paper, int dpi)
    : FFileName(fileName), FPaper(paper), FDpi(dpi)
{
}

TPdfPrintJob::~TPdfPrintJob()
{
    // The painter ends before the writer goes, and the writer goes before the buffer it writes
    // into.
    if (FPainter && FPainter->isActive())
        FPainter->end();
    FPainter.reset();
    FWriter.reset();
}

QPageLayout TPdfPrintJob::layoutFor(QPageLayout::Orientation orientation) const
{
    // Zero margins: the sheet has no unprintable strip.
    return QPageLayout(FPaper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

void TPdfPrintJob::fail(const QString &why) const
{
    throw ETarvikError(Str(10000).arg(QDir::toNativeSeparators(FFileName), why));
}

bool TPdfPrintJob::SetPaper(const QPageSize &paper)
{
    // Once the first job has created the writer, the paper is fixed; an invalid size is refused as
    // well.
    if (FWriter || !paper.isValid())
        return false;
    FPaper = paper;
    return true;
}

TPrinterMargins TPdfPrintJob::GetPrinterMargins()
{
    // As a side effect, this resets the orientation to portrait, so later jobs start upright
    // unless they set it again.
    SetOrientation(QPageLayout::Portrait);
    return PrinterMarginsOf(layoutFor(QPageLayout::Portrait));
}

void TPdfPrintJob::SetOrientation(QPageLayout::Orientation orientation)
{
    FOrientation = orientation;
}

void TPdfPrintJob::BeginJob(const QString &title)
{
    // Jobs cannot nest; EndJob must come before the next BeginJob.
    if (FInJob)
        throw ETarvikError(QStringLiteral("A print job is already running"));
    if (!FWriter) {
        // a pipe, a device or a folder of the name is refused before any work
        if (const QString why = SafeFiles::UnwritableTargetReason(FFileName); !why.isEmpty())
            fail(why);
        // The PDF grows in memory and goes to the file whole at Commit: a
        // writer that cannot tell a failed write would leave a cut file.
        FBuffer = std::make_unique<QBuffer>();
        FBuffer->open(QIODevice::WriteOnly);
        FWriter = std::make_unique<QPdfWriter>(FBuffer.get());
        FWriter->setResolution(FDpi);
        FWriter->setTitle(title);
        FWriter->setCreator(QStringLiteral("Tarvik"));
        FWriter->setPageLayout(layoutFor(FOrientation));
        FPainter = std::make_unique<QPainter>();
        if (!FPainter->begin(FWriter.get()))
            fail(QStringLiteral("the PDF could not be started"));
    } else {
        // A further job is a further sheet of the same file, in the
        // orientation that job asked for.
        FWriter->setPageLayout(layoutFor(FOrientation));
        if (!FWriter->newPage())
            fail(QStringLiteral("no new page"));
    }
    FInJob = true;
    // FPages counts sheets across jobs: two jobs, the second calling NewPage once, give 3.
    ++FPages;
}

void TPdfPrintJob::NewPage()
{
    if (!FInJob)
        throw ETarvikError(QStringLiteral("No print job is running"));
    if (!FWriter->newPage())
        fail(QStringLiteral("no new page"));
    ++FPages;
}

void TPdfPrintJob::EndJob()
{
    if (!FInJob)
        throw ETarvikError(QStringLiteral("No print job is running"));
    FInJob = false;
}

void TPdfPrintJob::DoDraw(const TDrawStep &step)
{
    if (!FInJob)
        throw ETarvikError(QStringLiteral("No print job is running"));
    // save/restore keeps a step's pen, transform or clip from carrying into the next step.
    FPainter->save();
    step(*FPainter);
    FPainter->restore();
}

void TPdfPrintJob::DoAbort()
{
    // With the painter gone, a later Commit returns at once and writes nothing.
    FInJob = false;
    if (FPainter && FPainter->isActive())
        FPainter->end();
    FPainter.reset();
    FWriter.reset();
    FBuffer.reset();
}

void TPdfPrintJob::Commit()
{
    // No painter means no job ever began, or the run was aborted: nothing is written.
    if (PrintAborted() || !FPainter)
        return;
    // Ending the painter and destroying the writer completes the PDF in the buffer before its
    // bytes are read.
    if (FPainter->isActive())
        FPainter->end();
    FPainter.reset();
    FWriter.reset();
    QString why;
    const bool written = SafeFiles::WriteFile(FFileName, FBuffer->buffer(), &why);
    // The buffer is released either way, so a repeated Commit finds no painter and returns.
    FBuffer.reset();
    if (!written)
        fail(why);
}
