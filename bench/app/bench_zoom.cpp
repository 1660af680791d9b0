// A full cover — 101 texts and 51 pictures over the four surfaces — then
// twenty zoom steps in and twenty out; prints the time per step.
// Run: build/bench/app/bench_zoom

#include "StartupLayout.h"
#include "TTarvikApplication.h"
#include "BenchApp.h"
#include "TTextBox.h"
#include "TfrmTarvik.h"
#include "VelMeasureRoutines.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>

// The time of a step covers the zoom action's handler, a forced repaint of the visible surface and
// the events it queues, so it measures what a user waits for after one click.
int main(int argc, char *argv[])
{
    TBenchApp bench(argc, argv);

    QTemporaryDir pictures;
    // Every pixel takes its colour from its own x, y and x * y, so neighbouring pixels differ and
    // the saved JPEG has detail to decode and scale on every surface it is drawn on.
    QImage photo(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    const QString file = pictures.filePath(QStringLiteral("photo.jpg"));
    photo.save(file, "JPG", 90);

    TfrmTarvik w;
    w.show();
    // Nothing is added until the window's first activation is over; the loop keeps handling events
    // until FFirstActivation turns false.
    while (w.FFirstActivation)
        QCoreApplication::processEvents();

    const TSurfaceCode surfaces[] = {TSurfaceCode::Front, TSurfaceCode::Inside, TSurfaceCode::Back,
                                     TSurfaceCode::RoundLabel};
    // surfaces[i % 4] deals the pictures out in turn, front, inside, back, round label, then front
    // again, so i = 5 lands on the inside; every image slot is filled.
    for (int i = 0; i < ImageSlotCount; ++i) {
        w.ShowSurface(surfaces[i % 4]);
        w.InsertImageFile(file);
    }
    // Each text follows the same steps: choose its surface, click the front cover panel, then type
    // the title; the click at 163 comes once more after the last text.
    for (int i = 0; i < TextSlotCount; ++i) {
        w.ShowSurface(surfaces[i % 4]);
        w.pnlFrontCoverClick();
        w.txtText->setText(QStringLiteral("Track %1 - a title of a song").arg(i + 1));
    }
    w.pnlFrontCoverClick();
    w.ShowSurface(TSurfaceCode::Front);
    QCoreApplication::processEvents();

    std::vector<double> steps;
    auto step = [&](QAction *a) {
        QElapsedTimer t;
        t.start();
        a->trigger();
        w.repaint(); // the visible surface drawn at the new zoom
        QCoreApplication::processEvents();
        steps.push_back(t.nsecsElapsed() / 1e6);
    };
    // The zoom is set to 1.0 right before the steps, so the twenty steps in all start from the
    // same level, whatever the inserts left behind.
    w.FZoom = 1.0f;
    for (int i = 0; i < 20; ++i)
        step(w.findChild<QAction *>(QStringLiteral("btnZoomIn")));
    for (int i = 0; i < 20; ++i)
        step(w.findChild<QAction *>(QStringLiteral("btnZoomOut")));
    // After sorting, steps[steps.size() / 2] is the median and back() the slowest; with 40 steps
    // the median is element 20, the upper of the two middle values.
    std::sort(steps.begin(), steps.end());
    double sum = 0;
    for (double s : steps)
        sum += s;
    std::printf("zoom step with 101 texts and 51 pictures (%zu steps)\n", steps.size());
    std::printf("  median %.1f ms, mean %.1f ms, slowest %.1f ms\n", steps[steps.size() / 2], sum / steps.size(),
                steps.back());
    // The document is marked unmodified before w goes out of scope, as every tool here does after
    // editing a cover.
    w.Modified = false;
    return 0;
}
