#pragma once
// Printing into a PDF file whose pages are the paper's sheets, at 300 device
// pixels per inch, with the cover at true size: a ruler on the printed page
// measures 12.2 cm across the front cover. The same sheets go into SVG
// drawings or PNG pictures, one file a sheet (TPageFilePrintJob). Files are
// replaced only when everything was written.

#include "PageFilePrintJob.h"
#include "Printing.h"

#include <QPageSize>

#include <functional>
#include <optional>

class TPrintJob;
struct TLabelPrintOptions;

// The resolution of exported PDF pages: what pictures are read for.
constexpr int PdfExportDpi = 300;

// Runs `print` on a PDF printer writing `fileName` and commits the file
// when it printed. A file that cannot be written gives a Failed outcome
// whose Reason names the file and the cause.
TPrintOutcome ExportPdf(const QString &fileName, const QPageSize &paper,
                        const std::function<TPrintOutcome(TPrintJob &)> &print,
                        const std::function<void()> &betweenSteps = {});

// The covers of `kind` into a PDF, with `options` as the print dialog would
// use them (the copy count does not apply).
TPrintOutcome ExportCoverPdf(const TCoverDocument &document, const TCoverPrintOptions &options, TPrintKind kind,
                             const QPageSize &paper, const QString &fileName);

enum class TExportFormat { Pdf, Svg, Png };

// The format a file name asks for by its extension (".pdf", ".svg",
// ".png", in any letter case); none for any other name.
std::optional<TExportFormat> ExportFormatOf(const QString &fileName);

// The name filters of the export's file dialog, PDF first, and the format
// of one of them (PDF for any other text).
QStringList ExportFileFilters();
TExportFormat ExportFormatOfFilter(const QString &filter);
// The extension of a format, without the dot: "pdf", "svg", "png".
QString ExportSuffix(TExportFormat format);
// `fileName` as chosen when its extension names a format; otherwise with
// the extension of `format` added ("cover" with the SVG filter: "cover.svg").
QString WithExportSuffix(const QString &fileName, TExportFormat format);

// Where an export goes: the file (the first of several for SVG and PNG, see
// TPageFilePrintJob::PageFileNames), its format, the sheets' paper and, for
// PNG, the resolution (MinPngDpi to MaxPngDpi).
struct TExportTarget {
    QString FileName;
    TExportFormat Format = TExportFormat::Pdf;
    QPageSize Paper = QPageSize(QPageSize::A4);
    int Dpi = DefaultPngDpi;
};

// Runs `print` on a printer writing the target and writes the files when it
// printed; Failed with the Reason naming the file otherwise. The outcome's
// FilesWritten lists the files.
TPrintOutcome ExportPages(const TExportTarget &target, const std::function<TPrintOutcome(TPrintJob &)> &print,
                         const std::function<void()> &betweenSteps = {});
TPrintOutcome ExportCover(const TCoverDocument &document, const TCoverPrintOptions &options, TPrintKind kind,
                          const TExportTarget &target);
TPrintOutcome ExportLabels(const TCoverDocument &document, const TLabelPrintOptions &options,
                           const TExportTarget &target);

// A document file as cover printing reads it: its record, the fixed
// surface sizes and its colours. False with *error when it cannot be read.
bool ReadCoverDocument(const QString &path, TCoverDocument &document, QString *error);
