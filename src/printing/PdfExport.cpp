/*
 * Runs a printing callback against a print job that writes files, and turns what it returns into
 * an outcome. ExportPdf and ExportPages build the job: a PDF job, or a page-file job for SVG and
 * PNG. They let the callback print, then call Commit only when the callback reports Printed, and a
 * thrown error becomes a Failed outcome. The extension and dialog-filter helpers all read one
 * table of formats. ReadCoverDocument loads a document file into a cover document with default
 * settings and the record's colours.
 */
#include "PdfExport.h"

#include "DocumentFile.h"
#include "PdfPrintJob.h"
#include "uPrintRoundLabel.h"
#include "SafeFiles.h"
#include "uResource.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

TPrintOutcome ExportPdf(const QString &fileName, const QPageSize &paper,
                        const std::function<TPrintOutcome(TPrintJob &)> &print,
                        const std::function<void()> &betweenSteps)
{
    // A pipe, a device or a folder of the name is refused before any work.
    if (const QString why = SafeFiles::UnwritableTargetReason(fileName); !why.isEmpty()) {
        // Reason and UserMessage carry the same text: resource string 10000 with the native path
        // and the cause, as TPdfPrintJob::fail builds it.
        TPrintOutcome refused;
        refused.Status = TPrintOutcome::Failed;
        refused.Reason = Str(10000).arg(QDir::toNativeSeparators(fileName), why);
        refused.UserMessage = refused.Reason;
        return refused;
    }
    TPdfPrintJob job(fileName, paper, PdfExportDpi);
    job.BetweenSteps = betweenSteps;
    TPrintOutcome outcome = print(job);
    // Aborted or failed printing returns before Commit, so the pages buffered in the job are
    // dropped with it and the target file is left untouched.
    if (outcome.Status != TPrintOutcome::Printed)
        return outcome;
    try {
        job.Commit();
        // Zero pages means no job began; Commit then returned without writing, so no file is
        // listed.
        if (job.PageCount() > 0)
            outcome.FilesWritten = QStringList{fileName};
    } catch (const std::exception &e) {
        // The error's text becomes both the Reason and the message shown to the user.
        outcome.Status = TPrintOutcome::Failed;
        outcome.Reason = QString::fromUtf8(e.what());
        outcome.UserMessage = outcome.Reason;
    }
    return outcome;
}

TPrintOutcome ExportCoverPdf(const TCoverDocument &document, const TCoverPrintOptions &options, TPrintKind kind,
                             const QPageSize &paper, const QString &fileName)
{
    // The lambda captures by reference; the references stay valid because ExportPdf calls it
    // before returning.
    return ExportPdf(fileName, paper, [&](TPrintJob &job) {
        TCoverPrinter printer(job, document, options);
        return printer.PrintCover(kind);
    });
}

std::optional<TExportFormat> ExportFormatOf(const QString &fileName)
{
    // QFileInfo::suffix is the text after the last dot, so "Cover.tar.PDF" gives "pdf".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"pdf")
        return TExportFormat::Pdf;
    if (suffix == u"svg")
        return TExportFormat::Svg;
    if (suffix == u"png")
        return TExportFormat::Png;
    return std::nullopt;
}

namespace {

struct TFormatName {
    TExportFormat Format;
    const char *Filter;
    const char *Suffix;
};
// One table feeds the dialog filters (in this order), the filter lookup and the suffixes.
const TFormatName FormatNames[] = {
    {TExportFormat::Pdf, "PDF (*.pdf)", ".pdf"},
    {TExportFormat::Svg, "SVG (*.svg)", ".svg"},
    {TExportFormat::Png, "PNG (*.png)", ".png"},
};

} // namespace

QStringList ExportFileFilters()
{
    QStringList filters;
    for (const TFormatName &f : FormatNames)
        filters << QLatin1String(f.Filter);
    return filters;
}

TExportFormat ExportFormatOfFilter(const QString &filter)
{
    for (const TFormatName &f : FormatNames)
        if (filter == QLatin1String(f.Filter))
            return f.Format;
    // Any filter text not in the table falls back to PDF.
    return TExportFormat::Pdf;
}

QString ExportSuffix(TExportFormat format)
{
    for (const TFormatName &f : FormatNames)
        if (f.Format == format)
            return QLatin1String(f.Suffix + 1);
    return QString();
}

QString WithExportSuffix(const QString &fileName, TExportFormat format)
{
    // A name that already ends in any known extension is kept as it is, even if it differs from
    // `format`: "a.png" with the SVG filter stays "a.png".
    if (fileName.isEmpty() || ExportFormatOf(fileName))
        return fileName;
    return fileName + QLatin1Char('.') + ExportSuffix(format);
}

TPrintOutcome ExportPages(const TExportTarget &target, const std::function<TPrintOutcome(TPrintJob &)> &print,
                          const std::function<void()> &betweenSteps)
{
    if (target.Format == TExportFormat::Pdf)
        return ExportPdf(target.FileName, target.Paper, print, betweenSteps);
    // Drawings at the resolution of the PDF; pictures at the one asked for.
    const bool svg = target.Format == TExportFormat::Svg;
    TPageFilePrintJob job(target.FileName, svg ? TPageFileFormat::Svg : TPageFileFormat::Png, target.Paper,
                          svg ? PdfExportDpi : std::clamp(target.Dpi, MinPngDpi, MaxPngDpi));
    job.BetweenSteps = betweenSteps;
    TPrintOutcome outcome = print(job);
    if (outcome.Status != TPrintOutcome::Printed)
        return outcome;
    try {
        job.Commit();
        // One name for a single sheet, otherwise one name for each sheet.
        outcome.FilesWritten = job.FilesWritten();
    } catch (const std::exception &e) {
        outcome.Status = TPrintOutcome::Failed;
        outcome.Reason = QString::fromUtf8(e.what());
        outcome.UserMessage = outcome.Reason;
    }
    return outcome;
}

TPrintOutcome ExportCover(const TCoverDocument &document, const TCoverPrintOptions &options, TPrintKind kind,
                          const TExportTarget &target)
{
    return ExportPages(target, [&](TPrintJob &job) {
        TCoverPrinter printer(job, document, options);
        return printer.PrintCover(kind);
    });
}

TPrintOutcome ExportLabels(const TCoverDocument &document, const TLabelPrintOptions &options,
                           const TExportTarget &target)
{
    return ExportPages(target, [&](TPrintJob &job) {
        TLabelPrinter printer(job, document);
        return printer.PrintLabels(options);
    });
}

bool ReadCoverDocument(const QString &path, TCoverDocument &document, QString *error)
{
    const TDocumentReadResult read = ReadDocumentFile(path);
    // A missing file gets its own message; other read failures pass on the reader's message.
    if (!read.ok()) {
        if (error) {
            *error = read.Status == TDocumentReadResult::Missing
                ? QStringLiteral("\"%1\" does not exist").arg(path)
                : read.UserMessage;
        }
        return false;
    }
    document.Record = read.Record;
    // Settings start from defaults, and only the colours come from the record.
    document.Settings = TCoverSettings::Defaults();
    document.Settings.Colors = read.Record.Colors;
    document.FilePath = QFileInfo(path).absoluteFilePath();
    return true;
}
