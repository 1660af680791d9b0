// Printing from the main window: the print options dialog, the printer
// setup, the print preview and the export to PDF, SVG or PNG. The work is the printing
// library's; the window hands over its document record.

#include "TfrmTarvik.h"

#include "MessageBoxes.h"
#include "PdfExport.h"
#include "PrintPreview.h"
#include "PrinterJob.h"
#include "Printing.h"
#include "TTarvikApplication.h"
#include "TVKRegistry.h"
#include "TfrmPrinting.h"
#include "uPrintRoundLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QScopeGuard>

TPrintJob &TfrmTarvik::Printer()
{
    if (!FPrinter)
        FPrinter = std::make_shared<TPrinterJob>();
    return *FPrinter;
}

TCoverDocument TfrmTarvik::CoverDocument() const
{
    TCoverDocument doc;
    FillDocumentRecord(doc.Record);
    doc.Settings = CoverSettings;
    doc.FilePath = FCurrentFile;
    doc.KeepProportions = chkProportions->isChecked();
    return doc;
}

TCoverPrintOptions TfrmTarvik::heldPrintOptions() const
{
    TCoverPrintOptions o = ReadCoverPrintOptions();
    o.XMargin = FPrinterXOffset;
    o.YMargin = FPrinterYOffset;
    o.Copies = FCopies;
    return o;
}

void TfrmTarvik::btnPrintClick()
{
    ciclaSuPagine();
    const TCoverDocument document = CoverDocument();
    TCoverPrintOptions held = heldPrintOptions();
    TfrmPrinting dialog(Printer(), document, held, UseInches, this);
    dialog.PrinterSetup = [this] { mnuPrinterSetupClick(); };
    dialog.Preview = [this](TPrintKind kind, const TCoverPrintOptions &options) { previewCover(kind, options); };
    dialog.PrintLabel = [this, &dialog] { PrintLabelClick(&dialog); };
    dialog.LogError = [](const QString &reason) { TTarvikApplication::LogError(reason); };
    // Whatever happens inside, the margins and copies Print took stay held.
    const auto keep = qScopeGuard([&] {
        FPrinterXOffset = held.XMargin;
        FPrinterYOffset = held.YMargin;
        FCopies = held.Copies;
    });
    dialog.exec();
}

void TfrmTarvik::mnuPrinterSetupClick()
{
    if (auto *printer = dynamic_cast<TPrinterJob *>(&Printer()))
        RunPrinterSetup(this, printer->Printer());
}

void TfrmTarvik::previewCover(int kind, const TCoverPrintOptions &options)
{
    if (auto *printer = dynamic_cast<TPrinterJob *>(&Printer()))
        ShowCoverPreview(this, printer->Printer(), CoverDocument(), options, TPrintKind(kind));
}

void TfrmTarvik::mnuPrintPreviewClick()
{
    ciclaSuPagine();
    // All covers, then the label sheet as the command line prints it.
    if (auto *printer = dynamic_cast<TPrinterJob *>(&Printer())) {
        TLabelPrintOptions labels;
        labels.Positions = DefaultLabelPositions(CoverSettings.LabelsPerPage, ReadPrintedLabels());
        labels.BleedMm = ReadPrintBleed();
        ShowCoverPreview(this, printer->Printer(), CoverDocument(), heldPrintOptions(), pkAll, labels);
    }
}

QString TfrmTarvik::AskExportFileName()
{
    const QString base = FCurrentFile.isEmpty() ? QStringLiteral("cover") : QFileInfo(FCurrentFile).completeBaseName();
    // The name starts without an extension: the type chosen in the filter
    // list gives it one, and a name typed with ".pdf", ".svg" or ".png"
    // keeps its own.
    const QString start = TVKRegistry::ReadPreference(TVKRegistry::prFileSaveDir) + base;
    QFileDialog dialog(this, QString(), start);
    dialog.setNameFilters(ExportFileFilters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ExportSuffix(TExportFormat::Pdf));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(ExportSuffix(ExportFormatOfFilter(filter)));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return WithExportSuffix(dialog.selectedFiles().first(), ExportFormatOfFilter(dialog.selectedNameFilter()));
}

void TfrmTarvik::mnuExportPdfClick()
{
    const QString path = ExportFileChooser ? ExportFileChooser() : AskExportFileName();
    if (path.isEmpty())
        return;
    ciclaSuPagine();
    TExportTarget target;
    target.FileName = path;
    target.Format = ExportFormatOf(path).value_or(TExportFormat::Pdf);
    // The sheets are those of the printer's paper.
    if (auto *printer = dynamic_cast<TPrinterJob *>(&Printer()))
        target.Paper = printer->Printer().pageLayout().pageSize();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TPrintOutcome outcome = ExportCover(CoverDocument(), heldPrintOptions(), pkAll, target);
    QApplication::restoreOverrideCursor();
    if (outcome.Status == TPrintOutcome::Failed) {
        TTarvikApplication::LogError(outcome.Reason);
        MessageBoxes::ShowError(this, outcome.Reason);
    }
}
