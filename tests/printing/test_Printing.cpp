// Cover printing on page images at a printer's resolution, where pixels
// can be counted, and once through a PDF file: true size and placement,
// jobs and orientations, the layout of the six kinds, pictures and texts,
// lines and guides, abort and errors.

#include "ImagePrintJob.h"
#include "PdfExport.h"
#include "PrintPictures.h"
#include "PrintTestSupport.h"
#include "Printing.h"
#include "TarvikError.h"
#include "TestSupport.h"
#include "VelMeasureRoutines.h"
#include "VelPrinterUtils.h"
#include "uPrintRoundLabel.h"

#include <QFontMetrics>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace PrintTest;
using VelMeasureRoutines::RoundEven;

namespace {

// Device pixels of an inch value at a resolution, as printing maps them.
int Px(double inches, int dpi)
{
    // The product is formed in float before rounding, so an inch value lands on the same whole
    // pixel each time; for example 0.5 in at 300 dpi gives 150 and 1.3 in gives 390.
    return RoundEven(float(dpi) * float(inches));
}

// By default the options give margins of 0.5 and 0.6 in, a landscape layout, separation lines and
// no cutting guides. Any field not set here, such as Copies, keeps its TCoverPrintOptions default.
TCoverPrintOptions Options(float x = 0.5f, float y = 0.6f, bool portrait = false, bool lines = true,
                           bool guides = false)
{
    TCoverPrintOptions o;
    o.XMargin = x;
    o.YMargin = y;
    o.Portrait = portrait;
    o.SeparationLines = lines;
    o.CuttingGuides = guides;
    return o;
}

// Each recorded job becomes one letter per page, L for landscape and P for portrait, and the jobs
// are joined by '|'. So "L|P" means two jobs of one page each, and "LL" means one job of two
// landscape pages.
QString Orientations(const TImagePrintJob &job)
{
    QStringList jobs;
    for (const TImagePrintJob::TJob &j : job.Jobs()) {
        QString pages;
        for (QPageLayout::Orientation o : j.Orientations)
            pages += o == QPageLayout::Landscape ? QLatin1Char('L') : QLatin1Char('P');
        jobs << pages;
    }
    return jobs.join(QLatin1Char('|'));
}

// A printer that fails at a chosen operation.
class TFailingJob : public TImagePrintJob
{
public:
    // When this is set, SetCopies throws the printer-copies error before the base class stores the
    // count. BeginJob below throws "paper jam" whatever this flag holds, so no job of this printer
    // ever starts.
    bool FailCopies = false;
    using TImagePrintJob::TImagePrintJob;
    void SetCopies(int copies) override
    {
        if (FailCopies)
            throw ETarvikError(VelPrinterUtils::PrinterCopiesError);
        TImagePrintJob::SetCopies(copies);
    }
    void BeginJob(const QString &) override { throw ETarvikError(QStringLiteral("paper jam")); }
};

// A printer that keeps a page's drawing steps and paints them only when the
// page ends, as the desktop printer and the preview do: what the steps draw
// must not depend on the state the printing code is in by then.
class TDeferredJob : public TImagePrintJob
{
public:
    using TImagePrintJob::TImagePrintJob;
    // The kept steps are replayed before the base class moves on, so they paint onto the page they
    // were recorded for and not onto the next one.
    void NewPage() override
    {
        replay();
        TImagePrintJob::NewPage();
    }
    // The last page is flushed the same way before the base class closes the job. Without this,
    // the final page's steps would never be drawn.
    void EndJob() override
    {
        replay();
        TImagePrintJob::EndJob();
    }

protected:
    // The step is only stored here. Nothing reaches the page image until replay runs at the page's
    // end.
    void DoDraw(const TDrawStep &step) override { FKept.push_back(step); }

private:
    // Draws every kept step in the order it was recorded, through the base class's immediate
    // drawing. It then empties the list, so no step is drawn twice on a later page.
    void replay()
    {
        for (const TDrawStep &step : FKept)
            TImagePrintJob::DoDraw(step);
        FKept.clear();
    }
    std::vector<TDrawStep> FKept;
};

} // namespace

// A QTest object: each private slot is one test, and a slot named with _data feeds rows to the
// slot of the same name without it. The temporary folder and the three pictures are made once in
// initTestCase and shared by all the tests.
class TestPrinting : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The red and blue pictures are 64x64 pixels of one colour. halvesPicture is 400x200, and
    // frontInsideHalves reads it as red on its left half and blue on its right.
    QString redPicture, bluePicture, halvesPicture;

