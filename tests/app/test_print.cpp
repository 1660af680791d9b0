// Printing from the main window: the commands are there, Print goes through
// the print options dialog with the window's visible elements, and Export
// to PDF writes the file.

#include "AppTestSupport.h"
#include "ImagePrintJob.h"
#include "Printing.h"
#include "TShape.h"
#include "TVKRegistry.h"
#include "TSurfacePanel.h"
#include "TVelWinSpinEdit.h"
#include "TfrmPrintLabel.h"
#include "TfrmPrinting.h"
#include "TfrmSetRoundLabel.h"
#include "VelMeasureRoutines.h"
#include "VelRotateLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using AppTest::Action;
using AppTest::Child;

// Qt test fixture for the main window's print commands. `init` gives each test a fresh window
// whose `FPrinter` is an image print job, so the pages of every print end up as `QImage`s that the
// tests inspect afterwards. `cleanup` clears `Modified` before destroying the window.
class TestPrint : public QObject
{
    Q_OBJECT
    std::unique_ptr<TfrmTarvik> w;
    // Shared with the window, so after a print command returns, `Jobs()` here holds what the
    // window printed.
    std::shared_ptr<TImagePrintJob> printer;
    // Holds the image and export files the tests write; the directory is removed with the fixture.
    QTemporaryDir dir;

    // Builds a 24 pt Arial text record at half an inch from the left and `y` inches from the top.
    TTextElementRecord text(const QString &caption, float y)
    {
        TTextElementRecord r;
        r.Text = caption;
        r.FontName = QStringLiteral("Arial");
        r.RealFontSize = r.FontSize = 24;
        r.XPosInches = 0.5f;
        r.YPosInches = y;
        r.Angle = 360;
        r.Transparent = true;
        return r;
    }

private slots:
    // A fixed screen PPI makes the inch-to-pixel sizes compared in the round label tests the same
    // on every machine.
    void initTestCase() { VelMeasureRoutines::SetScreenPPI(96); }
    void init()
    {
        w = AppTest::makeWindow();
        // The 50 is the page resolution that later checks multiply inch positions by to find page
        // pixels.
        printer = std::make_shared<TImagePrintJob>(50);
        w->FPrinter = printer;
    }
    void cleanup()
    {
        // The window is destroyed unmodified.
        w->Modified = false;
        w.reset();
    }

    void commandsAreThere()
    {
        // Each name is also the failure message, so a failing check says which command is
        // disabled.
        for (const char *name : {"mnuPrint", "mnuPrinterSetup", "mnuPrintPreview", "mnuExportPdf"})
            QVERIFY2(Action(*w, name)->isEnabled(), name);
        // The toolbar button must run the same action as the menu item, not a copy.
        QCOMPARE(Child<QToolButton>(*w, "btnPrint")->defaultAction(), Action(*w, "mnuPrint"));
        QVERIFY(Child<QToolButton>(*w, "btnPrint")->isEnabled());
        const QList<QAction *> file = w->mnuFile->actions();
        QVERIFY(file.contains(Action(*w, "mnuPrintPreview")) && file.contains(Action(*w, "mnuExportPdf")));
        QCOMPARE(Action(*w, "mnuPrintPreview")->text(), QStringLiteral("Print Pre&view..."));
        QCOMPARE(Action(*w, "mnuExportPdf")->text(), QStringLiteral("E&xport..."));
    }

    // Inserts a red image, a shown text and a hidden text, prints through the options dialog, then
    // checks that only visible elements reached the page.
    void printPrintsTheVisibleElements()
    {
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(dir.filePath(QStringLiteral("red.png"))));
        QVERIFY(w->InsertImageFile(dir.filePath(QStringLiteral("red.png"))) >= 0);
        QVERIFY(w->InsertTextElement(text(QStringLiteral("Shown"), 0.5f)));
        TVelRotateLabel *hidden = w->InsertTextElement(text(QStringLiteral("Hidden"), 2.0f));
        QVERIFY(hidden);
        hidden->hide();

