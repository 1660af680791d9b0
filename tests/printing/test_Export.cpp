// Bleed and the jewel case's size measured on page images, and the covers
// exported as SVG drawings and PNG pictures: drawn again (by Qt's own SVG
// renderer and by librsvg) or read back, and measured at a known
// resolution as the PDF is; one file a sheet; failures keep what was there.

#include "ImagePrintJob.h"
#include "PageFilePrintJob.h"
#include "PdfExport.h"
#include "PrintTestSupport.h"
#include "SafeFiles.h"
#include "Printing.h"
#include "TVKRegistry.h"
#include "TestSupport.h"
#include "uPrintRoundLabel.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

#include <sys/stat.h>

using namespace PrintTest;

namespace {

constexpr int Dpi = 300;
constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;

double MmToPx(double mm, int dpi = Dpi)
{
    return mm / 25.4 * dpi;
}

TCoverPrintOptions Options(double bleedMm = 0, bool caseSize = false, bool guides = false)
{
    TCoverPrintOptions o;
    o.XMargin = 0.5f;
    o.YMargin = 0.6f;
    o.Portrait = true;
    o.CuttingGuides = guides;
    o.BleedMm = bleedMm;
    o.CaseSize = caseSize;
    return o;
}

// A rectangle in millimetres from a corner in device pixels, as pixels.
QRectF MmRect(QPointF cornerPx, double l, double t, double w, double h, int dpi = Dpi)
{
    return QRectF(cornerPx.x() + MmToPx(l, dpi), cornerPx.y() + MmToPx(t, dpi), MmToPx(w, dpi), MmToPx(h, dpi));
}

// Whether the pixels found cover `expected` to within `slack` pixels on
// every side (Bounds gives the last pixel, not one past it).
bool Near(const QRect &found, const QRectF &expected, double slack = 2)
{
    const QRectF f(found.left(), found.top(), found.width(), found.height());
    return std::abs(f.left() - expected.left()) <= slack && std::abs(f.top() - expected.top()) <= slack
        && std::abs(f.right() - expected.right()) <= slack && std::abs(f.bottom() - expected.bottom()) <= slack;
}

QString Describe(const QRect &found, const QRectF &expected)
{
    return QStringLiteral("found %1,%2 %3x%4, expected %5,%6 %7x%8")
        .arg(found.left())
        .arg(found.top())
        .arg(found.width())
        .arg(found.height())
        .arg(expected.left(), 0, 'f', 1)
        .arg(expected.top(), 0, 'f', 1)
        .arg(expected.width(), 0, 'f', 1)
        .arg(expected.height(), 0, 'f', 1);
}

// A document whose surfaces are red (front, inside, back, spines) and
// whose lines are blue: the red reaches as far as the bleed, the blue marks
// the cut.
TCoverDocument RedCovers()
{
    TCoverDocument doc = EmptyDocument();
    for (TColorIndex c : {ciFront, ciInside, ciBack, ciLeftSpine, ciRightSpine})
        doc.Settings.Colors[c] = Red;
    doc.Settings.Colors[ciLines] = Blue;
    return doc;
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The SVG drawn by Qt's renderer at `dpi`, as a sheet of that resolution.
QImage RenderSvg(const QString &path, int dpi)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QImage();
    const QRectF box = renderer.viewBoxF();
    const double scale = double(dpi) / Dpi;
    QImage page(int(std::lround(box.width() * scale)), int(std::lround(box.height() * scale)), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    renderer.render(&p, QRectF(0, 0, page.width(), page.height()));
    return page;
}

// The SVG drawn by librsvg at `dpi`; null when rsvg-convert is missing.
QImage RsvgRender(const QString &path, int dpi)
{
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty())
        return QImage();
    const QString png = path + QStringLiteral(".rsvg.png");
    const int code = QProcess::execute(rsvg, {QStringLiteral("--dpi-x"), QString::number(dpi), QStringLiteral("--dpi-y"),
                                              QString::number(dpi), QStringLiteral("--background-color"),
                                              QStringLiteral("white"), QStringLiteral("-o"), png, path});
    return code == 0 ? QImage(png).convertToFormat(QImage::Format_RGB32) : QImage();
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString redPicture, halvesPicture, jpegPicture, bigRedPicture;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        redPicture = WritePicture(dir.filePath(QStringLiteral("red.png")), QSize(64, 64), Qt::red, Qt::red);
        halvesPicture = WritePicture(dir.filePath(QStringLiteral("halves.png")), QSize(400, 200), Qt::red, Qt::blue);
        jpegPicture = WritePicture(dir.filePath(QStringLiteral("green.jpg")), QSize(120, 80), Qt::green, Qt::green);
        // read at the size the paper needs: one pixel of it a pixel at 300 ppi
        bigRedPicture = WritePicture(dir.filePath(QStringLiteral("big-red.png")), QSize(900, 900), Qt::red, Qt::red);
    }

