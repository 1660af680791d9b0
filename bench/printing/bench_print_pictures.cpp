// Pictures on paper: ten 6000 x 4000 JPEG photos placed on the three covers,
// exported to PDF, against decoding the same photos one after another at the
// sizes the paper needs; and a label sheet of one photo at one position
// against three (processor time of this process).
// Run: build/bench/printing/bench_print_pictures [FOLDER]   (FOLDER keeps the photos)

#include "CDDataTypes.h"
#include "PdfExport.h"
#include "PrintPictures.h"
#include "BenchPhotos.h"
#include "TestSupport.h"
#include "uPrintRoundLabel.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

using BenchPhotos::Median;


double CpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Median wall time and processor time of runs of `work`, in milliseconds.
std::pair<double, double> Measure(int runs, const std::function<void()> &work)
{
    QList<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c = CpuMs();
        t.start();
        work();
        wall << t.nsecsElapsed() / 1e6;
        cpu << CpuMs() - c;
    }
    return {Median(wall), Median(cpu)};
}

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<QTemporaryDir> home(TarvikTest::isolateUserFolders());
    QGuiApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Renvald"));
    app.setApplicationName(QStringLiteral("Tarvik"));
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();

    // Ten photos in a grid of 2.2 x 1.5 in places: four on the front, four
    // inside, two on the back.
    TCoverDocument doc;
    doc.Settings = TCoverSettings::Defaults();
    ClearDocumentRecord(doc.Record);
    doc.Record.Colors = DefaultDocumentColors();
    const float w = 2.2f, h = 1.5f;
    QStringList photos;
    for (int i = 0; i < 10; ++i) {
        const QString path = folder + QStringLiteral("/photo-%1.jpg").arg(i);
        if (!QFileInfo::exists(path))
            BenchPhotos::MakePhoto(path, QColor((i * 40) & 255, 0, 0), quint32(i));
        photos << path;
        TImageElementRecord &r = doc.Record.Images[size_t(i)];
        r.ImageFileName = path;
        r.ImageType = itJpg;
        r.SurfaceIndex = i < 4 ? TSurfaceCode::Front : i < 8 ? TSurfaceCode::Inside : TSurfaceCode::Back;
        r.XPosInches = 0.1f + (i % 2) * (w + 0.1f);
        r.YPosInches = 0.1f + ((i % 4) / 2) * (h + 0.1f);
        r.WidthInches = w;
        r.HeightInches = h;
        r.Order = i;
    }
    const int dpi = 300;
    const QSize need(qRound(w * dpi), qRound(h * dpi));

    const auto [decodeWall, decodeCpu] = Measure(3, [&] {
        for (const QString &p : photos)
            if (ReadPrintPicture(p, need).isNull())
                qFatal("cannot read %s", qPrintable(p));
    });
    const QString pdf = folder + QStringLiteral("/ten-photos.pdf");
    const auto [exportWall, exportCpu] = Measure(3, [&] {
        if (ExportCoverPdf(doc, TCoverPrintOptions(), pkAll, QPageSize(QPageSize::A4), pdf).Status
            != TPrintOutcome::Printed)
            qFatal("the export failed");
    });
    std::printf("ten 6000 x 4000 JPEGs at %d x %d device pixels (300 ppi), medians of 3\n", need.width(),
                need.height());
    std::printf("  decoded one after another: %7.0f ms\n", decodeWall);
    std::printf("  the whole export to PDF:   %7.0f ms (%.2f of the decoding)\n", exportWall, exportWall / decodeWall);

    // A label sheet of one photo fitted to the label: one position, then three.
    TCoverDocument label;
    label.Settings = TCoverSettings::Defaults();
    ClearDocumentRecord(label.Record);
    label.Record.Colors = DefaultDocumentColors();
    TImageElementRecord &r = label.Record.Images[0];
    r.ImageFileName = photos[0];
    r.ImageType = itJpg;
    r.SurfaceIndex = TSurfaceCode::RoundLabel;
    r.FitStyle = fsRoundLabel;
    r.WidthInches = r.HeightInches = label.Settings.OuterDiameter;
    TLabelPrintOptions one, three;
    one.Positions = {true, false, false};
    three.Positions = {true, true, true};
    const QString sheet = folder + QStringLiteral("/labels.pdf");
    qint64 oneSize = 0, threeSize = 0;
    const auto [oneWall, oneCpu] = Measure(5, [&] {
        ExportLabelPdf(label, one, QPageSize(QPageSize::A4), sheet);
        oneSize = QFileInfo(sheet).size();
    });
    const auto [threeWall, threeCpu] = Measure(5, [&] {
        ExportLabelPdf(label, three, QPageSize(QPageSize::A4), sheet);
        threeSize = QFileInfo(sheet).size();
    });
    std::printf("label sheet of one photo, medians of 5\n");
    std::printf("  one label:    %6.0f ms, processor %6.0f ms, PDF %.2f MB\n", oneWall, oneCpu, oneSize / 1048576.0);
    std::printf("  three labels: %6.0f ms, processor %6.0f ms, PDF %.2f MB (%.2f of one label's processor time)\n",
                threeWall, threeCpu, threeSize / 1048576.0, threeCpu / oneCpu);
    return 0;
}