        bool clicked = false;
        // `trigger()` blocks in the modal dialog's event loop, so the click is queued with a
        // zero-delay timer that fires inside that loop.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TfrmPrinting *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnPrint")), Qt::LeftButton);
            clicked = true;
        });
        Action(*w, "mnuPrint")->trigger();
        // Proves the dialog was open and was clicked before `trigger()` returned.
        QVERIFY(clicked);

        // Only used text records count; the hidden label must not be among them.
        const TCoverDocument doc = w->CoverDocument();
        QStringList texts;
        for (const TTextElementRecord &t : doc.Record.Texts)
            if (t.isUsed())
                texts << t.Text;
        QCOMPARE(texts, QStringList{QStringLiteral("Shown")});
        QCOMPARE(printer->Jobs().size(), 1);
        // The printed job is expected to have two pages.
        QCOMPARE(printer->Jobs()[0].Pages.size(), 2);
        const QImage page = printer->Jobs()[0].Pages[0];
        int reds = 0;
        // Counts pure red pixels on the first page. More than 100 shows the red image was drawn,
        // with room for it being scaled to the page resolution.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                reds += page.pixel(x, y) == qRgb(255, 0, 0);
        QVERIFY(reds > 100);
    }

    // One command for the three formats: the file name decides.
    void exportWritesPdfSvgOrPng()
    {
        QString chosen;
        // Captured by reference, so each later assignment to `chosen` changes what the export
        // command receives, and no file dialog opens.
        w->ExportFileChooser = [&chosen] { return chosen; };
        chosen = dir.filePath(QStringLiteral("window.pdf"));
        Action(*w, "mnuExportPdf")->trigger();
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Every PDF file starts with this header.
        QVERIFY(file.read(5) == "%PDF-");

        chosen = dir.filePath(QStringLiteral("window.svg"));
        Action(*w, "mnuExportPdf")->trigger();
        // The second and third exports are expected under names with a suffix counting earlier
        // exports: `-1`, then `-2`.
        QFile svg(dir.filePath(QStringLiteral("window-1.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("<svg "));

        // The upper-case extension still has to select PNG.
        chosen = dir.filePath(QStringLiteral("window.PNG"));
        Action(*w, "mnuExportPdf")->trigger();
        QVERIFY(!QImage(dir.filePath(QStringLiteral("window-2.PNG"))).isNull());
    }

    void roundLabelDiameters()
    {
        // OK lays the label surface out again for the new diameter.
        QVERIFY(Action(*w, "mnuRoundLabel")->isEnabled());
        // Sets the outer diameter to 4 inches and confirms the dialog.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<TfrmSetRoundLabel *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<TVelWinSpinEdit *>(QStringLiteral("SpinOuter"))->setValue(4.0);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        Action(*w, "mnuRoundLabel")->trigger();
        QCOMPARE(w->CoverSettings.OuterDiameter, 4.0f);
        // The panel is resized to the new diameter at the window's current zoom, and the outer
        // circle fills it.
        QCOMPARE(w->pnlRoundLabel->width(), VelMeasureRoutines::InchesToScreenPixels(4.0f, w->FZoom));
        QCOMPARE(w->pnlRoundLabel->outerCircle()->width(), w->pnlRoundLabel->width());
    }

    void labelFromThePrintOptions()
    {
        // Print the label... in the print options dialog, then position 2
        // alone: one portrait sheet; the print options dialog stays open.
        w->CoverSettings.Colors[ciRoundLabel] = 0x0000FF;
        bool printed = false;
        QTimer::singleShot(0, this, [&] {
            auto *options = qobject_cast<TfrmPrinting *>(QApplication::activeModalWidget());
            QVERIFY(options);
            // The label dialog opens modally from inside the options dialog's click, so a second
            // timer queued here runs in that dialog's loop. `options` is captured by value because
            // it is a local of the outer lambda.
            QTimer::singleShot(0, this, [&, options] {
                auto *dialog = qobject_cast<TfrmPrintLabel *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("rbPrintLabel2")), Qt::LeftButton);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnPrint")), Qt::LeftButton);
                // True only if the options dialog is still open after the label was printed.
                printed = options->isVisible();
            });
            auto *label = options->findChild<QPushButton *>(QStringLiteral("btnPrintLabel"));
            QVERIFY(label->isEnabled());
            QTest::mouseClick(label, Qt::LeftButton);
            // Closes the options dialog so that `trigger()` returns.
            options->reject();
        });
        Action(*w, "mnuPrint")->trigger();
        QVERIFY(printed);
        QCOMPARE(printer->Jobs().size(), 1);
        // Printing a single label position gives one portrait sheet.
        QCOMPARE(printer->Jobs()[0].Orientations, QList<QPageLayout::Orientation>{QPageLayout::Portrait});
        const QImage page = printer->Jobs()[0].Pages[0];
        const TCoverSettings &s = w->CoverSettings;
        // The page column through the centre of label position 2. For example, a margin of 0.5 and
        // a diameter of 4.0 give (0.5 + 2) * 50 = 125.
        const int middle = qRound((s.LabelXMargin[1] + s.OuterDiameter / 2) * 50);
        int top = -1;
        // Scans down that column for the first red pixel; `top` stays -1 if there is none.
        for (int y = 0; y < page.height() && top < 0; ++y)
            if (page.pixel(middle, y) == qRgb(255, 0, 0))
                top = y;
        // below the disc's one-pixel rim
        QVERIFY2(qAbs(top - 1 - s.LabelYMargin[1] * 50) <= 1, qPrintable(QString::number(top)));
    }

    // A label sheet of 117 mm labels chosen in the label dialog: its size is
    // taken, kept as Set round label keeps it, and the label surface is laid
    // out again at that size.
    void labelSheetSizeReachesTheLabelSurface()
    {
        // The label dialog must list this template, since it is selected below by its brand and
        // part name.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/libglabels-3.0/templates");
        QVERIFY(QDir().mkpath(folder));
        QFile sheet(folder + QStringLiteral("/test-cd.xml"));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        // A radius of 58.5 mm gives the 117 mm outer diameter, and a hole of 20.5 mm gives the 41
        // mm inner diameter checked below.
        sheet.write(R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Testa" part="CD-117" size="A4" _description="CD labels">
    <Label-cd id="0" radius="58.5mm" hole="20.5mm">
      <Layout nx="1" ny="2" x0="46.5mm" y0="21.5mm" dx="0mm" dy="137mm"/>
    </Label-cd>
  </Template>
</Glabels-templates>
)");
        sheet.close();
        QTimer::singleShot(0, this, [&] {
            auto *options = qobject_cast<TfrmPrinting *>(QApplication::activeModalWidget());
            QVERIFY(options);
            QTimer::singleShot(0, this, [&] {
                auto *dialog = qobject_cast<TfrmPrintLabel *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto *sheets = dialog->findChild<QComboBox *>(QStringLiteral("cmbLabelSheet"));
                // The match is on the start of the entry, so it does not depend on any text that
                // follows the brand and part.
                sheets->setCurrentIndex(sheets->findText(QStringLiteral("Testa CD-117"), Qt::MatchStartsWith));
                // Taking the sheet's label size must already be on when this sheet is chosen.
                QVERIFY(dialog->findChild<QCheckBox *>(QStringLiteral("chkSheetLabelSize"))->isChecked());
                QTest::mouseClick(dialog->findChild<QCheckBox *>(QStringLiteral("rbPrintLabel1")), Qt::LeftButton);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnPrint")), Qt::LeftButton);
            });
            QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("btnPrintLabel")), Qt::LeftButton);
            options->reject();
        });
        Action(*w, "mnuPrint")->trigger();
        QCOMPARE(printer->Jobs().size(), 1);
        // In inches: 117 / 25.4 ≈ 4.606 and 41 / 25.4 ≈ 1.614.
        const float outer = float(117 / 25.4), inner = float(41 / 25.4);
        QVERIFY(qAbs(w->CoverSettings.OuterDiameter - outer) < 1e-6);
        QVERIFY(qAbs(w->CoverSettings.InnerDiameter - inner) < 1e-6);
        QCOMPARE(w->pnlRoundLabel->width(), VelMeasureRoutines::InchesToScreenPixels(w->CoverSettings.OuterDiameter, w->FZoom));
        QCOMPARE(w->pnlRoundLabel->outerCircle()->width(), w->pnlRoundLabel->width());
        // The new diameter is stored under `RoundLabel`, so it is kept beyond this window.
        QVERIFY(qAbs(TVKRegistry::ReadLabelSetting(QStringLiteral("RoundLabel")) - outer) < 1e-6);
    }
};

TARVIK_APP_TEST_MAIN(TestPrint)
#include "test_print.moc"