    // The colours run past the cut by the bleed on the outer edges; the
    // outline stays on the cut, which the case size moves to 120 x 120 mm.
    void bleedAndCaseSize_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("bleed");
        QTest::addColumn<bool>("caseSize");
        QTest::addColumn<QRectF>("cut");   // mm from the layout's corner
        QTest::addColumn<QRectF>("reach"); // mm
        QTest::newRow("front, no bleed") << int(pkFront) << 0.0 << false << QRectF(0, 0, 122, 121) << QRectF(0, 0, 122, 121);
        QTest::newRow("front, 3 mm") << int(pkFront) << 3.0 << false << QRectF(0, 0, 122, 121) << QRectF(-3, -3, 128, 127);
        QTest::newRow("front, case size") << int(pkFront) << 0.0 << true << QRectF(1, 0.5, 120, 120)
                                          << QRectF(0, 0, 122, 121);
        QTest::newRow("front, case size, 3 mm") << int(pkFront) << 3.0 << true << QRectF(1, 0.5, 120, 120)
                                                << QRectF(-2, -2.5, 126, 126);
        QTest::newRow("inside, 5 mm") << int(pkInside) << 5.0 << false << QRectF(0, 0, 122, 121)
                                      << QRectF(-5, -5, 132, 131);
        // The booklet folds in its middle: 120 mm on each side of the fold.
        QTest::newRow("front-inside, case size, 2 mm") << int(pkFrontInside) << 2.0 << true << QRectF(2, 0.5, 240, 120)
                                                       << QRectF(0, -1.5, 244, 124);
        QTest::newRow("back keeps its size") << int(pkBack) << 3.0 << true << QRectF(0, 0, 150.5, 118)
                                             << QRectF(-3, -3, 156.5, 124);
        QTest::newRow("more than 5 mm is 5") << int(pkBack) << 9.0 << false << QRectF(0, 0, 150.5, 118)
                                             << QRectF(-5, -5, 160.5, 128);
    }

    void bleedAndCaseSize()
    {
        QFETCH(int, kind);
        QFETCH(double, bleed);
        QFETCH(bool, caseSize);
        QFETCH(QRectF, cut);
        QFETCH(QRectF, reach);
        TImagePrintJob job(Dpi);
        const TCoverDocument covers = RedCovers();
        TCoverPrinter printer(job, covers, Options(bleed, caseSize));
        QCOMPARE(printer.PrintCover(TPrintKind(kind)).Status, TPrintOutcome::Printed);
        const QImage &page = job.Jobs()[0].Pages[0];
        // Portrait for single covers: the corner at the margins (0.5, 0.6
        // in); the front-and-inside page is landscape (0.6, 0.5 in).
        const QPointF corner = kind == pkFrontInside ? QPointF(180, 150) : QPointF(150, 180);
        const QRectF cutPx = MmRect(corner, cut.x(), cut.y(), cut.width(), cut.height());
        const QRectF reachPx = MmRect(corner, reach.x(), reach.y(), reach.width(), reach.height());
        const QRect outline = Bounds(page, IsBlue), colour = Bounds(page, IsMarked);
        QVERIFY2(Near(outline, cutPx), qPrintable(Describe(outline, cutPx)));
        QVERIFY2(Near(colour, reachPx), qPrintable(Describe(colour, reachPx)));
        // Within the reach everything is coloured: no white sliver between
        // a fill and its bleed.
        QCOMPARE(Count(page, [](QRgb c) { return !IsMarked(c); }, colour), 0);
    }

    void caseSizeMovesTheGuides()
    {
        TImagePrintJob job(Dpi);
        const TCoverDocument covers = RedCovers();
        TCoverPrinter printer(job, covers, Options(0, true, true));
        QCOMPARE(printer.PrintCover(pkFront).Status, TPrintOutcome::Printed);
        // Guides move the layout 0.3 in further in and stand 0.1 to 0.3 in
        // off the cut's corners.
        const QPointF corner(150 + 90, 180 + 90);
        const QRectF cut = MmRect(corner, 1, 0.5, 120, 120);
        const QRectF guides = cut.adjusted(-90, -90, 90, 90);
        const QImage &page = job.Jobs()[0].Pages[0];
        const QRect blue = Bounds(page, IsBlue);
        QVERIFY2(Near(blue, guides), qPrintable(Describe(blue, guides)));
        // The guide above the top-left corner stands on the cut's left edge.
        const int x = int(std::lround(cut.left()));
        QVERIFY(Count(page, IsBlue, QRect(x - 1, int(cut.top()) - 85, 3, 50)) >= 50);
    }

    // A picture fitted to a surface runs into the bleed on the page's outer
    // edges only; a picture placed by hand stays where it is.
    void fittedPicturesReachTheBleed_data()
    {
        QTest::addColumn<int>("fit");
        QTest::addColumn<int>("surface");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QRectF>("red"); // mm from the layout's corner
        QTest::newRow("front, alone") << int(fsFront) << int(TSurfaceCode::Front) << int(pkFront)
                                      << QRectF(-3, -3, 128, 127);
        QTest::newRow("front beside the inside: not over the fold") << int(fsFront) << int(TSurfaceCode::Front)
                                                                    << int(pkFrontInside) << QRectF(122, -3, 125, 127);
        QTest::newRow("back between the spines") << int(fsBack) << int(TSurfaceCode::Back) << int(pkBack)
                                                 << QRectF(6, -3, 138.5, 124);
        QTest::newRow("over both covers") << int(fsFrontInside) << int(TSurfaceCode::Front) << int(pkFrontInside)
                                          << QRectF(-3, -3, 250, 127);
        QTest::newRow("inside half alone") << int(fsFrontInside) << int(TSurfaceCode::Front) << int(pkInside)
                                           << QRectF(-3, -3, 128, 127);
        QTest::newRow("placed by hand") << int(fsNone) << int(TSurfaceCode::Front) << int(pkFront)
                                        << QRectF(0, 0, 25.4, 25.4);
    }

    void fittedPicturesReachTheBleed()
    {
        QFETCH(int, fit);
        QFETCH(int, surface);
        QFETCH(int, kind);
        QFETCH(QRectF, red);
        TCoverDocument doc = EmptyDocument();
        doc.Settings.Colors[ciLines] = White; // nothing but the picture
        TImageElementRecord image = Image(redPicture, TSurfaceCode(surface), 0, 0, 1, 1, TFitStyle(fit));
        if (fit == fsFront) {
            image.WidthInches = doc.Settings.FrontWidth;
            image.HeightInches = doc.Settings.FrontHeight;
        } else if (fit == fsBack) {
            image.XPosInches = doc.Settings.LeftSpineWidth;
            image.WidthInches = doc.Settings.BackWidth - doc.Settings.LeftSpineWidth - doc.Settings.RightSpineWidth;
            image.HeightInches = doc.Settings.BackHeight;
        }
        doc.Record.Images[0] = image;
        TImagePrintJob job(Dpi);
        TCoverPrinter printer(job, doc, Options(3));
        QCOMPARE(printer.PrintCover(TPrintKind(kind)).Status, TPrintOutcome::Printed);
        const QPointF corner = kind == pkFrontInside ? QPointF(180, 150) : QPointF(150, 180);
        const QRectF expected = MmRect(corner, red.x(), red.y(), red.width(), red.height());
        const QRect found = Bounds(job.Jobs()[0].Pages[0], IsRed);
        QVERIFY2(Near(found, expected), qPrintable(Describe(found, expected)));
    }

    // The disc and its fitted picture run past the rim and into the hole;
    // the border stays on the cut.
    void labelBleed_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("label colour") << false;
        QTest::newRow("fitted picture") << true;
    }

    void labelBleed()
    {
        QFETCH(bool, picture);
        TCoverDocument doc = EmptyDocument();
        ReadLabelSettings(doc.Settings);
        doc.Settings.Colors[ciRoundLabel] = picture ? White : Red;
        doc.Settings.Colors[ciSpare] = Red;
        doc.Settings.Colors[ciLines] = Blue;
        if (picture)
            doc.Record.Images[0] = Image(redPicture, TSurfaceCode::RoundLabel, 0, 0, 1, 1, fsRoundLabel);
        TImagePrintJob job(Dpi);
        TLabelPrinter printer(job, doc);
        TLabelPrintOptions options;
        options.Positions = {true, false, false};
        options.BleedMm = 3;
        QCOMPARE(printer.PrintLabels(options).Status, TPrintOutcome::Printed);
        const QImage &page = job.Jobs()[0].Pages[0];
        const double D = MmToPx(doc.Settings.OuterDiameter * 25.4), d = MmToPx(doc.Settings.InnerDiameter * 25.4);
        const double b = MmToPx(3);
        const QRect border = Bounds(page, IsBlue), disc = Bounds(page, IsRed);
        QVERIFY2(std::abs(border.width() - D) <= 2, qPrintable(QString::number(border.width())));
        QVERIFY2(std::abs(disc.width() - (D + 2 * b)) <= 3, qPrintable(QString::number(disc.width())));
        // Across the middle: the hole is white for d - 2b, inside the
        // hole's border.
        const int y = border.center().y();
        const QRect row(border.left(), y, border.width(), 1);
        const QRect whiteHole = Bounds(page, [](QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; }, row);
        QVERIFY2(std::abs(whiteHole.width() - (d - 2 * b)) <= 3, qPrintable(QString::number(whiteHole.width())));
    }

    void pageFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("one sheet") << "/a/out.svg" << 1 << QStringList{"/a/out.svg"};
        QTest::newRow("two sheets") << "/a/out.svg" << 2 << QStringList{"/a/out-1.svg", "/a/out-2.svg"};
        QTest::newRow("dots in the name") << "/a.b/my.cover.png" << 2
                                          << QStringList{"/a.b/my.cover-1.png", "/a.b/my.cover-2.png"};
        QTest::newRow("no extension, dotted folder") << "/a.b/out" << 2 << QStringList{"/a.b/out-1", "/a.b/out-2"};
        QTest::newRow("a hidden name") << "/a/.svg" << 2 << QStringList{"/a/.svg-1", "/a/.svg-2"};
    }

    void pageFileNames()
    {
        QFETCH(QString, name);
        QFETCH(int, pages);
        QFETCH(QStringList, files);
        QCOMPARE(TPageFilePrintJob::PageFileNames(name, pages), files);
    }

    void formatsFromNamesAndFilters()
    {
        QVERIFY(ExportFormatOf(QStringLiteral("a/Cover.SVG")) == TExportFormat::Svg);
        QVERIFY(ExportFormatOf(QStringLiteral("cover.png")) == TExportFormat::Png);
        QVERIFY(ExportFormatOf(QStringLiteral("cover.pdf")) == TExportFormat::Pdf);
        QVERIFY(!ExportFormatOf(QStringLiteral("cover.jpg")));
        const QStringList filters = ExportFileFilters();
        QCOMPARE(filters.size(), 3);
        QCOMPARE(ExportSuffix(ExportFormatOfFilter(filters[1])), QStringLiteral("svg"));
        QCOMPARE(WithExportSuffix(QStringLiteral("cover"), ExportFormatOfFilter(filters[1])), QStringLiteral("cover.svg"));
        QCOMPARE(WithExportSuffix(QStringLiteral("cover.v2"), ExportFormatOfFilter(filters[2])),
                 QStringLiteral("cover.v2.png"));
        // the name decides over the filter
        QCOMPARE(WithExportSuffix(QStringLiteral("cover.png"), ExportFormatOfFilter(filters[0])),
                 QStringLiteral("cover.png"));
    }

    // Two sheets, two drawings at true size, drawn alike by Qt and by
    // librsvg; texts stay text and a JPEG stays a JPEG.
    void svgSheets()
    {
        TCoverDocument doc = RedCovers();
        doc.Settings.Colors[ciInside] = Green;
        doc.FilePath = dir.filePath(QStringLiteral("A & B <1>.tvk"));
        doc.Record.Texts[0] = Text(QStringLiteral("Night & Day"), TSurfaceCode::Front, 1, 1);
        doc.Record.Images[0] = Image(jpegPicture, TSurfaceCode::Back, 1, 1, 1, 1);
        doc.Record.Images[1] = Image(halvesPicture, TSurfaceCode::Back, 3, 1, 1, 1);
        TExportTarget target;
        target.FileName = dir.filePath(QStringLiteral("cover.svg"));
        target.Format = TExportFormat::Svg;
        const TPrintOutcome outcome = ExportCover(doc, Options(3), pkAll, target);
        QCOMPARE(outcome.Status, TPrintOutcome::Printed);
        const QString first = dir.filePath(QStringLiteral("cover-1.svg")), second = dir.filePath(QStringLiteral("cover-2.svg"));
        QCOMPARE(outcome.FilesWritten, (QStringList{first, second}));
        QVERIFY(!QFile::exists(target.FileName));

        const QByteArray one = ReadAll(first), two = ReadAll(second);
        // Landscape A4, then the back on an upright sheet, in millimetres.
        QVERIFY2(one.contains("width=\"297mm\" height=\"210mm\""), one.left(300).constData());
        QVERIFY2(two.contains("width=\"210mm\" height=\"297mm\""), two.left(300).constData());
        // one unit of the drawing is one pixel at 300 ppi, exactly
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"")).match(QString::fromUtf8(one));
        QVERIFY(box.hasMatch());
        QVERIFY(std::abs(box.captured(1).toDouble() - 297 / 25.4 * Dpi) < 1e-3);
        QVERIFY(std::abs(box.captured(2).toDouble() - 210 / 25.4 * Dpi) < 1e-3);
        QVERIFY(one.contains("<title>A &amp; B &lt;1&gt;.tvk</title>"));
        QVERIFY(one.contains(">Night &amp; Day</text>"));
        QCOMPARE(two.count("data:image/jpeg;base64,"), 1);
        QCOMPARE(two.count("data:image/png;base64,"), 1);
        for (const QByteArray &svg : {one, two}) {
            QXmlStreamReader xml(svg);
            while (!xml.atEnd())
                xml.readNext();
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        }

        // Drawn at 300 ppi the covers lie where the PDF puts them: the
        // front and inside covers with their bleed, 0.6 and 0.5 in in.
        const QRectF reach = MmRect(QPointF(180, 150), -3, -3, 250, 127);
        const QImage qt = RenderSvg(first, Dpi);
        QVERIFY(!qt.isNull());
        QVERIFY2(Near(Bounds(qt, IsMarked), reach, 3), qPrintable(Describe(Bounds(qt, IsMarked), reach)));
        QVERIFY(Count(qt, IsInk, MmRect(QPointF(180, 150), 122, 0, 122, 121).toRect()) > 200); // the text
        const QImage rsvg = RsvgRender(first, Dpi);
        if (rsvg.isNull())
            QSKIP("rsvg-convert (librsvg2-bin) is not installed: drawn by Qt only");
        QVERIFY(std::abs(rsvg.width() - 3508) <= 1 && std::abs(rsvg.height() - 2480) <= 1);
        QVERIFY2(Near(Bounds(rsvg, IsMarked), reach, 3), qPrintable(Describe(Bounds(rsvg, IsMarked), reach)));
        QVERIFY(Count(rsvg, IsInk, MmRect(QPointF(180, 150), 122, 0, 122, 121).toRect()) > 200);
        // The pictures on the back, drawn by librsvg: the JPEG green.
        const QImage back = RsvgRender(second, Dpi);
        QVERIFY(Count(back, IsGreen, QRect(150 + 300 + 20, 180 + 300 + 20, 260, 260)) > 60000);
    }

    // A picture shown in part (here the front half of a picture over both
    // covers) shows only that part in the drawing too.
    void svgPicturePart()
    {
        TCoverDocument doc = EmptyDocument();
        doc.Record.Images[0] = Image(halvesPicture, TSurfaceCode::Front, 0, 0, 1, 1, fsFrontInside);
        TExportTarget target;
        target.FileName = dir.filePath(QStringLiteral("half.svg"));
        target.Format = TExportFormat::Svg;
        QCOMPARE(ExportCover(doc, Options(), pkFront, target).Status, TPrintOutcome::Printed);
        const QImage page = RenderSvg(target.FileName, 100);
        const QRect front = MmRect(QPointF(50, 60), 0, 0, 122, 121, 100).toRect().adjusted(3, 3, -3, -3);
        QVERIFY(Count(page, IsBlue, front) > front.width() * front.height() * 9 / 10);
        QCOMPARE(Count(page, IsRed, front), 0);
    }

    // In the drawing each element stops at its surface's edge as on paper,
    // a fitted picture's edge widened by the bleed: the part of a picture
    // its surface hides is not in the file (so even Qt's renderer, which
    // leaves clip paths out, shows none of it), and a clip path trims the
    // rest for a viewer that draws them (librsvg, as a browser does).
    void svgClipsPicturesToTheirSurfaces_data()
    {
        QTest::addColumn<int>("fit");
        QTest::addColumn<int>("surface");
        QTest::addColumn<QRectF>("inches"); // the picture on its surface
        QTest::addColumn<double>("bleed");
        QTest::addColumn<QRectF>("red"); // mm from the layout's corner
        QTest::newRow("front picture over the fold") << int(fsNone) << int(TSurfaceCode::Front)
                                                     << QRectF(-0.5, 0.5, 1, 1) << 0.0 << QRectF(122, 12.7, 12.7, 25.4);
        QTest::newRow("front picture past the corner stops at the cut, bleed or not")
            << int(fsNone) << int(TSurfaceCode::Front) << QRectF(4.5, 4.5, 1, 1) << 3.0
            << QRectF(122 + 114.3, 114.3, 7.7, 6.7);
        QTest::newRow("inside picture over the fold") << int(fsNone) << int(TSurfaceCode::Inside)
                                                      << QRectF(4.5, -0.5, 1, 1) << 0.0 << QRectF(114.3, 0, 7.7, 12.7);
        QTest::newRow("picture fitted to the front, 3 mm bleed")
            << int(fsFront) << int(TSurfaceCode::Front) << QRectF(0, 0, 0, 0) << 3.0 << QRectF(122, -3, 125, 127);
    }

    void svgClipsPicturesToTheirSurfaces()
    {
        QFETCH(int, fit);
        QFETCH(int, surface);
        QFETCH(QRectF, inches);
        QFETCH(double, bleed);
        QFETCH(QRectF, red);
        TCoverDocument doc = EmptyDocument();
        doc.Settings.Colors[ciLines] = White; // nothing but the picture
        TImageElementRecord image = Image(bigRedPicture, TSurfaceCode(surface), float(inches.x()), float(inches.y()),
                                          float(inches.width()), float(inches.height()), TFitStyle(fit));
        if (fit == fsFront) {
            image.WidthInches = doc.Settings.FrontWidth;
            image.HeightInches = doc.Settings.FrontHeight;
        }
        doc.Record.Images[0] = image;
        TExportTarget target;
        target.FileName = dir.filePath(QStringLiteral("clipped-%1.svg").arg(QTest::currentDataTag()).replace(' ', '-'));
        target.Format = TExportFormat::Svg;
        QCOMPARE(ExportCover(doc, Options(bleed), pkFrontInside, target).Status, TPrintOutcome::Printed);
        const QByteArray svg = ReadAll(target.FileName);
        QVERIFY(svg.contains("<clipPath id=\"clip1\">"));
        QVERIFY(svg.contains("version=\"1.1\""));
        QCOMPARE(svg.count("data:image/png;base64,"), 1);

        const QRectF expected = MmRect(QPointF(180, 150), red.x(), red.y(), red.width(), red.height());
        const QImage qt = RenderSvg(target.FileName, Dpi);
        QVERIFY2(Near(Bounds(qt, IsRed), expected), qPrintable(Describe(Bounds(qt, IsRed), expected)));
        const QImage rsvg = RsvgRender(target.FileName, Dpi);
        if (rsvg.isNull())
            QSKIP("rsvg-convert (librsvg2-bin) is not installed: drawn by Qt only");
        QVERIFY2(Near(Bounds(rsvg, IsRed), expected), qPrintable(Describe(Bounds(rsvg, IsRed), expected)));
    }

    // A text wider than its surface stops at the fold in the drawing too;
    // it stays text.
    void svgClipsTexts()
    {
        TCoverDocument doc = EmptyDocument();
        doc.Settings.Colors[ciLines] = White;
        doc.Record.Texts[0] = Text(QStringLiteral("WWWWWWWWWW"), TSurfaceCode::Inside, 4.2f, 1, 0, 48);
        doc.Record.Texts[1] = Text(QStringLiteral("MMMMMMMMMM"), TSurfaceCode::Front, -1.0f, 2, 0, 48);
        TExportTarget target;
        target.FileName = dir.filePath(QStringLiteral("clipped-text.svg"));
        target.Format = TExportFormat::Svg;
        QCOMPARE(ExportCover(doc, Options(), pkFrontInside, target).Status, TPrintOutcome::Printed);
        const QByteArray svg = ReadAll(target.FileName);
        QVERIFY(svg.contains(">WWWWWWWWWW</text>"));
        QVERIFY(svg.contains(">MMMMMMMMMM</text>"));
        const QImage rsvg = RsvgRender(target.FileName, Dpi);
        if (rsvg.isNull())
            QSKIP("rsvg-convert (librsvg2-bin) is not installed");
        // The inside's text ends at the fold, the front's starts there.
        const QPointF corner(180, 150);
        const QRect insideText = Bounds(rsvg, IsInk, MmRect(corner, 0, 25.4, 244, 25.4).toRect());
        const QRect frontText = Bounds(rsvg, IsInk, MmRect(corner, 0, 50.8, 244, 25.4).toRect());
        const double fold = corner.x() + MmToPx(122);
        QVERIFY2(!insideText.isEmpty() && std::abs(insideText.right() + 1 - fold) <= 2,
                 qPrintable(QString::number(insideText.right())));
        QVERIFY2(!frontText.isEmpty() && std::abs(frontText.left() - fold) <= 2,
                 qPrintable(QString::number(frontText.left())));
    }

    // On the label sheet each label's elements stop at the label's square,
    // as in print.
    void svgClipsTheLabelToItsSquare()
    {
        TCoverDocument doc = EmptyDocument();
        ReadLabelSettings(doc.Settings);
        doc.Record.Images[0] = Image(bigRedPicture, TSurfaceCode::RoundLabel, -0.5f, 0.5f, 1, 1);
        TLabelPrintOptions options;
        options.Positions = {true, false, false};
        TExportTarget target;
        target.FileName = dir.filePath(QStringLiteral("label-clipped.svg"));
        target.Format = TExportFormat::Svg;
        QCOMPARE(ExportLabels(doc, options, target).Status, TPrintOutcome::Printed);
        const QPointF corner(doc.Settings.LabelXMargin[0] * Dpi, doc.Settings.LabelYMargin[0] * Dpi);
        const QRectF expected(corner.x(), corner.y() + 0.5 * Dpi, 0.5 * Dpi, Dpi);
        const QImage qt = RenderSvg(target.FileName, Dpi);
        QVERIFY2(Near(Bounds(qt, IsRed), expected), qPrintable(Describe(Bounds(qt, IsRed), expected)));
        const QImage rsvg = RsvgRender(target.FileName, Dpi);
        if (rsvg.isNull())
            QSKIP("rsvg-convert (librsvg2-bin) is not installed: drawn by Qt only");
        QVERIFY2(Near(Bounds(rsvg, IsRed), expected), qPrintable(Describe(Bounds(rsvg, IsRed), expected)));
    }

    // Each clip makes a layer of its own, written by its own SVG writer:
    // the names they define stay apart, and a font whose name Qt writes
    // as it is ("&", quotes) still gives a readable file.
    void svgLayersStayApart()
    {
        const QString file = dir.filePath(QStringLiteral("layers.svg"));
        TPageFilePrintJob job(file, TPageFileFormat::Svg, QPageSize(QPageSize::A6), 100);
        job.BeginJob(QStringLiteral("layers"));
        auto gradient = [](QColor to) {
            return [to](QPainter &p) {
                QLinearGradient g(0, 0, 100, 0);
                g.setColorAt(0, Qt::white);
                g.setColorAt(1, to);
                p.fillRect(QRect(0, 0, 300, 100), g);
            };
        };
        {
            const TSurfaceClip clip(job, QRect(0, 0, 100, 100));
            job.Draw(gradient(Qt::red));
        }
        {
            const TSurfaceClip clip(job, QRect(0, 100, 100, 100));
            job.Draw([](QPainter &p) {
                p.setFont(QFont(QStringLiteral("Rock & \"Roll\" <Live>")));
                p.drawText(QPointF(10, 150), QStringLiteral("Encore"));
            });
            job.Draw(gradient(Qt::blue));
        }
        job.Draw(gradient(Qt::green));
        job.EndJob();
        job.Commit();
        const QByteArray svg = ReadAll(file);
        QXmlStreamReader xml(svg);
        QStringList ids, references;
        static const QRegularExpression url(QStringLiteral("url\\(#([^)]+)\\)"));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                if (a.name() == QLatin1String("id"))
                    ids << a.value().toString();
                for (const QRegularExpressionMatch &m : url.globalMatch(a.value().toString()))
                    references << m.captured(1);
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
        QCOMPARE(references.size(), 5); // two clip paths, three gradients
        for (const QString &r : references)
            QVERIFY2(ids.contains(r), qPrintable(r));
        QVERIFY(svg.contains(">Encore</text>"));
        QVERIFY(svg.contains("Rock &amp; &quot;Roll&quot; &lt;Live&gt;"));
    }

    // PNG pictures of the sheets at the resolution asked for, which the
    // file records.
    void pngSheets_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("bleed");
        QTest::newRow("150 ppi") << 150 << 0.0;
        QTest::newRow("400 ppi with bleed") << 400 << 2.0;
    }

    void pngSheets()
    {
        QFETCH(int, dpi);
        QFETCH(double, bleed);
        TExportTarget target;
        target.FileName = dir.filePath(QStringLiteral("front-%1.png").arg(dpi));
        target.Format = TExportFormat::Png;
        target.Dpi = dpi;
        target.Paper = QPageSize(QPageSize::Letter);
        const TPrintOutcome outcome = ExportCover(RedCovers(), Options(bleed), pkFront, target);
        QCOMPARE(outcome.Status, TPrintOutcome::Printed);
        QCOMPARE(outcome.FilesWritten, QStringList{target.FileName});
        const QImage page(target.FileName);
        QCOMPARE(page.size(), QSize(int(8.5 * dpi), 11 * dpi));
        QCOMPARE(page.dotsPerMeterX(), int(std::lround(dpi / 0.0254)));
        QCOMPARE(page.dotsPerMeterY(), int(std::lround(dpi / 0.0254)));
        const QPointF corner(0.5 * dpi, 0.6 * dpi);
        const QRectF reach = MmRect(corner, -bleed, -bleed, 122 + 2 * bleed, 121 + 2 * bleed, dpi);
        const QRect found = Bounds(page.convertToFormat(QImage::Format_RGB32), IsMarked);
        QVERIFY2(Near(found, reach), qPrintable(Describe(found, reach)));
        const QRectF cut = MmRect(corner, 0, 0, 122, 121, dpi);
        const QRect outline = Bounds(page.convertToFormat(QImage::Format_RGB32), IsBlue);
        QVERIFY2(Near(outline, cut), qPrintable(Describe(outline, cut)));
    }

    void pngLabelSheet()
    {
        TCoverDocument doc = EmptyDocument();
        ReadLabelSettings(doc.Settings);
        doc.Settings.Colors[ciRoundLabel] = Red;
        TLabelPrintOptions options;
        options.Positions = {true, true, false};
        TExportTarget target;
        target.FileName = dir.filePath(QStringLiteral("labels.png"));
        target.Format = TExportFormat::Png;
        target.Dpi = 100;
        QCOMPARE(ExportLabels(doc, options, target).Status, TPrintOutcome::Printed);
        const QImage page = QImage(target.FileName).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(page.size(), QSize(827, 1169)); // A4 at 100 ppi
        const QRect discs = Bounds(page, IsRed);
        const double D = doc.Settings.OuterDiameter * 100;
        QVERIFY(std::abs(discs.left() - doc.Settings.LabelXMargin[0] * 100) <= 2);
        QVERIFY(std::abs(discs.top() - doc.Settings.LabelYMargin[0] * 100) <= 2);
        // the rim is drawn in the border's colour
        QVERIFY2(std::abs(discs.bottom() - (doc.Settings.LabelYMargin[1] * 100 + D)) <= 3,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(discs.bottom()).arg(doc.Settings.LabelYMargin[1]).arg(D)));
    }

    // A failure writes no file of the set and keeps those there before; the
    // reason names the file.
    void failuresKeepTheOldFiles()
    {
        const QString first = dir.filePath(QStringLiteral("kept-1.svg"));
        {
            QFile f(first);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kept-2.svg")));
        TExportTarget target;
        target.FileName = dir.filePath(QStringLiteral("kept.svg"));
        target.Format = TExportFormat::Svg;
        TPrintOutcome outcome = ExportCover(EmptyDocument(), Options(), pkAll, target);
        QCOMPARE(outcome.Status, TPrintOutcome::Failed);
        QVERIFY2(outcome.Reason.contains(QStringLiteral("kept-2.svg")), qPrintable(outcome.Reason));
        QCOMPARE(ReadAll(first), QByteArray("old"));

        // aborted half way: nothing written
        target.Format = TExportFormat::Png;
        target.FileName = dir.filePath(QStringLiteral("kept-1.svg"));
        bool aborted = false;
        const TCoverDocument empty = EmptyDocument();
        outcome = ExportPages(target, [&](TPrintJob &job) {
            job.BetweenSteps = [&job, &aborted] {
                aborted = true;
                job.AbortJob();
            };
            return TCoverPrinter(job, empty, Options()).PrintCover(pkFront);
        });
        QVERIFY(aborted);
        QCOMPARE(outcome.Status, TPrintOutcome::Aborted);
        QCOMPARE(ReadAll(first), QByteArray("old"));

        // a pipe in the file's place is refused, not written into or replaced
        const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        target.FileName = pipe;
        outcome = ExportCover(EmptyDocument(), Options(), pkFront, target);
        QCOMPARE(outcome.Status, TPrintOutcome::Failed);
        QVERIFY2(outcome.Reason.contains(QStringLiteral("not a regular file")), qPrintable(outcome.Reason));
        QCOMPARE(SafeFiles::Inspect(pipe).Kind, SafeFiles::TFileKind::Other);

        // a folder that does not exist
        target.FileName = dir.filePath(QStringLiteral("nowhere/cover.png"));
        outcome = ExportCover(EmptyDocument(), Options(), pkFront, target);
        QCOMPARE(outcome.Status, TPrintOutcome::Failed);
        QVERIFY2(outcome.Reason.contains(QStringLiteral("cover.png")), qPrintable(outcome.Reason));
    }

    void storedOptions()
    {
        QCOMPARE(BoundedBleedMm(-1), 0.0);
        QCOMPARE(BoundedBleedMm(7), MaxBleedMm);
        QCOMPARE(BoundedBleedMm(std::nan("")), 0.0);
        QCOMPARE(ReadPrintBleed(), 0.0);
        QVERIFY(!ReadPrintCaseSize());
        WritePrintBleed(2.5);
        WritePrintCaseSize(true);
        TCoverPrintOptions o = ReadCoverPrintOptions();
        QCOMPARE(o.BleedMm, 2.5);
        QVERIFY(o.CaseSize);
        TVKRegistry::WriteRegString(QString(), QStringLiteral("Preferences"), QStringLiteral("PrintBleed"),
                                    QStringLiteral("lots"));
        QCOMPARE(ReadPrintBleed(), 0.0);
        TVKRegistry::WriteRegString(QString(), QStringLiteral("Preferences"), QStringLiteral("PrintBleed"),
                                    QStringLiteral("12"));
        QCOMPARE(ReadPrintBleed(), MaxBleedMm);
        WritePrintBleed(0);
        WritePrintCaseSize(false);
    }
};

TARVIK_TEST_MAIN(TestExport)
#include "test_Export.moc"
