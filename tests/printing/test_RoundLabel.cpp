// Round labels on page images of the whole sheet at a printer's resolution:
// where the discs, holes, pictures, texts and border land, measured from
// the sheet's physical edges; the circle mask; the label sheets of template
// files; the calibration sheet; and one label sheet through a PDF file.

#include "CalibrationSheet.h"
#include "ImagePrintJob.h"
#include "LabelSheetPresets.h"
#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "TextCurveDrawing.h"
#include "VelMeasureRoutines.h"
#include "uPrintRoundLabel.h"

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

using namespace PrintTest;
using VelMeasureRoutines::CmToInches;
using VelMeasureRoutines::RoundEven;

namespace {

// Resolution of every page image the tests request; every pixel expectation below is derived from
// it, so 11.5 cm becomes about 1358 px and 4.8 cm about 567 px.
constexpr int Dpi = 300;

// Multiplies in float and rounds with RoundEven to give whole pixels. For example, 4.8 cm is
// 1.8898 in, which gives 566.9 and so 567.
int Px(double inches)
{
    return RoundEven(float(Dpi) * float(inches));
}

// Converts back to centimetres without rounding, so sizes can be checked against a tolerance. A
// 1358 px disc gives 11.498 cm, within 0.02 of 11.5.
double Cm(int pixels)
{
    return pixels * 2.54 / Dpi;
}

// Masks off the alpha byte, so only the three colour channels must be 255.
bool IsWhite(QRgb c)
{
    return (c & 0xFFFFFF) == 0xFFFFFF;
}

// The three flags follow the sheet's label positions in order. The border is on unless a test
// turns it off.
TLabelPrintOptions Positions(bool p1, bool p2, bool p3, bool border = true)
{
    TLabelPrintOptions o;
    o.Positions = {p1, p2, p3};
    o.Border = border;
    return o;
}

// Starts from an empty document and sets only the round label's colour, so the disc is the only
// mark unless a test adds elements.
TCoverDocument LabelDocument(TColor label = Red)
{
    TCoverDocument doc = EmptyDocument();
    doc.Settings.Colors[ciRoundLabel] = label;
    return doc;
}

// Gives the one page of the one job. Any other outcome gives a null image, which callers test with
// isNull: not printed, zero or several jobs, or several pages.
QImage PrintOne(TImagePrintJob &job, const TCoverDocument &doc, const TLabelPrintOptions &options)
{
    const TPrintOutcome outcome = TLabelPrinter(job, doc).PrintLabels(options);
    if (outcome.Status != TPrintOutcome::Printed || job.Jobs().size() != 1 || job.Jobs()[0].Pages.size() != 1)
        return QImage();
    return job.Jobs()[0].Pages[0];
}

// The run of pixels passing `test` through (x, y) along the row.
std::pair<int, int> RowRun(const QImage &page, int x, int y, const TPixelTest &test)
{
    // The start pixel is never tested itself; callers check it first. Each side then grows while
    // its neighbour passes, stopping at the image's edges.
    int l = x, r = x;
    while (l > 0 && test(page.pixel(l - 1, y)))
        --l;
    while (r + 1 < page.width() && test(page.pixel(r + 1, y)))
        ++r;
    return {l, r};
}

} // namespace

// dir holds the pictures and PDFs written during the run. QTemporaryDir removes it when the test
// object is destroyed.
class TestRoundLabel : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Paths of two one-colour pictures, a red 90 x 60 and a blue 64 x 64, written once and reused
    // by the tests.
    QString redPicture, bluePicture;

