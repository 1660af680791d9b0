// Fits one picture to every surface and saves a picture of the window after
// each fit: a look at the fits as a user sees them.
// Run: build/bench/app/shots_fit PICTURE OUTPUT-FOLDER [readme]

#include "StartupLayout.h"
#include "TTarvikApplication.h"
#include "BenchApp.h"
#include "TTextBox.h"
#include "TfrmTarvik.h"
#include "VelCDImageElement.h"

#include <QComboBox>
#include <QLineEdit>
#include "CDDataTypes.h"
#include "TVelPickColor.h"
#include "TVelWinSpinEdit.h"
#include <QTabWidget>

int main(int argc, char *argv[])
{
    TBenchApp bench(argc, argv);
    // PICTURE and OUTPUT-FOLDER are both needed; with fewer arguments nothing is made and the exit
    // code is 2.
    if (argc < 3)
        return 2;
    const QString picture = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    TfrmTarvik w;
    w.show();
    while (w.FFirstActivation)
        QCoreApplication::processEvents();
    // The third argument chooses the work: "readme" makes one cover and
    // OUTPUT-FOLDER/screenshot.png, "save" makes a four-surface cover and a .tvk, and anything
    // else, or none, runs the series of fits below.
    if (argc > 3 && qstrcmp(argv[3], "readme") == 0) {
        // A cover as a user makes one: a photo on the front, a title and an
        // artist on it.
        const int photo = w.InsertImageFile(picture);
        // A left press on the inserted picture's slot comes before the fit box is set, the same
        // order the series of fits keeps at 440.
        w.VelRotateLabelMouseDown(w.ImageSlots[photo], Qt::LeftButton, Qt::NoModifier);
        // Index 1 is the "front" fit, by the index-to-name table at 438.
        w.cmbFitTo->setCurrentIndex(1);
        w.cmbFitToClick();
        // Each text is made between two front cover panel clicks: style, white colour, position,
        // then the words. Both texts sit at X 0.4, and the artist at Y 1.3 lies 0.9 below the
        // title at 0.4.
        w.pnlFrontCoverClick();
        w.LoadStyleValue(0);
        w.shColor->setColorSilently(0xFFFFFF);
        w.SpinX->setValue(0.4);
        w.SpinY->setValue(0.4);
        w.txtText->setText(QStringLiteral("Summer Nights"));
        w.pnlFrontCoverClick();
        w.LoadStyleValue(1);
        w.shColor->setColorSilently(0xFFFFFF);
        w.SpinX->setValue(0.4);
        w.SpinY->setValue(1.3);
        w.txtText->setText(QStringLiteral("The Lighthouse Band"));
        QCoreApplication::processEvents();
        // Events are handled first so the last text is drawn before the window is grabbed.
        w.grab().save(out + QStringLiteral("/screenshot.png"));
        w.Modified = false;
        return 0;
    }
    if (argc > 3 && qstrcmp(argv[3], "save") == 0) {
        // A cover with texts and pictures on all four surfaces, saved to
        // OUTPUT-FOLDER/cover.tvk, with a picture of every surface.
        const TSurfaceCode surfaces[] = {TSurfaceCode::Front, TSurfaceCode::Inside, TSurfaceCode::Back,
                                         TSurfaceCode::RoundLabel};
        const char *tabNames[] = {"front", "inside", "back", "label"};
        // On each surface in turn: SpinX and SpinY are set before the picture goes in, X being
        // 0.3, 0.5, 0.7 and 0.9 for n = 0 to 3; then a text at X 1.2, Y 0.3, in style 2 on the
        // back (n = 2) and style 0 elsewhere.
        for (int n = 0; n < 4; ++n) {
            w.ShowSurface(surfaces[n]);
            w.SpinX->setValue(0.3 + 0.2 * n);
            w.SpinY->setValue(1.2);
            w.InsertImageFile(picture);
            w.pnlFrontCoverClick();
            w.LoadStyleValue(n == 2 ? 2 : 0);
            w.SpinX->setValue(1.2);
            w.SpinY->setValue(0.3);
            // For n = 2 this reads "Surface 3 — back".
            w.txtText->setText(QStringLiteral("Surface %1 — %2").arg(n + 1).arg(QLatin1String(tabNames[n])));
            w.pnlFrontCoverClick();
        }
        // The back and line colours are changed and applied before the save, so the file and the
        // pictures after it carry them.
        w.CoverSettings.Colors[ciBack] = 0xE0F0FF;
        w.CoverSettings.Colors[ciLines] = 0x0000C0;
        w.ApplyColors();
        // The save asks this chooser for its file name, which always answers
        // OUTPUT-FOLDER/cover.tvk.
        w.SaveFileChooser = [&] { return out + QStringLiteral("/cover.tvk"); };
        w.SaveDocument(true);
        // The pictures are taken after the save, one per surface, named from tabNames, e.g.
        // saved-label.png.
        for (int n = 0; n < 4; ++n) {
            w.ShowSurface(surfaces[n]);
            QCoreApplication::processEvents();
            w.grab().save(out + QStringLiteral("/saved-%1.png").arg(QLatin1String(tabNames[n])));
        }
        return 0;
    }
    // The picture is inserted once; each fit below acts on the same slot. The order 1 to 6 then 0
    // ends on "none", and names[fit] names each file, e.g. fit 5 gives fit-allback.png.
    const int slot = w.InsertImageFile(picture);
    auto shot = [&](const QString &name) {
        QCoreApplication::processEvents();
        w.grab().save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
    };
    const char *names[] = {"none", "front", "inside", "front-inside", "back", "allback", "label"};
    for (int fit : {1, 2, 3, 4, 5, 6, 0}) {
        w.VelRotateLabelMouseDown(w.ImageSlots[slot], Qt::LeftButton, Qt::NoModifier);
        w.cmbFitTo->setCurrentIndex(fit);
        w.cmbFitToClick();
        shot(QStringLiteral("fit-%1").arg(QLatin1String(names[fit])));
        // For fit 3 the inside tab and then the front tab are shot as well, after
        // fit-front-inside.png.
        if (fit == 3) {
            w.pagCover->setCurrentWidget(w.TabInsideCover);
            shot(QStringLiteral("fit-front-inside-inside"));
            w.pagCover->setCurrentWidget(w.TabFrontCover);
            shot(QStringLiteral("fit-front-inside-front-again"));
        }
    }
    w.Modified = false;
    return 0;
}