private slots:
    void initTestCase()
    {
        // Every picture and PDF below is written into this folder, so the tests cannot run if it
        // was not created.
        QVERIFY(dir.isValid());
        redPicture = WritePicture(dir.filePath(QStringLiteral("red.png")), QSize(64, 64), Qt::red, Qt::red);
        bluePicture = WritePicture(dir.filePath(QStringLiteral("blue.png")), QSize(64, 64), Qt::blue, Qt::blue);
        halvesPicture =
            WritePicture(dir.filePath(QStringLiteral("halves.png")), QSize(400, 200), Qt::red, Qt::blue);
    }

    // At 300 dpi one pixel is 1/300 in. The 0.5 and 0.6 in margins must therefore start at pixels
    // 150 and 180, measured from the sheet's edge and not from the printable area. The cover's
    // size is turned back into centimetres: 12.2 cm is about 1441 pixels and 12.1 cm about 1429.
    void frontCoverAtTrueSize()
    {
        // Printer with unprintable strips of 0.25 in left and 0.17 in top;
        // the cover lands at the margins from the sheet's physical edges.
        TImagePrintJob job(300, QSizeF(8.27, 11.69), QMarginsF(0.25, 0.17, 0.25, 0.5));
        TCoverDocument doc = EmptyDocument();
        doc.Settings.Colors[ciFront] = Red;
        TCoverPrinter printer(job, doc, Options(0.5f, 0.6f, true));
        // With portrait set, a front cover alone comes out as one job holding a single portrait
        // page.
        QCOMPARE(printer.PrintCover(pkFront).Status, TPrintOutcome::Printed);
        QCOMPARE(Orientations(job), QStringLiteral("P"));

        const QRect cover = Bounds(job.Jobs()[0].Pages[0], IsMarked);
        QCOMPARE(cover.left(), 150); // 0.5 in
        QCOMPARE(cover.top(), 180);  // 0.6 in
        QVERIFY(qAbs(cover.width() / 300.0 * 2.54 - 12.2) < 0.005);
        QVERIFY(qAbs(cover.height() / 300.0 * 2.54 - 12.1) < 0.005);
    }

    void jobsAndOrientations_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QString>("jobs"); // pages per job, jobs split by '|'
        // Front and inside cover side by side always take a landscape sheet, as the next row shows
        // with portrait asked for.
        QTest::newRow("front-inside") << int(pkFrontInside) << false << "L";
        QTest::newRow("front-inside stays landscape") << int(pkFrontInside) << true << "L";
        QTest::newRow("front") << int(pkFront) << false << "L";
        QTest::newRow("front portrait") << int(pkFront) << true << "P";
        QTest::newRow("inside portrait") << int(pkInside) << true << "P";
        QTest::newRow("back") << int(pkBack) << false << "L";
        QTest::newRow("back portrait") << int(pkBack) << true << "P";
        // All covers in landscape share one job of two landscape pages. In portrait they split
        // into a landscape job followed by a portrait job.
        QTest::newRow("all") << int(pkAll) << false << "LL";
        QTest::newRow("all portrait: two jobs") << int(pkAll) << true << "L|P";
        QTest::newRow("front and back") << int(pkFrontAndBack) << false << "LL";
        // In portrait, the front and the back are stacked on one sheet, which frontAndBackGaps
        // measures.
        QTest::newRow("front and back portrait: one sheet") << int(pkFrontAndBack) << true << "P";
    }

    void jobsAndOrientations()
    {
        QFETCH(int, kind);
        QFETCH(bool, portrait);
        QFETCH(QString, jobs);
        // A resolution of 20 dpi is enough here: only the jobs' orientations, titles and copy
        // counts are checked, not their pixels.
        TImagePrintJob job(20);
        TCoverDocument doc = EmptyDocument();
        // The job title must be the file name alone, including its space, without the folder path.
        doc.FilePath = QStringLiteral("/home/me/covers/best of.tvk");
        TCoverPrintOptions options = Options(0.5f, 0.6f, portrait);
        options.Copies = 3;
        TCoverPrinter printer(job, doc, options);
        QCOMPARE(printer.PrintCover(TPrintKind(kind)).Status, TPrintOutcome::Printed);
        QCOMPARE(Orientations(job), jobs);
        // This loop checks every job, so with pkAll in portrait both jobs must end and both carry
        // the title and the three copies.
        for (const TImagePrintJob::TJob &j : job.Jobs()) {
            QVERIFY(j.Ended);
            QCOMPARE(j.Title, QStringLiteral("best of.tvk"));
            QCOMPARE(j.Copies, 3);
        }
        // GetPrinterMargins left the printer upright; the job chose its own.
        TCoverDocument unsaved = EmptyDocument();
        TImagePrintJob other(20);
        TCoverPrinter(other, unsaved, options).PrintCover(pkFront);
        // A document without a FilePath gets this fixed title instead of a file name.
        QCOMPARE(other.Jobs()[0].Title, QStringLiteral("Tarvik file"));
    }

    void frontAndBackGaps_data()
    {
        QTest::addColumn<bool>("guides");
        QTest::addColumn<double>("gap"); // inches between the front's bottom and the back's top
        // OY = 0.6 - 0.17 printer margin (+ 0.3 with guides)
        QTest::newRow("guides: 0.7 in") << true << 0.7;
        // Without guides, the gap is half of OY: (0.6 − 0.17) / 2 = 0.215 in, about 64.5 pixels at
        // 300 dpi.
        QTest::newRow("no guides: half of OY") << false << (0.6 - 0.17) / 2;
    }

    void frontAndBackGaps()
    {
        QFETCH(bool, guides);
        QFETCH(double, gap);
        TImagePrintJob job(300, QSizeF(8.27, 11.69), QMarginsF(0.25, 0.17, 0.25, 0.5));
        TCoverDocument doc = EmptyDocument();
        doc.Settings.Colors[ciFront] = Red;
        // The back and both spines are blue, so the whole back box differs from the red front and
        // the second run below can be told by its colour.
        for (int c : {ciBack, ciLeftSpine, ciRightSpine})
            doc.Settings.Colors[c] = Blue;
        TCoverPrinter printer(job, doc, Options(0.5f, 0.6f, true, true, guides));
        QCOMPARE(printer.PrintCover(pkFrontAndBack).Status, TPrintOutcome::Printed);
        QCOMPARE(Orientations(job), QStringLiteral("P"));

        // Down the middle of the front cover, clear of the corner guides:
        // the front's box, white, then the back's box.
        const QImage page = job.Jobs()[0].Pages[0];
        // The column scanned is the centre of the red front, so it crosses the front and then the
        // back below it.
        const QRect front = Bounds(page, IsRed);
        const int x = front.center().x();
        QList<int> runStarts, runEnds;
        // This loop walks down one pixel column and records where each run of marked pixels starts
        // and where it stops. An end is the first unmarked row after a run, and a run that reaches
        // the page's bottom gets no end.
        for (int y = 0, inRun = false; y < page.height(); ++y) {
            const bool marked = IsMarked(page.pixel(x, y));
            if (marked && !inRun)
                runStarts << y;
            if (!marked && inRun)
                runEnds << y;
            inRun = marked;
        }
        // Exactly two runs means the front and the back, with nothing else marked in that column
        // between or around them.
        QCOMPARE(runStarts.size(), 2);
        // Two pixels into the second run, past any outline, the pixel must be the back's blue
        // fill.
        QVERIFY(IsBlue(page.pixel(x, runStarts[1] + 2)));
        // The gap is the back's first row minus the first white row after the front, converted to
        // inches. It is allowed to be off by one device pixel.
        const double measured = (runStarts[1] - runEnds[0]) / 300.0;
        QVERIFY2(qAbs(measured - gap) <= 1.0 / 300, qPrintable(QString::number(measured)));
        // Both covers start at the same horizontal margin.
        QCOMPARE(Bounds(page, IsBlue).left(), front.left());
    }

    void frontInsideHalves_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("red");  // the left half of the picture shows
        QTest::addColumn<bool>("blue"); // the right half shows
        QTest::newRow("front-inside: the whole picture") << int(pkFrontInside) << true << true;
        QTest::newRow("front: right half") << int(pkFront) << false << true;
        QTest::newRow("inside: left half") << int(pkInside) << true << false;
        QTest::newRow("back: none") << int(pkBack) << false << false;
    }

    void frontInsideHalves()
    {
        QFETCH(int, kind);
        QFETCH(bool, red);
        QFETCH(bool, blue);
        TImagePrintJob job(100);
        TCoverDocument doc = EmptyDocument();
        // The geometry of the record does not matter: the picture spans both
        // covers.
        doc.Record.Images[4] = Image(halvesPicture, TSurfaceCode::Front, 0, 0, 1, 1, fsFrontInside, -3);
        TCoverPrinter printer(job, doc, Options());
        QCOMPARE(printer.PrintCover(TPrintKind(kind)).Status, TPrintOutcome::Printed);
        const QImage page = job.Jobs()[0].Pages[0];
        const QRect marked = Bounds(page, IsMarked);
        // The area is the bounding box of everything marked, so a half that fills its cover takes
        // roughly half of it.
        const int area = marked.width() * marked.height();
        const int reds = Count(page, IsRed), blues = Count(page, IsBlue);
        // The halves fill the cover; a scaled edge may blend a line or two.
        QCOMPARE(reds > area / 3, red);
        QCOMPARE(blues > area / 3, blue);
        QVERIFY(red || reds < area / 100);
        QVERIFY(blue || blues < area / 100);
        if (red && blue) {
            // inside cover on the left, front on the right, meeting at the fold
            QVERIFY(Bounds(page, IsRed).right() < Bounds(page, IsBlue).left() + 3);
            // Blue must start InsideWidth in from the left of the marked area, within 2 pixels at
            // 100 dpi. That is the fold between the inside cover and the front.
            QVERIFY(qAbs(Bounds(page, IsBlue).left() - (marked.left() + Px(doc.Settings.InsideWidth, 100))) <= 2);
        }
    }

    // A 3:1 picture of three bands fitted to the front cover: kept in
    // proportion, the cover shows its middle band only; squeezed, all three.
    void fittedPictureKeepsItsProportions_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("kind");
        QTest::newRow("kept, front") << true << int(pkFront);
        QTest::newRow("squeezed, front") << false << int(pkFront);
        QTest::newRow("kept, label") << true << -1;
        QTest::newRow("squeezed, label") << false << -1;
    }
    void fittedPictureKeepsItsProportions()
    {
        QFETCH(bool, keep);
        QFETCH(int, kind);
        // The picture has three bands of 100 pixels each: green in columns 0–99, red in 100–199
        // and blue in 200–299.
        QImage bands(300, 100, QImage::Format_RGB32);
        bands.fill(Qt::green);
        for (int x = 100; x < 200; ++x)
            for (int y = 0; y < 100; ++y)
                bands.setPixelColor(x, y, Qt::red);
        for (int x = 200; x < 300; ++x)
            for (int y = 0; y < 100; ++y)
                bands.setPixelColor(x, y, Qt::blue);
        const QString path = dir.filePath(QStringLiteral("bands.png"));
        QVERIFY(bands.save(path));

        TImagePrintJob job(100);
        TCoverDocument doc = EmptyDocument();
        doc.KeepProportions = keep;
        // A kind of −1 in the rows selects a round label sheet instead of a cover.
        const bool label = kind < 0;
        doc.Record.Images[0] = Image(path, label ? TSurfaceCode::RoundLabel : TSurfaceCode::Front, 0, 0, 1, 1,
                                     label ? fsRoundLabel : fsFront, 0);
        if (label) {
            TLabelPrinter printer(job, doc);
            TLabelPrintOptions options;
            // Only the first label position is printed, so the page holds a single label.
            options.Positions = {true, false, false};
            QCOMPARE(printer.PrintLabels(options).Status, TPrintOutcome::Printed);
        } else {
            TCoverPrinter printer(job, doc, Options());
            QCOMPARE(printer.PrintCover(TPrintKind(kind)).Status, TPrintOutcome::Printed);
        }
        const QImage page = job.Jobs()[0].Pages[0];
        const int reds = Count(page, IsRed), greens = Count(page, IsGreen), blues = Count(page, IsBlue);
        QVERIFY(reds > 0);
        // Red is always shown. With proportions kept, none of the outer bands' colours may reach
        // the page, not even at a blended edge.
        if (keep) {
            QCOMPARE(greens, 0);
            QCOMPARE(blues, 0);
        } else {
            // When squeezed, each band takes about a third of the surface. Half of the red count
            // leaves room for scaling blends at the band edges.
            QVERIFY(greens > reds / 2);
            QVERIFY(blues > reds / 2);
        }
    }

    void frontTextShiftedByInsideWidth()
    {
        TCoverDocument doc = EmptyDocument();
        doc.Record.Texts[7] = Text(QStringLiteral("I"), TSurfaceCode::Front, 1.0f, 1.0f);
        auto inkLeft = [&](TPrintKind kind) {
            TImagePrintJob job(100);
            // Separation lines are off, but the cover's outline still prints, as the "outline
            // only" row of linesAndGuides shows. That is why the bounds are pulled in by 2 pixels
            // before looking for ink.
            TCoverPrinter(job, doc, Options(0.5f, 0.5f, false, false)).PrintCover(kind);
            const QImage page = job.Jobs()[0].Pages[0];
            // inside the cover, clear of its outline
            const QRect inner = Bounds(page, IsMarked).adjusted(2, 2, -2, -2);
            return Bounds(page, IsInk, inner).left();
        };
        // In front-inside, the front cover sits to the right of the inside cover, so the same text
        // moves right by InsideWidth. The tolerance is one pixel at 100 dpi.
        const int shift = inkLeft(pkFrontInside) - inkLeft(pkFront);
        QVERIFY2(qAbs(shift - Px(doc.Settings.InsideWidth, 100)) <= 1, qPrintable(QString::number(shift)));
    }

    // Every element prints clipped to its surface, as the screen shows it:
    // a title wider than its cover stops at the cover's edge, on the fold
    // as at the paper's margin, in a job painted at once and in one painted
    // when the page ends.
    void elementsClippedToTheirSurface_data()
    {
        QTest::addColumn<int>("kind"); // -1: a label sheet
        QTest::addColumn<int>("surface");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QPointF>("at"); // inches on the surface
        using S = TSurfaceCode;
        // Negative coordinates place the element left of its surface, so the front title starts
        // over the inside cover and must be cut off at the fold.
        QTest::newRow("front title over the fold") << int(pkFrontInside) << int(S::Front) << false << QPointF(-2.0, 1.0);
        QTest::newRow("front title off the cover") << int(pkFront) << int(S::Front) << false << QPointF(3.0, 1.0);
        QTest::newRow("inside title over the fold") << int(pkFrontInside) << int(S::Inside) << false << QPointF(3.0, 2.0);
        QTest::newRow("back title over both edges") << int(pkBack) << int(S::Back) << false << QPointF(-0.6, 0.5);
        QTest::newRow("front picture over the fold") << int(pkFrontInside) << int(S::Front) << true << QPointF(-1.0, 3.5);
        QTest::newRow("label title off the label") << -1 << int(S::RoundLabel) << false << QPointF(3.0, 2.0);
    }
    void elementsClippedToTheirSurface()
    {
        QFETCH(int, kind);
        QFETCH(int, surface);
        QFETCH(bool, picture);
        QFETCH(QPointF, at);
        TCoverDocument doc = EmptyDocument();
        // Each surface in a colour of its own; the element is red.
        for (TColorIndex c : {ciFront, ciBack, ciLeftSpine, ciRightSpine, ciRoundLabel, ciSpare})
            doc.Settings.Colors[c] = Green;
        doc.Settings.Colors[ciInside] = Blue;
        const auto code = TSurfaceCode(surface);
        if (picture) {
            doc.Record.Images[2] = Image(redPicture, code, float(at.x()), float(at.y()), 3.0f, 3.0f);
        } else {
            TTextElementRecord &t = doc.Record.Texts[3];
            // The arguments after the position give angle 0 and size 60. Twelve Ws at that size
            // make a title meant to run past its surface's edge.
            t = Text(QStringLiteral("WWWWWWWWWWWW"), code, float(at.x()), float(at.y()), 0, 60);
            t.FontColor = Red;
        }
        const TPixelTest surfaceColour = code == TSurfaceCode::Inside ? TPixelTest(IsBlue) : TPixelTest(IsGreen);

        // Each case prints twice: once drawn at once, and once through TDeferredJob, which paints
        // only at the page's end. A clip that the printing code sets and drops before then would
        // be lost in the second run.
        for (const bool deferred : {false, true}) {
            std::unique_ptr<TImagePrintJob> job = deferred ? std::make_unique<TDeferredJob>(300)
                                                           : std::make_unique<TImagePrintJob>(300);
            if (kind < 0) {
                TLabelPrinter printer(*job, doc);
                TLabelPrintOptions o;
                o.Positions = {true, false, false};
                o.Border = false;
                QCOMPARE(printer.PrintLabels(o).Status, TPrintOutcome::Printed);
            } else {
                TCoverPrinter printer(*job, doc, Options(0.5f, 0.6f, true, false));
                QCOMPARE(printer.PrintCover(TPrintKind(kind)).Status, TPrintOutcome::Printed);
            }
            const QImage page = job->Jobs()[0].Pages[0];
            // the surface's background shows where the surface lies; the
            // label's disc fills its square to the edges
            const QRect area = Bounds(page, surfaceColour);
            const QRect red = Bounds(page, IsRed);
            QVERIFY(!area.isEmpty());
            QVERIFY2(!red.isEmpty(), "the element prints where it lies on its surface");
            QVERIFY2(area.contains(red), qPrintable(QStringLiteral("%1: red %2,%3 to %4,%5 outside %6,%7 to %8,%9")
                                                        .arg(deferred ? "deferred" : "at once")
                                                        .arg(red.left()).arg(red.top()).arg(red.right()).arg(red.bottom())
                                                        .arg(area.left()).arg(area.top()).arg(area.right()).arg(area.bottom())));
            // and it reaches the edge it runs over
            const bool reachesAnEdge = red.left() <= area.left() + 1 || red.right() >= area.right() - 1
                || red.bottom() >= area.bottom() - 1;
            QVERIFY(reachesAnEdge);
        }
    }

    void emptyAndUnreadableElementsPrintNothing()
    {
        const QString garbage = dir.filePath(QStringLiteral("garbage.jpg"));
        {
            QFile f(garbage);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file holds 4000 identical bytes under a .jpg name, so it exists but cannot be
            // read as a picture.
            f.write(QByteArray(4000, '\x5a'));
        }
        const QString missing = dir.filePath(QStringLiteral("gone.png"));
        TCoverDocument doc = EmptyDocument();
        doc.Record.Images[0] = Image(missing, TSurfaceCode::Front, 0, 0, 2, 2);
        doc.Record.Images[1] = Image(garbage, TSurfaceCode::Front, 0, 0, 2, 2, fsFront, 0);
        // This slot has an empty path, yet ImageType is set to itJpg, so a picture type without a
        // file is still treated as empty.
        doc.Record.Images[2] = Image(QString(), TSurfaceCode::Front, 0, 0, 2, 2); // empty slot
        doc.Record.Images[2].ImageType = itJpg;
        // A width of 0 leaves the picture nothing to fill, even though the file can be read.
        doc.Record.Images[3] = Image(redPicture, TSurfaceCode::Front, 1, 1, 0, 2); // no width
        doc.Record.Texts[0] = Text(QString(), TSurfaceCode::Front, 1, 1);          // empty slot
        // An empty text that is opaque must still draw no background.
        doc.Record.Texts[0].Transparent = false;

        // The blank job prints the empty document. Its page is the reference the first page must
        // match pixel for pixel.
        TImagePrintJob job(100), blank(100);
        const TPrintOutcome outcome = TCoverPrinter(job, doc, Options()).PrintCover(pkFront);
        const TCoverDocument empty = EmptyDocument();
        TCoverPrinter(blank, empty, Options()).PrintCover(pkFront);
        QCOMPARE(outcome.Status, TPrintOutcome::Printed);
        QVERIFY(job.Jobs()[0].Pages[0] == blank.Jobs()[0].Pages[0]);
        // in the order they print: by Order, garbage (0) before missing (1)
        QCOMPARE(outcome.UnreadablePictures, QStringList({garbage, missing}));
    }

    void movedPictureFoundBesideDocument()
    {
        // A document read from a file may name a folder that no longer
        // holds the picture; the one beside the document prints.
        TCoverDocument doc = EmptyDocument();
        doc.FilePath = dir.filePath(QStringLiteral("cover.tvk"));
        // The stored folder does not exist here. Only the file name red.png matches the picture
        // written into dir, beside cover.tvk.
        doc.Record.Images[0] = Image(QStringLiteral("C:\\old pictures\\red.png"), TSurfaceCode::Front, 1, 1, 1, 1);
        TImagePrintJob job(50);
        QVERIFY(TCoverPrinter(job, doc, Options()).PrintCover(pkFront).UnreadablePictures.isEmpty());
        // At 50 dpi, the 1 × 1 in picture covers 2500 pixels. More than 1600 red pixels means it
        // printed, with room for scaled edges.
        QVERIFY(Count(job.Jobs()[0].Pages[0], IsRed) > 40 * 40);
    }

    void imagesPrintByOrder_data()
    {
        QTest::addColumn<int>("redOrder"); // slot 0
        QTest::addColumn<int>("blueOrder"); // slot 1
        QTest::addColumn<bool>("redOnTop");
        QTest::newRow("higher order on top") << 2 << 1 << true;
        QTest::newRow("slot order does not matter") << 1 << 2 << false;
        QTest::newRow("equal orders keep slot order") << 1 << 1 << false;
        QTest::newRow("fitted 0 under a ranked image") << 0 << 1 << false;
        // Blue's −3 comes after a ranked image, so it moves before red's 2. Red is then drawn
        // later and lies on top.
        QTest::newRow("a later negative moves before a ranked one") << 2 << -3 << true;
        // Red's −3 has nothing ranked before it, so it stays first. Blue is drawn after it and
        // covers it.
        QTest::newRow("an earlier negative never moves") << -3 << -10 << false;
    }

    void imagesPrintByOrder()
    {
        QFETCH(int, redOrder);
        QFETCH(int, blueOrder);
        QFETCH(bool, redOnTop);
        TCoverDocument doc = EmptyDocument();
        // Both pictures have the same place and size, so the centre of what shows takes the colour
        // of whichever was drawn last.
        doc.Record.Images[0] = Image(redPicture, TSurfaceCode::Front, 1, 1, 2, 2, fsNone, redOrder);
        doc.Record.Images[1] = Image(bluePicture, TSurfaceCode::Front, 1, 1, 2, 2, fsNone, blueOrder);
        TImagePrintJob job(50);
        TCoverPrinter(job, doc, Options()).PrintCover(pkFront);
        const QImage page = job.Jobs()[0].Pages[0];
        const QRect shown = Bounds(page, [](QRgb c) { return IsRed(c) || IsBlue(c); });
        const QRgb centre = page.pixel(shown.center());
        QCOMPARE(IsRed(centre), redOnTop);
        QCOMPARE(IsBlue(centre), !redOnTop);
    }

    void abortDuringFirstPage_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::newRow("one job of two pages") << false;
        QTest::newRow("two jobs") << true;
    }

    void abortDuringFirstPage()
    {
        QFETCH(bool, portrait);
        TCoverDocument doc = EmptyDocument();
        // Five front texts give the first page enough drawing steps to be stopped in the middle.
        for (int i = 0; i < 5; ++i)
            doc.Record.Texts[size_t(i)] = Text(QStringLiteral("Track %1").arg(i), TSurfaceCode::Front, 0.5f, 0.5f * i);
        // A back text puts steps on the page after the front, which must never be printed.
        doc.Record.Texts[10] = Text(QStringLiteral("Back"), TSurfaceCode::Back, 1, 1);
        TImagePrintJob job(30);
        int steps = 0;
        // The abort button is clicked while the third step of the first page
        // is about to be drawn.
        job.BetweenSteps = [&] {
            // BetweenSteps runs before each step is drawn. On its third call the job is aborted,
            // so only two steps reach the page.
            if (++steps == 3)
                job.AbortJob();
        };
        const TPrintOutcome outcome = TCoverPrinter(job, doc, Options(0.5f, 0.6f, portrait)).PrintCover(pkAll);
        QCOMPARE(outcome.Status, TPrintOutcome::Aborted);
        // An abort leaves no message for the user, unlike the failure in errorsAbortTheJob.
        QVERIFY(outcome.UserMessage.isEmpty());
        QCOMPARE(job.Jobs().size(), 1);
        // In both rows only one page of one job exists: neither the second page nor the second job
        // is started after the abort.
        QCOMPARE(job.Jobs()[0].Pages.size(), 1);
        QVERIFY(job.Jobs()[0].Aborted);
        QVERIFY(!job.Jobs()[0].Ended);
        QCOMPARE(job.StepsDrawn(), 2);
        // The next run starts afresh.
        job.BetweenSteps = {};
        QCOMPARE(TCoverPrinter(job, doc, Options()).PrintCover(pkFront).Status, TPrintOutcome::Printed);
    }

    void sortByOrder_data()
    {
        QTest::addColumn<QList<int>>("orders"); // by slot
        QTest::addColumn<QList<int>>("sorted"); // slots
        // Slots are taken in rising order of their Order values: slot 1 (1), then slot 2 (2), then
        // slot 0 (3).
        QTest::newRow("ranks") << QList<int>{3, 1, 2} << QList<int>{1, 2, 0};
        // Order 0 comes before the ranked values, so slot 2 leads, followed by slot 1 (1) and slot
        // 0 (2).
        QTest::newRow("fitted first") << QList<int>{2, 1, 0} << QList<int>{2, 1, 0};
        // Slot 1's −3 follows the ranked slot 0, so it moves ahead of it.
        QTest::newRow("negative after ranked moves down") << QList<int>{1, -3} << QList<int>{1, 0};
        // Slot 0's −3 has nothing before it and stays first. Slot 1's −10 follows only a negative
        // and also stays, and the ranked slot 2 comes last.
        QTest::newRow("negative before anything stays") << QList<int>{-3, -10, 1} << QList<int>{0, 1, 2};
    }

    void sortByOrder()
    {
        QFETCH(QList<int>, orders);
        QFETCH(QList<int>, sorted);
        // Only the Order of the first slots is set. SortByOrder rearranges the list of slot
        // numbers in place.
        TDocumentRecord record;
        QList<int> list;
        for (int i = 0; i < orders.size(); ++i) {
            record.Images[size_t(i)].Order = orders[i];
            list << i;
        }
        SortByOrder(list, record);
        QCOMPARE(list, sorted);
    }

    void rotatedTextAnchors_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<QPointF>("anchor");
        // a text 400 wide and 50 high with its box at (1000, 1000)
        QTest::newRow("0") << 0 << QPointF(1000, 1000);
        // At 90 degrees the text runs upward, so the anchor moves down by the text's width: 1000 +
        // 400 = 1400.
        QTest::newRow("90") << 90 << QPointF(1000, 1400);
        // Upside down, the anchor moves to the far corner: 1000 + 400 across and 1000 + 50 down.
        QTest::newRow("180") << 180 << QPointF(1400, 1050);
        // Running downward, the anchor moves right by the text's height: 1000 + 50.
        QTest::newRow("270") << 270 << QPointF(1050, 1000);
        QTest::newRow("360 is 0") << 360 << QPointF(1000, 1000);
        // Angles that are not a multiple of 90 return the given point unchanged.
        QTest::newRow("other angles keep the point") << 45 << QPointF(1000, 1000);
    }

    void rotatedTextAnchors()
    {
        QFETCH(int, angle);
        QFETCH(QPointF, anchor);
        QCOMPARE(VelPrinterUtils::RotatedTextAnchor(1000, 1000, 400, 50, angle), anchor);
    }

    void rotatedTextFillsItsBox_data()
    {
        QTest::addColumn<int>("angle");
        // The W is far heavier in ink than the dots after it, so the quarter of the box holding
        // the most dark pixels shows where the text starts.
        QTest::addColumn<QString>("heavyEnd"); // where the W at the text's start lands
        QTest::newRow("0") << 0 << "left";
        QTest::newRow("90 runs upward") << 90 << "bottom";
        QTest::newRow("180 upside down") << 180 << "right";
        QTest::newRow("270 runs downward") << 270 << "top";
        QTest::newRow("360") << 360 << "left";
    }

    void rotatedTextFillsItsBox()
    {
        QFETCH(int, angle);
        QFETCH(QString, heavyEnd);
        const int dpi = 300;
        TImagePrintJob job(dpi, QSizeF(4, 4));
        TCoverSettings settings = TCoverSettings::Defaults();
        TElementPrinter printer(job, settings, QString());
        TTextElementRecord text = Text(QStringLiteral("W......"), TSurfaceCode::Front, 0, 0, angle, 36);
        text.Transparent = false;
        text.BackColor = Green;
        // The element printer draws only between a BeginJob and an EndJob, which this test calls
        // itself.
        job.BeginJob(QStringLiteral("t"));
        printer.PrintText(text, 1.0, 1.0);
        job.EndJob();
        const QImage page = job.Jobs()[0].Pages[0];

        // The expected box is rebuilt with the same font routines the printer uses at 300 dpi, so
        // it matches the printed size and not a guess.
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(VelPrinterUtils::PrinterFontPixelSize(36, dpi));
        const QFontMetrics fm(VelPrinterUtils::PrinterRotatedFont(font));
        const int w = fm.horizontalAdvance(text.Text), t = fm.height();
        const bool upright = angle % 180 == 0;
        // The text is printed at 1.0, 1.0 in, which puts the box at pixel (dpi, dpi). At 90 and
        // 270 degrees the width and height trade places.
        const QRect box(dpi, dpi, upright ? w : t, upright ? t : w);
        // The opaque background is the text's box, turned with it.
        const QRect background = Bounds(page, IsMarked);
        // Green in two opposite corners shows that the opaque background fills the whole turned
        // box.
        QVERIFY(IsGreen(page.pixel(background.topLeft())) && IsGreen(page.pixel(background.bottomRight())));
        QVERIFY2(qAbs(background.left() - box.left()) <= 1 && qAbs(background.top() - box.top()) <= 1
                     && qAbs(background.width() - box.width()) <= 2 && qAbs(background.height() - box.height()) <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(background.x()).arg(background.y())
                                .arg(background.width()).arg(background.height())));
        auto dark = [](QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; };
        // All dark ink must lie within one pixel of the box.
        QVERIFY(box.adjusted(-1, -1, 1, 1).contains(Bounds(page, dark)));
        const int quarterW = box.width() / 4, quarterH = box.height() / 4;
        const QRect left(box.left(), box.top(), quarterW, box.height());
        const QRect right(box.right() - quarterW, box.top(), quarterW, box.height());
        const QRect top(box.left(), box.top(), box.width(), quarterH);
        const QRect bottom(box.left(), box.bottom() - quarterH, box.width(), quarterH);
        const QMap<QString, std::pair<QRect, QRect>> ends = {
            {QStringLiteral("left"), {left, right}}, {QStringLiteral("right"), {right, left}},
            {QStringLiteral("top"), {top, bottom}}, {QStringLiteral("bottom"), {bottom, top}},
        };
        const auto [heavy, light] = ends.value(heavyEnd);
        // The start of the text must hold more than three times the dark pixels of the opposite
        // quarter.
        QVERIFY(Count(page, dark, heavy) > 3 * Count(page, dark, light));
    }

    // A text of several lines prints as the drawing the cover view shares
    // lays it out: its box the same in inches at every resolution and
    // angle, the lines inside it, each time flush with its right edge.
    void textBlockAtAnyResolution_data()
    {
        QTest::addColumn<int>("angle");
        // 360 is used instead of 0, so a full turn must print exactly as an upright text.
        for (int angle : {360, 90, 180, 270})
            QTest::addRow("%d", angle) << angle;
    }
    void textBlockAtAnyResolution()
    {
        QFETCH(int, angle);
        TTextElementRecord text = Text(QStringLiteral("1 - Intro\t3:05\n2 - A longer title\t12:40\n3 - End\t1:00"),
                                       TSurfaceCode::Front, 0, 0, angle, 30);
        // The printed box is 3.0 in wide and 0.6 in high, as the checks below require, whatever
        // the 30 pt size would need.
        text.Block = TTextBlock{laLeft, 1.0f, 3.0f, 0.6f, true}; // 30 pt would not fit 0.6 inch
        text.Transparent = false;
        text.BackColor = Green;
        const bool upright = angle % 180 == 0;
        QList<QRectF> inkInches;
        // The same text is printed at two resolutions, 150 and 600 dpi, a factor of 4 apart.
        for (int dpi : {150, 600}) {
            TImagePrintJob job(dpi, QSizeF(5, 5));
            TCoverSettings settings = TCoverSettings::Defaults();
            TElementPrinter printer(job, settings, QString());
            job.BeginJob(QStringLiteral("t"));
            printer.PrintText(text, 1.0, 1.0);
            job.EndJob();
            const QImage page = job.Jobs()[0].Pages[0];
            const QRect box = Bounds(page, IsMarked);
            // The tolerance is two device pixels, given in inches: 0.013 in at 150 dpi and 0.0033
            // in at 600 dpi.
            const double tol = 2.0 / dpi;
            QVERIFY2(qAbs(box.left() / double(dpi) - 1) < tol && qAbs(box.top() / double(dpi) - 1) < tol,
                     qPrintable(QStringLiteral("%1,%2").arg(box.left()).arg(box.top())));
            QVERIFY(qAbs(box.width() / double(dpi) - (upright ? 3.0 : 0.6)) < tol);
            QVERIFY(qAbs(box.height() / double(dpi) - (upright ? 0.6 : 3.0)) < tol);
            const QRect ink = Bounds(page, IsInk);
            QVERIFY(box.contains(ink));
            inkInches << QRectF(ink.x() / double(dpi), ink.y() / double(dpi), ink.width() / double(dpi),
                                ink.height() / double(dpi));
            // the times end at the box's far edge (the lines' end, turned)
            const int gap = angle == 360 ? box.right() - ink.right() : angle == 180 ? ink.left() - box.left()
                          : angle == 90 ? ink.top() - box.top() : box.bottom() - ink.bottom();
            // The limit dpi / 25 is 0.04 in: 6 pixels at 150 dpi and 24 pixels at 600 dpi.
            QVERIFY2(gap <= dpi / 25, qPrintable(QString::number(gap)));
        }
        // the same drawing at both resolutions
        const QRectF a = inkInches[0], b = inkInches[1];
        QVERIFY2(qAbs(a.left() - b.left()) < 0.02 && qAbs(a.top() - b.top()) < 0.02
                     && qAbs(a.width() - b.width()) < 0.02 && qAbs(a.height() - b.height()) < 0.02,
                 qPrintable(QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8").arg(a.left()).arg(a.top()).arg(a.width())
                                .arg(a.height()).arg(b.left()).arg(b.top()).arg(b.width()).arg(b.height())));
    }

    void textKeepsItsSizeAtAnyResolution()
    {
        // 12 pt on paper is 1/6 inch of em; a capital H is about 0.72 em.
        QList<double> heights;
        for (int dpi : {300, 600, 1200}) {
            TImagePrintJob job(dpi, QSizeF(1, 1));
            TCoverSettings settings = TCoverSettings::Defaults();
            TElementPrinter printer(job, settings, QString());
            job.BeginJob(QStringLiteral("t"));
            printer.PrintText(Text(QStringLiteral("H"), TSurfaceCode::Front, 0, 0, 0, 12), 0.2, 0.2);
            job.EndJob();
            // The H's ink height is measured in inches, so the three resolutions can be compared
            // directly.
            heights << Bounds(job.Jobs()[0].Pages[0], IsInk).height() / double(dpi);
        }
        for (double h : heights) {
            QVERIFY2(qAbs(h - heights[0]) < 0.004, qPrintable(QString::number(h)));
            // 12/72 × 0.72 = 0.12 in, or 36 pixels at 300 dpi. Each height must be within 0.01 in
            // of it and within 0.004 in of the 300 dpi height.
            QVERIFY2(qAbs(h - 12.0 / 72 * 0.72) < 0.01, qPrintable(QString::number(h)));
        }
    }

    void linesAndGuides_data()
    {
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("guides");
        QTest::newRow("lines") << true << false;
        QTest::newRow("guides") << false << true;
        QTest::newRow("both") << true << true;
        QTest::newRow("outline only") << false << false;
    }

    void linesAndGuides()
    {
        QFETCH(bool, lines);
        QFETCH(bool, guides);
        const int dpi = 300;
        TImagePrintJob job(dpi, QSizeF(8.27, 11.69));
        TCoverDocument doc = EmptyDocument();
        // Margins of 1 in, portrait, back cover only. No printer margins are passed, so the
        // offsets are measured from the page edge.
        TCoverPrinter(job, doc, Options(1, 1, true, lines, guides)).PrintCover(pkBack);
        const QImage page = job.Jobs()[0].Pages[0];
        const TCoverSettings &s = doc.Settings;
        // Guides add 0.3 in to both offsets, so the box starts at 1.3 in with guides and at 1.0 in
        // without them.
        const double h = guides ? 1.3 : 1.0, v = h;
        // Returns a one-pixel-wide column from `from` to `to`, both given in inches.
        auto column = [&](double across, double from, double to) {
            // pixels of the device column from `from` up to `to`, inches
            return QRect(Px(across, dpi), Px(from, dpi), 1, Px(to, dpi) - Px(from, dpi));
        };
        // outline: the box's left column, full height
        QCOMPARE(Count(page, IsInk, column(h, v, v + s.BackHeight)), Px(v + s.BackHeight, dpi) - Px(v, dpi));
        // These are the two folds: the left spine's inner edge, and the right spine's inner edge
        // measured back from the box's right side.
        for (double fold : {h + s.LeftSpineWidth, h + s.BackWidth - s.RightSpineWidth}) {
            // The column is inset 0.05 in at both ends, so the outline's top and bottom rows are
            // not counted as a separation line.
            const QRect inside = column(fold, v + 0.05, v + s.BackHeight - 0.05);
            QCOMPARE(Count(page, IsInk, inside), lines ? inside.height() : 0);
            // fold guides go with the guides, not with the lines
            QCOMPARE(Count(page, IsInk, column(fold, v - 0.3, v - 0.1)), guides ? Px(0.2, dpi) : 0);
            // drawn upward, the line ends one pixel short of 0.1 in
            QCOMPARE(Count(page, IsInk, column(fold, v + s.BackHeight + 0.1, v + s.BackHeight + 0.3).adjusted(0, 1, 0, 1)),
                     guides ? Px(0.2, dpi) : 0);
        }
        // the corner guide above the top-left corner: 0.2 in long, 0.1 in off the box
        QCOMPARE(Count(page, IsInk, column(h, v - 0.3, v - 0.1)), guides ? Px(0.2, dpi) : 0);
        // The 0.1 in between the corner guide and the box must stay empty.
        QCOMPARE(Count(page, IsInk, column(h, v - 0.1, v)), 0);
        // and the one left of it, along the top edge
        const QRect row(Px(h - 0.3, dpi), Px(v, dpi), Px(0.2, dpi), 1);
        QCOMPARE(Count(page, IsInk, row), guides ? Px(0.2, dpi) : 0);
        // nothing else outside the box: 8 corner guides and 2 per fold
        const QRect box(Px(h, dpi), Px(v, dpi), Px(h + s.BackWidth, dpi) - Px(h, dpi),
                        Px(v + s.BackHeight, dpi) - Px(v, dpi));
        // Every guide is 0.2 in long, or 60 pixels at 300 dpi. There are 8 corner guides plus 2 at
        // each of the 2 folds, so 12 × 60 = 720 ink pixels lie outside the box.
        QCOMPARE(Count(page, IsInk) - Count(page, IsInk, box), guides ? 12 * Px(0.2, dpi) : 0);
    }

    void picturesReadAtThePapersNeed()
    {
        const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
        QImage big(2400, 1600, QImage::Format_RGB32);
        big.fill(Qt::darkGreen);
        QVERIFY(big.save(photo, "JPEG", 90));
        // the smallest size of the picture's shape covering the need
        QCOMPARE(ReadPrintPicture(photo, QSize(600, 500)).size(), QSize(750, 500));
        // never more than the picture holds
        QCOMPARE(ReadPrintPicture(photo, QSize(3000, 3000)).size(), QSize(2400, 1600));
        // 1441 × 1429 is the 12.2 × 12.1 cm front at 300 dpi. Covering the height gives 1429 × 1.5
        // = 2143.5, rounded to 2144, and 2144 also covers 1441 across.
        QCOMPARE(PrintPictureSize(QSize(6000, 4000), QSize(1441, 1429)), QSize(2144, 1429));
    }

    void errorsAbortTheJob()
    {
        TFailingJob job(20);
        const TCoverDocument empty = EmptyDocument();
        // BeginJob throws "paper jam" at the first job, and the printer reports that as a failed
        // outcome instead of letting it escape.
        const TPrintOutcome outcome = TCoverPrinter(job, empty, Options()).PrintCover(pkAll);
        QCOMPARE(outcome.Status, TPrintOutcome::Failed);
        QVERIFY(outcome.UserMessage.startsWith(QStringLiteral("An error (")));
        QVERIFY(outcome.UserMessage.endsWith(QStringLiteral(") occurred during the printing process")));
        QCOMPARE(outcome.Reason, QStringLiteral("paper jam"));
        // After the failure, the job reports itself as aborted.
        QVERIFY(job.PrintAborted());

        // A copy count the printer refuses reaches the caller in its own
        // words, and no job begins.
        TFailingJob refusing(20);
        refusing.FailCopies = true;
        // The printer holds on to the document: it lives as long.
        TCoverPrinter printer(refusing, empty, Options());
        // Unlike the paper jam, the copies error is not turned into an outcome: it reaches the
        // caller as the thrown ETarvikError.
        try {
            printer.PrintCover(pkFront);
            QFAIL("no error");
        } catch (const ETarvikError &e) {
            QCOMPARE(e.message(), QStringLiteral("Could not set printer copies"));
        }
        // SetCopies fails before any job begins, so nothing is recorded.
        QVERIFY(refusing.Jobs().isEmpty());
    }

    void pdfCoverAtTrueSize()
    {
        TCoverDocument doc = EmptyDocument();
        doc.Settings.Colors[ciFront] = Red;
        doc.Record.Texts[0] = Text(QStringLiteral("Tarvik"), TSurfaceCode::Front, 1, 1);
        const QString pdf = dir.filePath(QStringLiteral("front.pdf"));
        const TPrintOutcome outcome =
            ExportCoverPdf(doc, Options(0.5f, 0.6f, true), pkFront, QPageSize(QPageSize::A4), pdf);
        QCOMPARE(outcome.Status, TPrintOutcome::Printed);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");

        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed: the PDF was written but not measured");
        const QString base = dir.filePath(QStringLiteral("front"));
        // pdftoppm renders the PDF at 300 dpi into the single file base.png, and an exit code of 0
        // means it succeeded.
        QCOMPARE(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, base}),
                 0);
        const QImage page(base + QStringLiteral(".png"));
        // A4 is 8.27 × 11.69 in, which at 300 dpi is about 2480 × 3508 pixels.
        QVERIFY(qAbs(page.width() - 2480) <= 1 && qAbs(page.height() - 3508) <= 1); // A4 at 300 dpi
        // A ruler on the printed sheet: 12.2 x 12.1 cm, 0.5 and 0.6 in from the edges.
        const QRect cover = Bounds(page, IsMarked);
        // A PDF has no unprintable strip, so the margins are measured straight from the page edge
        // and allowed to be off by one pixel. The size check below allows 0.02 cm because the PDF
        // is rendered by another program.
        QVERIFY2(qAbs(cover.left() - 150) <= 1 && qAbs(cover.top() - 180) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(cover.left()).arg(cover.top())));
        QVERIFY(qAbs(cover.width() / 300.0 * 2.54 - 12.2) < 0.02);
        QVERIFY(qAbs(cover.height() / 300.0 * 2.54 - 12.1) < 0.02);
        // The cover is inset by 5 pixels so its outline is skipped and only the text's ink is
        // counted.
        QVERIFY(Count(page, IsInk, cover.adjusted(5, 5, -5, -5)) > 100); // the text
    }

    void pdfSheetsInTheirJobsOrientation()
    {
        const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
        // In the image tests, pkAll in portrait gives a landscape job and then a portrait job.
        // Here both jobs must become pages of one file.
        QCOMPARE(ExportCoverPdf(EmptyDocument(), Options(0.5f, 0.6f, true), pkAll, QPageSize(QPageSize::Letter), pdf)
                     .Status,
                 TPrintOutcome::Printed);
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdfinfo.isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        QProcess info;
        // pdfinfo with -f 1 -l 2 reports each page's size. Letter turned landscape reads 792 x 612
        // pts, and upright it reads 612 x 792.
        info.start(pdfinfo, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), pdf});
        QVERIFY(info.waitForFinished());
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\n"))), qPrintable(out));
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+792 x 612 pts"))), qPrintable(out));
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+612 x 792 pts"))), qPrintable(out));
    }

    void pdfFailuresKeepTheOldFile()
    {
        const QString pdf = dir.filePath(QStringLiteral("kept.pdf"));
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        // aborted half way: the old file stays
        bool aborted = false;
        TPrintOutcome outcome = ExportPdf(pdf, QPageSize(QPageSize::A4), [&](TPrintJob &job) {
            // The first drawing step aborts the export, so the PDF is never completed.
            job.BetweenSteps = [&job, &aborted] {
                aborted = true;
                job.AbortJob();
            };
            const TCoverDocument empty = EmptyDocument();
            // The empty document is created inside the callback and outlives the printer, which
            // holds on to it while printing.
            return TCoverPrinter(job, empty, Options()).PrintCover(pkAll);
        });
        QVERIFY(aborted);
        QCOMPARE(outcome.Status, TPrintOutcome::Aborted);
        QFile kept(pdf);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The file written before the export must still hold exactly "old".
        QCOMPARE(kept.readAll(), QByteArray("old"));

        // a folder that cannot exist: the reason names the file
        const QString impossible = pdf + QStringLiteral("/cover.pdf");
        outcome = ExportCoverPdf(EmptyDocument(), Options(), pkAll, QPageSize(QPageSize::A4), impossible);
        QCOMPARE(outcome.Status, TPrintOutcome::Failed);
        QVERIFY2(outcome.Reason.contains(impossible), qPrintable(outcome.Reason));
    }
};

// test_Printing.moc, included after this line, holds the meta-object code for the Q_OBJECT class
// declared in this source file, which QTest needs to find the slots.
TARVIK_TEST_MAIN(TestPrinting)
#include "test_Printing.moc"