private slots:
    // Runs before every test, so the pictures exist before any test refers to them.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        redPicture = WritePicture(dir.filePath(QStringLiteral("red.png")), QSize(90, 60), Qt::red, Qt::red);
        bluePicture = WritePicture(dir.filePath(QStringLiteral("blue.png")), QSize(64, 64), Qt::blue, Qt::blue);
    }

    // Both rows must give the same pixel positions, which shows the offsets count from the sheet's
    // physical edges and not from its printable area.
    void defaultSheetFromThePhysicalEdges_data()
    {
        QTest::addColumn<QMarginsF>("unprintable");
        QTest::newRow("no unprintable strips") << QMarginsF();
        QTest::newRow("strips of 0.25 and 0.17 in") << QMarginsF(0.25, 0.17, 0.25, 0.5);
    }

    // At 300 dpi the discs must start at x 567, at y 260 and y 1925, and be about 1358 px wide.
    void defaultSheetFromThePhysicalEdges()
    {
        // The defaults: 11.5 cm labels with 4.5 cm holes at 4.8/2.2 cm and
        // 4.8/16.3 cm from the left and top edges of an A4 sheet.
        QFETCH(QMarginsF, unprintable);
        // An A4 sheet given in inches, with the unprintable strips taken from the row.
        TImagePrintJob job(Dpi, QSizeF(8.27, 11.69), unprintable);
        // The first two positions without a border, so only red discs should mark the page.
        const QImage page = PrintOne(job, LabelDocument(), Positions(true, true, false, false));
        QVERIFY(!page.isNull());
        QCOMPARE(job.Jobs()[0].Orientations, QList<QPageLayout::Orientation>{QPageLayout::Portrait});

        // Splitting at half height (14.85 cm) separates the discs: the upper one ends at 13.7 cm
        // and the lower one starts at 16.3 cm.
        const int middle = page.height() / 2;
        const QRect upper = Bounds(page, IsRed, QRect(0, 0, page.width(), middle));
        const QRect lower = Bounds(page, IsRed, QRect(0, middle, page.width(), middle));
        // Pairs each disc's bounds with the top edge, in cm, that it must have.
        for (const auto &[disc, top] : {std::pair{upper, 2.2}, std::pair{lower, 16.3}}) {
            QVERIFY2(qAbs(disc.left() - Px(CmToInches(4.8f))) <= 1, qPrintable(QString::number(disc.left())));
            QVERIFY2(qAbs(disc.top() - Px(CmToInches(float(top)))) <= 1, qPrintable(QString::number(disc.top())));
            QVERIFY(qAbs(Cm(disc.width()) - 11.5) < 0.02);
            QVERIFY(qAbs(Cm(disc.height()) - 11.5) < 0.02);
            // The hole: white across the disc's middle, 4.5 cm wide.
            const QPoint centre = disc.center();
            // The centre pixel must be white; it is also RowRun's untested start pixel.
            QVERIFY(IsWhite(page.pixel(centre)));
            const auto [l, r] = RowRun(page, centre.x(), centre.y(), IsWhite);
            // r - l + 1 counts both end pixels of the white run.
            QVERIFY2(qAbs(Cm(r - l + 1) - 4.5) < 0.02, qPrintable(QString::number(Cm(r - l + 1))));
        }
        // Nothing else on the sheet.
        QCOMPARE(Count(page, IsMarked), Count(page, IsRed));
    }

    void whiteLabelAndTheBorder_data()
    {
        QTest::addColumn<bool>("border");
        QTest::addColumn<bool>("picture");
        QTest::newRow("nothing at all") << false << false;
        QTest::newRow("the border alone") << true << false;
        QTest::newRow("a fitted picture keeps its hole") << false << true;
    }

    // Runs three times from the data rows. The label colour is white, so any mark can only come
    // from the border or the picture.
    void whiteLabelAndTheBorder()
    {
        // A white label draws no disc; the border draws the two circles in
        // the lines colour, and nothing when it is off.
        QFETCH(bool, border);
        QFETCH(bool, picture);
        TImagePrintJob job(Dpi);
        TCoverDocument doc = LabelDocument(clWhite);
        doc.Settings.Colors[ciLines] = Blue;
        // Slot 0 fills the whole square with the fitted flag, so it becomes the label picture.
        if (picture)
            doc.Record.Images[0] = Image(redPicture, TSurfaceCode::RoundLabel, 0, 0, 1, 1, fsRoundLabel);
        // Only the first position, with the border from the row.
        const QImage page = PrintOne(job, doc, Positions(true, false, false, border));
        QVERIFY(!page.isNull());

        // h = 567, v = 260 and D = 1358: the first label's square in pixels.
        const int h = Px(CmToInches(4.8f)), v = Px(CmToInches(2.2f)), D = Px(CmToInches(11.5f));
        const QRect square(h, v, D, D);
        const QPoint centre = square.center();
        // Marks appear only when the border or the picture is on.
        QCOMPARE(Count(page, IsMarked) > 0, border || picture);
        // Every mark lies inside the label square.
        QCOMPARE(Count(page, IsMarked, square), Count(page, IsMarked));
        if (border) {
            // two thin circles: the outer one's box, and the hole's
            QVERIFY(qAbs(Bounds(page, IsBlue).width() - D) <= 2);
            // Walks out from the centre through the white hole until it meets the blue hole circle
            // on either side.
            const auto [l, r] = RowRun(page, centre.x(), centre.y(), IsWhite);
            QVERIFY(IsBlue(page.pixel(l - 1, centre.y())) && IsBlue(page.pixel(r + 1, centre.y())));
            // Adds the two blue pixels to the white run, giving the hole circle's full width.
            QVERIFY(qAbs(Cm(r - l + 3) - 4.5) < 0.02);
            // A circle's perimeter is about 3.14 times its diameter, so thin circles stay under 4
            // x 1358 + 4 x 531 = 7556 blue pixels; a filled disc would not.
            QVERIFY(Count(page, IsBlue) < 4 * D + 4 * Px(CmToInches(4.5f)));
        }
        if (picture) {
            QVERIFY(IsWhite(page.pixel(centre)));
            // D/8 below the top (about 1.44 cm) lies in the ring between the rim and the hole, so
            // the picture must show there.
            QVERIFY(IsRed(page.pixel(centre.x(), v + D / 8)));
        }
    }

    // The picture in slot 4 has an offset and a size, but the fitted flag should make it fill the
    // square at h, v anyway.
    void labelPictureFillsTheLabelSquare()
    {
        // On screen the element is small and shifted; on paper the picture
        // covers the whole label square, kept inside the disc.
        TImagePrintJob job(Dpi);
        TCoverDocument doc = LabelDocument(clWhite);
        doc.Record.Images[4] = Image(redPicture, TSurfaceCode::RoundLabel, 1.3f, 0.7f, 0.5f, 0.25f, fsRoundLabel);
        const QImage page = PrintOne(job, doc, Positions(true, false, false, false));
        const int h = Px(CmToInches(4.8f)), v = Px(CmToInches(2.2f)), D = Px(CmToInches(11.5f));
        // The red area's box must match the label square within 1 to 2 px.
        const QRect red = Bounds(page, IsRed);
        QVERIFY2(qAbs(red.left() - h) <= 1 && qAbs(red.top() - v) <= 1, qPrintable(QString("%1,%2").arg(red.left()).arg(red.top())));
        QVERIFY(qAbs(red.width() - D) <= 2 && qAbs(red.height() - D) <= 2);
        // The corners of the square stay white.
        QVERIFY(IsWhite(page.pixel(h + D / 20, v + D / 20)));
        // D/20 inside both sides puts a point 0.636 D from the centre along the diagonal, beyond
        // the 0.5 D radius, so it lies outside the disc.
        QVERIFY(IsWhite(page.pixel(h + D - D / 20, v + D - D / 20)));
    }

    // The blue picture is assigned first but sits in the higher slot. The red one in slot 3 must
    // win, which shows the choice goes by slot index and not by assignment order.
    void onlyTheFirstFittedPicturePrints()
    {
        TImagePrintJob job(Dpi);
        TCoverDocument doc = LabelDocument(clWhite);
        doc.Record.Images[7] = Image(bluePicture, TSurfaceCode::RoundLabel, 0, 0, 1, 1, fsRoundLabel);
        doc.Record.Images[3] = Image(redPicture, TSurfaceCode::RoundLabel, 0, 0, 1, 1, fsRoundLabel);
        const QImage page = PrintOne(job, doc, Positions(true, false, false, false));
        // More than 1000 red pixels means the red picture printed.
        QVERIFY(Count(page, IsRed) > 1000);
        QCOMPARE(Count(page, IsBlue), 0);
    }

    // A green label, with one picture, one text and one picture that belongs to another surface.
    void otherPicturesAndTextsAtTheirPlaces()
    {
        // Another picture is not clipped to the disc: in the square's corner
        // it shows. Texts land at their place in the square, above the
        // label picture.
        TImagePrintJob job(Dpi);
        TCoverDocument doc = LabelDocument(Green);
        // The picture is not fitted: it is 0.4 in square at the square's origin.
        doc.Record.Images[0] = Image(bluePicture, TSurfaceCode::RoundLabel, 0, 0, 0.4f, 0.4f);
        // This picture is on the front surface, so it must not reach the label sheet.
        doc.Record.Images[1] = Image(redPicture, TSurfaceCode::Front, 0, 0, 1, 1); // another surface
        doc.Record.Texts[0] = Text(QStringLiteral("MMMM"), TSurfaceCode::RoundLabel, 1.5f, 2.0f, 0, 20);
        const QImage page = PrintOne(job, doc, Positions(false, true, false, false));
        // The second position, whose square starts at y 1925.
        const int h = Px(CmToInches(4.8f)), v = Px(CmToInches(16.3f));
        // An exact 120 x 120 px box at the corner, outside the disc, shows the picture is neither
        // clipped nor covered by the green disc.
        QCOMPARE(Bounds(page, IsBlue), QRect(h, v, Px(0.4), Px(0.4)));
        QCOMPARE(Count(page, IsRed), 0);
        // A limit of 80 on every channel excludes the green disc and the blue picture, leaving
        // only the text's pixels.
        const QRect text = Bounds(page, [](QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; });
        // The text's left edge must be within 10 px of its x offset, and its top must fall 0 to 40
        // px below its y offset (600 px down the square).
        QVERIFY2(qAbs(text.left() - (h + Px(1.5))) < 10 && text.top() > v + Px(2.0) && text.top() < v + Px(2.0) + 40,
                 qPrintable(QString("%1,%2").arg(text.left()).arg(text.top())));
    }

    // With no position checked, the status is still Printed but no job is started.
    void nothingCheckedPrintsNothing()
    {
        TImagePrintJob job(Dpi);
        const TCoverDocument doc = LabelDocument();
        QCOMPARE(TLabelPrinter(job, doc).PrintLabels(Positions(false, false, false)).Status,
                 TPrintOutcome::Printed);
        QVERIFY(job.Jobs().isEmpty());
    }

    void abortDiscardsTheSheet()
    {
        TImagePrintJob job(Dpi);
        // The hook aborts the job at its first step between stages.
        job.BetweenSteps = [&job] { job.AbortJob(); };
        const TCoverDocument doc = LabelDocument();
        QCOMPARE(TLabelPrinter(job, doc).PrintLabels(Positions(true, true, true)).Status,
                 TPrintOutcome::Aborted);
        // The one job that was started is marked aborted and never ended.
        QCOMPARE(job.Jobs().size(), 1);
        QVERIFY(job.Jobs()[0].Aborted && !job.Jobs()[0].Ended);
    }

    // Read with the rows: with nothing printed before, the first perPage positions are chosen. A
    // last print that used position 3 chooses position 3 alone, even though perPage is 2.
    void commandLinePositions_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<QList<bool>>("last");
        QTest::addColumn<QList<bool>>("printed");
        QTest::newRow("never printed: all of the sheet") << 2 << QList<bool>{false, false, false} << QList<bool>{true, true, false};
        QTest::newRow("never printed, one per sheet") << 1 << QList<bool>{false, false, false} << QList<bool>{true, false, false};
        QTest::newRow("the last checked, beyond the sheet too") << 2 << QList<bool>{false, false, true} << QList<bool>{false, false, true};
    }

    void commandLinePositions()
    {
        QFETCH(int, perPage);
        QFETCH(QList<bool>, last);
        QFETCH(QList<bool>, printed);
        // The row's last-printed flags are written out first, so ReadPrintedLabels returns them to
        // DefaultLabelPositions.
        WritePrintedLabels({last[0], last[1], last[2]});
        const auto positions = DefaultLabelPositions(perPage, ReadPrintedLabels());
        // Copied into a QList so it can be compared with the row's expectation.
        QCOMPARE(QList<bool>(positions.begin(), positions.end()), printed);
    }

    void maskKeepsTheInscribedEllipse()
    {
        // A 40 x 20 picture, half transparent: outside the ellipse white,
        // inside the picture, transparent parts white.
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 20; ++y)
            for (int x = 20; x < 40; ++x)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
        const QImage masked = MaskToCircle(picture);
        QCOMPARE(masked.size(), picture.size());
        // Three corners lie outside the inscribed ellipse and must turn white.
        QVERIFY(IsWhite(masked.pixel(0, 0)) && IsWhite(masked.pixel(0, 19)) && IsWhite(masked.pixel(39, 0)));
        QVERIFY(IsRed(masked.pixel(10, 10)));
        // (0, 10) is the ellipse's leftmost point, and (19, 0) lies near its top.
        QVERIFY(IsRed(masked.pixel(0, 10)));       // the rim keeps the picture
        QVERIFY(IsRed(masked.pixel(19, 0)));
        // This point is inside the ellipse but transparent, so the mask puts white under
        // transparent pixels.
        QVERIFY(IsWhite(masked.pixel(30, 10)));    // transparent
        // A null image gives a null result.
        QVERIFY(MaskToCircle(QImage()).isNull());
    }

    void templateFileGivesItsCdSheets()
    {
        QFile file(QStringLiteral(TARVIK_TEST_DATA "/data/cd-sheets.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        // The presets are returned and any problem is reported through error, which must stay
        // empty for this file.
        const QList<TLabelSheetPreset> presets = ReadLabelTemplates(file, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList names;
        for (const TLabelSheetPreset &p : presets)
            names << p.Name;
        // file order; the address labels and the three impossible sheets
        // are left out
        QCOMPARE(names, (QStringList{"Testa CD-2", "Testa CD-4", "Testa CD-2B"}));

        // Presets hold float inches, so they are compared with doubles within 1e-4 in.
        auto near = [](float a, double b) { return qAbs(double(a) - b) < 1e-4; };
        const TLabelSheetPreset &mm = presets[0];
        QCOMPARE(mm.Description, QStringLiteral("CD labels, 2 per sheet"));
        QCOMPARE(mm.Paper, QStringLiteral("A4"));
        QCOMPARE(mm.LabelsPerPage, 2);
        // The file's millimetres come out in inches: a 117 mm outer and 41 mm inner diameter.
        QVERIFY(near(mm.OuterDiameter, 117 / 25.4) && near(mm.InnerDiameter, 41 / 25.4));
        QVERIFY(near(mm.XMargin[0], 46.5 / 25.4) && near(mm.YMargin[0], 21.5 / 25.4));
        // The second label is 137 mm below the first, at the same x.
        QVERIFY(near(mm.XMargin[1], 46.5 / 25.4) && near(mm.YMargin[1], 158.5 / 25.4));

        const TLabelSheetPreset &pt = presets[1];
        QCOMPARE(pt.LabelsPerPage, 3); // four on the sheet, three kept
        // Values the file gives in inches are kept as they are.
        QVERIFY(near(pt.OuterDiameter, 4.625) && near(pt.InnerDiameter, 1.625));
        QVERIFY(near(pt.XMargin[0], 0.5) && near(pt.YMargin[0], 0.625));
        // The second label lies 2.875 in to the right of the first on the same row.
        QVERIFY(near(pt.XMargin[1], 3.375) && near(pt.YMargin[1], 0.625));
        // The third label is on the next row, 4.875 in lower.
        QVERIFY(near(pt.XMargin[2], 0.5) && near(pt.YMargin[2], 5.5));

        // the equivalent is the same sheet
        QCOMPARE(presets[2].XMargin, mm.XMargin);
        // Only the margins and the outer diameter are compared with the sheet it names.
        QCOMPARE(presets[2].YMargin, mm.YMargin);
        QCOMPARE(presets[2].OuterDiameter, mm.OuterDiameter);

        // A label of 11.5 cm lies on the middle of the sheet's 11.7 cm labels.
        const float shift = (mm.OuterDiameter - CmToInches(11.5f)) / 2;
        QVERIFY(near(mm.XMarginFor(CmToInches(11.5f))[0], 46.5 / 25.4 + shift));
        QVERIFY(near(mm.YMarginFor(CmToInches(11.5f))[1], 158.5 / 25.4 + shift));
    }

    // Each input must give no presets and a non-empty error.
    void brokenAndForeignFilesAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Cut off inside a second Template: the complete first template is still not returned.
        QTest::newRow("cut off") << QByteArray("<Glabels-templates><Template brand='A' part='B'><Label-cd radius='58mm' hole='20mm'>"
                                               "<Layout nx='1' ny='1' x0='1in' y0='1in'/></Label-cd></Template><Template");
        QTest::newRow("another kind of file") << QByteArray("<Glabels-paper-sizes><Paper-size id='A4'/></Glabels-paper-sizes>");
        QTest::newRow("not XML") << QByteArray("\x89PNG\r\n\x1a\n");
        QTest::newRow("empty") << QByteArray();
    }

    void brokenAndForeignFilesAreSkipped()
    {
        QFETCH(QByteArray, content);
        // The reader takes a QBuffer as well as a QFile.
        QBuffer buffer(&content);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QString error;
        QVERIFY(ReadLabelTemplates(buffer, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void presetsOfSeveralFiles()
    {
        // Sorted by name; the broken file adds nothing; an equivalent may
        // name a sheet of another file; a missing file is passed over.
        const QString data = QStringLiteral(TARVIK_TEST_DATA "/data/");
        // cd-sheets.xml is listed twice, yet each of its names appears once in the result.
        const QList<TLabelSheetPreset> presets = ReadLabelSheetPresets(
            {data + "cd-sheets.xml", data + "broken.xml", data + "other-sheets.xml", data + "missing.xml",
             data + "cd-sheets.xml"});
        QStringList names;
        for (const TLabelSheetPreset &p : presets)
            names << p.Name;
        // Sorted by name: CD-2B comes before CD-2C and CD-4. CD-2C comes from other-sheets.xml.
        QCOMPARE(names, (QStringList{"Testa CD-2", "Testa CD-2B", "Testa CD-2C", "Testa CD-4"}));
    }

    void calibrationCrossesFromThePhysicalEdges_data()
    {
        // Uneven strips on all four sides must not move the crosses.
        QTest::addColumn<QMarginsF>("unprintable");
        QTest::newRow("no unprintable strips") << QMarginsF();
        QTest::newRow("uneven strips") << QMarginsF(0.25, 0.17, 0.13, 0.5);
    }

    void calibrationCrossesFromThePhysicalEdges()
    {
        // The middle of each cross's lines lies 3 cm from the nearest edges.
        QFETCH(QMarginsF, unprintable);
        // A letter-size sheet, 8.5 x 11 in.
        TImagePrintJob job(Dpi, QSizeF(8.5, 11), unprintable);
        QCOMPARE(PrintCalibrationSheet(job).Status, TPrintOutcome::Printed);
        QCOMPARE(job.Jobs().size(), 1);
        const QImage page = job.Jobs()[0].Pages[0];
        // The inset in inches. At 3 cm, c is 354 px.
        const double inset = CmToInches(float(CalibrationInsetCm));
        const int c = Px(inset);
        // About 89 px.
        const int arm = Px(CmToInches(0.75f)); // on an arm, off the rulers and the circle
        const int W = page.width(), H = page.height();
        struct Cross {
            int x, y;
        };
        // The far crosses are measured from the sheet's right and bottom edges.
        const int right = Px(8.5 - inset), bottom = Px(11 - inset);
        for (const Cross &cross : {Cross{c, c}, Cross{right, c}, Cross{c, bottom}, Cross{right, bottom}}) {
            // The step goes towards the nearer edge: up for the upper crosses, down for the lower
            // ones.
            const int above = cross.y < H / 2 ? cross.y - arm : cross.y + arm;
            const int beside = cross.x < W / 2 ? cross.x - arm : cross.x + arm;
            // The ink run across the vertical line at that row must be centred on the cross's x
            // within 1 px.
            const auto [l, r] = RowRun(page, cross.x, above, IsInk);
            QVERIFY2(qAbs((l + r) / 2.0 - cross.x) <= 1.0, qPrintable(QString("%1-%2 for %3").arg(l).arg(r).arg(cross.x)));
            // A 1 x 21 px column beside the cross, centred on its y. The ink's centre there must
            // match the cross's y within 1 px.
            const QRect level = Bounds(page, IsInk, QRect(beside, cross.y - 10, 1, 21));
            QVERIFY2(qAbs(level.center().y() - cross.y) <= 1, qPrintable(QString::number(level.center().y())));
        }
        // The ruler's centimetre ticks hang 5 mm, the others less: ten of
        // them from 4 to 13 cm.
        const int from = c + Px(CmToInches(0.6f)), to = c + Px(CmToInches(10.3f));
        const QRect ticks(from, c + Px(CmToInches(0.4f)), to - from, 1);
        // Division by 3 takes each tick as three pixels wide; integer division accepts 30 to 32
        // ink pixels.
        QCOMPARE(Count(page, IsInk, ticks) / 3, 10);
    }

    // Three labels of one photo: the picture is read once, at the size the
    // label needs on paper, and the PDF holds it once.
    void threeLabelsHoldOnePicture()
    {
        // The test is skipped when pdfimages cannot be found on the path.
        const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
        if (pdfimages.isEmpty())
            QSKIP("pdfimages (poppler-utils) is not installed");
        // A pattern that varies with x and y, so the photo is not one flat colour.
        QImage photo(1600, 1600, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 3) & 255, (x ^ y) & 255));
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        QVERIFY(photo.save(file, "JPG", 90));
        TCoverDocument doc = LabelDocument();
        doc.Record.Images[0] = Image(file, TSurfaceCode::RoundLabel, 0, 0, 1, 1, fsRoundLabel);
        // Not fitted: a one-inch picture at (0.5, 0.5) in from the square's corner.
        doc.Record.Images[1] = Image(file, TSurfaceCode::RoundLabel, 0.5f, 0.5f, 1, 1); // a corner picture too
        // Exports the PDF, runs pdfimages -list and keeps the first row for each object number
        // (column 10), so each stored picture counts once.
        auto images = [&](const TLabelPrintOptions &positions) {
            const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
            if (ExportLabelPdf(doc, positions, QPageSize(QPageSize::A4), pdf).Status != TPrintOutcome::Printed)
                return QStringList();
            QProcess list;
            list.start(pdfimages, {QStringLiteral("-list"), pdf});
            list.waitForFinished();
            // a row a drawing of a picture; the picture's object is stored once
            QStringList stored, seen;
            const QStringList rows = QString::fromLatin1(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            for (const QString &row : rows.mid(2)) { // past the two heading lines
                const QStringList f = row.simplified().split(' ');
                // A repeat of an object number means a further drawing of a picture already
                // stored.
                if (!seen.contains(f.value(10)))
                    stored << row;
                seen << f.value(10);
            }
            return stored;
        };
        const QStringList one = images(Positions(true, false, false));
        const QStringList three = images(Positions(true, true, true));
        // Two pictures for one label.
        QCOMPARE(one.size(), 2);   // the masked label picture and the corner picture
        // Still two pictures for three labels: each is stored once and drawn three times.
        QCOMPARE(three.size(), 2); // the same two, drawn three times each
        // The label's picture at no less than the 11.5 cm square needs at 300 ppi.
        const int side = Px(CmToInches(11.5f));
        bool labelSized = false;
        for (const QString &row : three) {
            const QStringList f = row.simplified().split(' ');
            // Columns 3 and 4 of pdfimages -list are the width and height. At least one stored
            // picture must cover the square.
            labelSized = labelSized || (f.value(3).toInt() >= side && f.value(4).toInt() >= side);
        }
        QVERIFY2(labelSized, qPrintable(three.join('\n')));
    }

    // A text along the rim prints as the drawing the label view shares lays
    // it out, about the label's centre, on a page image and in a PDF.
    void curvedTextOnPaperAndInPdf_data()
    {
        // The kind is passed as an int and cast back to TCurveKind in the test.
        QTest::addColumn<int>("kind");
        QTest::addRow("top") << int(ckTop);
        QTest::addRow("bottom") << int(ckBottom);
    }
    void curvedTextOnPaperAndInPdf()
    {
        QFETCH(int, kind);
        // A white label, so only the text is dark.
        TCoverDocument doc = LabelDocument(0xFFFFFF);
        TTextElementRecord &t = doc.Record.Texts[0];
        t = Text(QStringLiteral("Songs of the Rim"), TSurfaceCode::RoundLabel, 0.3f, 0.2f, 0, 20);
        t.Curve = TTextCurve{TCurveKind(kind), 20, 0};
        // where the label in the second position has its centre on the sheet
        const double radius = doc.Settings.OuterDiameter / 2.0;
        // The centre of the second label in pixels: the 4.8 cm and 16.3 cm offsets plus the
        // radius.
        const QPointF centre(Dpi * (CmToInches(4.8f) + radius), Dpi * (CmToInches(16.3f) + radius));
        // The expected picture is drawn straight with DrawCurvedText on a blank A4 page image at
        // the same resolution and centre.
        TTextDrawing d;
        d.Text = t.Text;
        d.Font = QFont(QStringLiteral("Arial"));
        d.PointSize = 20;
        d.Curve = t.Curve;
        d.DiscDiameterInches = doc.Settings.OuterDiameter;
        QImage expected(Px(8.27), Px(11.69), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::Antialiasing);
            DrawCurvedText(p, d, centre, Dpi, Dpi);
        }
        auto dark = [](QRgb c) { return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128; };
        const QRect want = Bounds(expected, dark);
        // A top curve lies wholly above the centre, and a bottom curve wholly below it.
        QVERIFY(kind == ckTop ? want.bottom() < centre.y() : want.top() > centre.y());
        // Each of the four edges must be within the tolerance of the expected box.
        auto near = [&](const QRect &got, int tolerance) {
            return qAbs(got.left() - want.left()) <= tolerance && qAbs(got.top() - want.top()) <= tolerance
                && qAbs(got.right() - want.right()) <= tolerance && qAbs(got.bottom() - want.bottom()) <= tolerance;
        };

        TImagePrintJob job(Dpi);
        // The printed page must match within 2 px.
        const QRect printed = Bounds(PrintOne(job, doc, Positions(false, true, false, false)), dark);
        QVERIFY2(near(printed, 2), qPrintable(QString("%1,%2 %3x%4 / %5,%6 %7x%8").arg(want.x()).arg(want.y())
                                                  .arg(want.width()).arg(want.height()).arg(printed.x())
                                                  .arg(printed.y()).arg(printed.width()).arg(printed.height())));

        const QString pdf = dir.filePath(QStringLiteral("curved.pdf"));
        QCOMPARE(ExportLabelPdf(doc, Positions(false, true, false, false), QPageSize(QPageSize::A4), pdf).Status,
                 TPrintOutcome::Printed);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed: the PDF was written but not measured");
        const QString base = dir.filePath(QStringLiteral("curved"));
        // Rendering at 300 dpi keeps pixel coordinates comparable. -singlefile writes base plus
        // .png.
        QCOMPARE(QProcess::execute(pdftoppm, {"-r", "300", "-png", "-singlefile", pdf, base}), 0);
        const QRect inPdf = Bounds(QImage(base + QStringLiteral(".png")), dark);
        // The PDF gets a looser 4 px tolerance.
        QVERIFY2(near(inPdf, 4), qPrintable(QString("%1,%2 %3x%4 / %5,%6 %7x%8").arg(want.x()).arg(want.y())
                                                .arg(want.width()).arg(want.height()).arg(inPdf.x()).arg(inPdf.y())
                                                .arg(inPdf.width()).arg(inPdf.height())));
    }

    void labelSheetThroughPdf()
    {
        TCoverDocument doc = LabelDocument();
        // A blue fitted picture stands in for the disc, so the blue box is the disc.
        doc.Record.Images[0] = Image(bluePicture, TSurfaceCode::RoundLabel, 0, 0, 1, 1, fsRoundLabel);
        doc.Record.Texts[0] = Text(QStringLiteral("Tarvik"), TSurfaceCode::RoundLabel, 1.5f, 1.0f, 90);
        const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
        // Only the second position, with the border on by default.
        QCOMPARE(ExportLabelPdf(doc, Positions(false, true, false), QPageSize(QPageSize::A4), pdf).Status,
                 TPrintOutcome::Printed);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed: the PDF was written but not measured");
        const QString base = dir.filePath(QStringLiteral("label"));
        QCOMPARE(QProcess::execute(pdftoppm, {"-r", "300", "-png", "-singlefile", pdf, base}), 0);
        const QImage page(base + QStringLiteral(".png"));
        // The disc's box must lie at 4.8 cm, 16.3 cm within 2 px.
        const QRect disc = Bounds(page, IsBlue);
        QVERIFY2(qAbs(disc.left() - Px(CmToInches(4.8f))) <= 2 && qAbs(disc.top() - Px(CmToInches(16.3f))) <= 2,
                 qPrintable(QString("%1,%2").arg(disc.left()).arg(disc.top())));
        QVERIFY(qAbs(Cm(disc.width()) - 11.5) < 0.05);
        // The hole at the disc's centre is white.
        QVERIFY(IsWhite(page.pixel(disc.center())));
        // The first position is unchecked, so the upper half of the page holds no blue.
        QCOMPARE(Count(page, IsBlue, QRect(0, 0, page.width(), page.height() / 2)), 0);
    }
};

TARVIK_TEST_MAIN(TestRoundLabel)
#include "test_RoundLabel.moc"
