// Exporting all covers to PDF for a document with a 6000 x 4000 JPEG fitted
// to the front cover, another fitted to the back cover and 20 texts: the
// time and peak memory of the program's own command line
// (tarvik --export-pdf) and of the export alone, and the PDF's size.
// Run: build/bench/printing/bench_export [FOLDER]   (FOLDER keeps the files)

#include "FitGeometry.h"
#include "DocumentFile.h"
#include "PdfExport.h"
#include "BenchPhotos.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

using BenchPhotos::Median;


} // namespace

int main(int argc, char *argv[])
{
    // The returned folder is held until main returns, so the redirected user folders stay in place
    // for the whole run.
    std::unique_ptr<QTemporaryDir> home(TarvikTest::isolateUserFolders());
    QGuiApplication app(argc, argv);
    // Qt places settings by the organisation and application names, so these make the in-process
    // export look where the program itself does.
    app.setOrganizationName(QStringLiteral("Renvald"));
    app.setApplicationName(QStringLiteral("Tarvik"));

    QTemporaryDir temp;
    // With FOLDER given, the files stay after the run and photos already there are used again,
    // since 824 and 826 only make missing ones; otherwise everything goes with the temporary
    // folder.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const QString front = folder + QStringLiteral("/front-6000x4000.jpg");
    const QString back = folder + QStringLiteral("/back-6000x4000.jpg");
    if (!QFileInfo::exists(front))
        BenchPhotos::MakePhoto(front, QColor(0, 0, 0), 1);
    if (!QFileInfo::exists(back))
        BenchPhotos::MakePhoto(back, QColor(90, 20, 160), 2);

    const TCoverSettings settings = TCoverSettings::Defaults();
    TDocumentRecord record;
    // The record is cleared first, then given the default colours, so every field not set below
    // has its cleared value.
    ClearDocumentRecord(record);
    record.Colors = DefaultDocumentColors();
    record.Images[0].ImageFileName = front;
    record.Images[0].ImageType = itJpg;
    // The first photo is fitted to the front and the second to the whole back, both at zoom 1.0.
    ApplyFitToRecord(record.Images[0], fsFront, settings, 1.0f);
    record.Images[1].ImageFileName = back;
    record.Images[1].ImageType = itJpg;
    ApplyFitToRecord(record.Images[1], fsAllBack, settings, 1.0f);
    const TSurfaceCode surfaces[] = {TSurfaceCode::Front, TSurfaceCode::Inside, TSurfaceCode::Back};
    // The twenty texts vary by index: font size 10 + i % 8 runs 10 to 17, Y runs 0.2 to 4.0 in
    // steps of 0.2, i = 6 and 13 stand at 90 degrees, the seven with i % 3 == 0 are opaque, and
    // surfaces cycle front, inside, back, giving 7, 7 and 6.
    for (int i = 0; i < 20; ++i) {
        TTextElementRecord &t = record.Texts[size_t(i)];
        t.Text = QStringLiteral("%1. A track title of some length").arg(i + 1);
        t.FontName = QStringLiteral("Arial");
        t.RealFontSize = t.FontSize = 10 + i % 8;
        t.XPosInches = 0.3f;
        t.YPosInches = 0.2f + 0.2f * (i % 20);
        t.Angle = i % 7 == 6 ? 90 : 360;
        t.Transparent = i % 3 != 0;
        t.BackColor = clWhite;
        t.SurfaceIndex = surfaces[i % 3];
    }
    const QString document = folder + QStringLiteral("/two-photos.tvk");
    if (!WriteDocumentFile(document, record).Ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(document));
        return 1;
    }

    const QString pdf = folder + QStringLiteral("/two-photos.pdf");
    QList<double> program, alone;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        QProcess tarvik;
        // Each run's time covers starting the program, reading the document and writing an A4 PDF
        // of all covers.
        tarvik.start(QStringLiteral(TARVIK_BINARY), {QStringLiteral("--export-pdf"), pdf, QStringLiteral("--paper"),
                                                     QStringLiteral("a4"), document});
        // A run that takes over 120 seconds or exits with a code other than 0 prints the child's
        // error output and ends the benchmark with 1.
        if (!tarvik.waitForFinished(120000) || tarvik.exitCode() != 0) {
            std::fprintf(stderr, "the export failed: %s\n", tarvik.readAllStandardError().constData());
            return 1;
        }
        program << t.nsecsElapsed() / 1e6;
    }
    rusage children{};
    // For waited-for children, ru_maxrss is the peak of the largest one; Linux gives it in
    // kilobytes, hence the division by 1024 for megabytes.
    getrusage(RUSAGE_CHILDREN, &children);

    TCoverDocument doc;
    QString error;
    // The document is read once, outside the timing, so the in-process runs time only the export.
    ReadCoverDocument(document, doc, &error);
    const QString pdf2 = folder + QStringLiteral("/two-photos-in-process.pdf");
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        // The in-process PDF has its own name, so the command line's PDF remains for the size
        // printed at 890.
        ExportCoverPdf(doc, TCoverPrintOptions(), pkAll, QPageSize(QPageSize::A4), pdf2);
        alone << t.nsecsElapsed() / 1e6;
    }

    std::printf("export all covers to PDF: two 6000 x 4000 JPEGs fitted to front and back, 20 texts\n");
    std::printf("  tarvik --export-pdf: %.0f ms (median of 3, program start included); peak memory %.0f MB\n",
                Median(program), children.ru_maxrss / 1024.0);
    std::printf("  the export alone:    %.0f ms (median of 3)\n", Median(alone));
    // The size reported is that of the command line's PDF, in units of 1,048,576 bytes.
    std::printf("  PDF size: %.2f MB (%s)\n", QFileInfo(pdf).size() / 1048576.0, qPrintable(pdf));
    return 0;
}
