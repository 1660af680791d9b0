// The wizard's window-free rules: track number prefixes, the number format
// check, the spine text it proposes, preview sizes, the fit of the track
// font to a cover's height, and the blocks the track lists and long titles
// are set in.

#include "BlockFit.h"
#include "Placement.h"
#include "TestSupport.h"
#include "TrackFit.h"
#include "WizardFields.h"

#include <QFontDatabase>

#include <cmath>

using namespace WizardFields;

class TestWizardLogic : public QObject {
    Q_OBJECT
private:
    static TTextStyleRecord TrackStyle(int size)
    {
        TTextStyleRecord s;
        s.FontName = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        s.FontSize = size;
        return s;
    }
    static QStringList Lines(int n)
    {
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines << QStringLiteral("Track title number %1").arg(i + 1);
        return lines;
    }

private slots:
    void numberPrefix_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("twoDigits");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("default") << "# - " << 0 << false << "1 - ";
        QTest::newRow("two digits") << "# - " << 0 << true << "01 - ";
        QTest::newRow("ten either way") << "# - " << 9 << true << "10 - ";
        QTest::newRow("all digits of 100") << "# - " << 99 << false << "100 - ";
        QTest::newRow("text around") << "Track #." << 4 << false << "Track 5.";
        QTest::newRow("first # only") << "#/#" << 2 << false << "3/#";
        QTest::newRow("ends in #") << " #" << 6 << true << " 07";
    }
    void numberPrefix()
    {
        QFETCH(QString, format);
        QFETCH(int, index);
        QFETCH(bool, twoDigits);
        QFETCH(QString, prefix);
        QCOMPARE(NumberPrefix(format, index, twoDigits), prefix);
    }

    void numberFormatNeedsHash_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("usable");
        QTest::newRow("default") << "# - " << true;
        QTest::newRow("blank and #") << " #" << true;
        QTest::newRow("no #") << "Track " << false;
        QTest::newRow("empty") << "" << false;
    }
    void numberFormatNeedsHash()
    {
        QFETCH(QString, format);
        QFETCH(bool, usable);
        QCOMPARE(IsNumberFormat(format), usable);
    }

    void spineDefault_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("artistFirst");
        QTest::addColumn<QString>("spine");
        QTest::newRow("artist first") << "T" << "A" << true << "A - T";
        QTest::newRow("title first") << "T" << "A" << false << "T - A";
        QTest::newRow("no author") << "T" << "" << true << "";
        QTest::newRow("no title") << "" << "A" << true << "";
    }
    void spineDefault()
    {
        QFETCH(QString, title);
        QFETCH(QString, author);
        QFETCH(bool, artistFirst);
        QFETCH(QString, spine);
        QCOMPARE(SpineDefault(title, author, artistFirst), spine);
    }

    void previewSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("preview");
        QTest::newRow("landscape") << QSize(640, 480) << QSize(62, 46);
        QTest::newRow("portrait") << QSize(100, 300) << QSize(20, 62);
        QTest::newRow("small keeps its size") << QSize(40, 40) << QSize(40, 40);
        QTest::newRow("square") << QSize(500, 500) << QSize(62, 62);
        QTest::newRow("one side over") << QSize(63, 10) << QSize(62, 9);
        QTest::newRow("camera") << QSize(6000, 4000) << QSize(62, 41);
    }
    void previewSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, preview);
        QCOMPARE(PreviewSize(picture), preview);
    }

    // The block: 0.2 inch above and below, each line's height, 1 pixel
    // between lines; empty lines count.
    void trackBlockHeight()
    {
        QFont font = TrackFit::StyleFont(TrackStyle(11));
        QImage canvas(1, 1, QImage::Format_ARGB32);
        canvas.setDotsPerMeterX(qRound(96 / 0.0254));
        canvas.setDotsPerMeterY(qRound(96 / 0.0254));
        const double line = QFontMetricsF(font, &canvas).height();
        QCOMPARE(TrackFit::TrackBlockHeight({}, font, 96), 38);
        QCOMPARE(TrackFit::TrackBlockHeight({QStringLiteral("a")}, font, 96), qRound(38 + line));
        QCOMPARE(TrackFit::TrackBlockHeight({QStringLiteral("a"), QString(), QStringLiteral("c")}, font, 96),
                 qRound(38 + 3 * line + 2));
    }

    // Thirty lines do not fit 4.72 inches at 11 points: the size drops one
    // point at a time to the largest that fits, block plus 10 pixels.
    void fitShrinksToLargestFittingSize()
    {
        const QStringList lines = Lines(30);
        const float height = 4.72f;
        const int limit = qRound(96 * height);
        const int size = TrackFit::FitTrackFont(TrackStyle(11), lines, 96, height);
        QVERIFY2(size < 11 && size >= TrackFit::MinTrackFontSize, qPrintable(QString::number(size)));
        auto block = [&](int points) { return TrackFit::TrackBlockHeight(lines, TrackFit::StyleFont(TrackStyle(points)), 96); };
        QVERIFY(block(size) + 10 <= limit);
        QVERIFY(block(size + 1) + 10 > limit);
        // A list that fits keeps its size.
        QCOMPARE(TrackFit::FitTrackFont(TrackStyle(11), Lines(5), 96, height), 11);
    }

    // The fit gives what stepping down a point at a time gives, for the
    // sizes and lists a cover has, in plain and bold type; a size from a
    // damaged settings file takes as few measurements as any other.
    void fitEqualsSteppingDown_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<float>("height");
        for (int size : {6, 7, 9, 11, 14, 24, 48, 72})
            for (int lines : {1, 12, 30, 60, 99})
                for (bool bold : {false, true})
                    QTest::addRow("%d pt, %d lines%s", size, lines, bold ? ", bold" : "")
                        << size << lines << bold << 4.72f;
        QTest::newRow("tall cover") << 36 << 20 << false << 11.0f;
        QTest::newRow("largest stored size") << 1000 << 12 << false << 4.72f;
    }
    void fitEqualsSteppingDown()
    {
        QFETCH(int, size);
        QFETCH(int, lines);
        QFETCH(bool, bold);
        QFETCH(float, height);
        TTextStyleRecord style = TrackStyle(size);
        if (bold)
            style.FontStyle |= fbBold;
        const QStringList text = Lines(lines);
        const int limit = static_cast<int>(std::round(96 * height));
        int stepped = size;
        QFont font = TrackFit::StyleFont(style);
        while (TrackFit::TrackBlockHeight(text, font, 96) + 10 > limit && stepped > TrackFit::MinTrackFontSize)
            font.setPointSize(--stepped);
        QCOMPARE(TrackFit::FitTrackFont(style, text, 96, height), stepped);
    }

    // Hundreds of lines stop at the minimum size instead of going below 1;
    // a style already smaller is not enlarged.
    void fitStopsAtMinimum()
    {
        QCOMPARE(TrackFit::FitTrackFont(TrackStyle(11), Lines(400), 96, 4.72f), TrackFit::MinTrackFontSize);
        QCOMPARE(TrackFit::FitTrackFont(TrackStyle(4), Lines(400), 96, 4.72f), 4);
    }

    // The column distances are their own figures in each unit, not
    // conversions (0.2 in is not 0.5 cm).
    void placementColumns()
    {
        TCoverSettings s;
        s.InsideWidth = 4.72f;
        s.BackWidth = 5.9f;
        s.LeftSpineWidth = 0.25f;
        s.RightSpineWidth = 0.25f;
        QCOMPARE(PlacementDistances(false).FirstLineY, 0.5);
        QCOMPARE(PlacementDistances(true).FirstLineY, 0.2);
        QCOMPARE(PlacementDistances(true).LabelTitleY, 3.23);
        QCOMPARE(TrackColumnX(s, TSurfaceCode::Inside, true), 0.4);
        QCOMPARE(TrackColumnX(s, TSurfaceCode::Back, true), 0.25 + 0.4);
        QVERIFY(qAbs(TrackColumnX(s, TSurfaceCode::Back, false) - (0.635 + 1.0)) < 1e-4);
        QVERIFY(qAbs(TimeColumnX(s, TSurfaceCode::Inside, true) - (4.72 - 0.59)) < 1e-4);
        QVERIFY(qAbs(TimeColumnX(s, TSurfaceCode::Back, false) - (5.9 * 2.54 - 0.25 * 2.54 - 1.5)) < 1e-4);
        QCOMPARE(StyleOfRole(TTextRole::TrackTime), 2);
        QCOMPARE(StyleOfRole(TTextRole::LabelTrack), 6);
    }

    // A track's time after a tab on its own line; empty lines and unknown
    // times leave nothing; times beyond the typed lines stand alone.
    void trackLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no times") << QStringList{"1 - A", "", "3 - C"} << QList<int>{}
                                  << QStringList{"1 - A", "3 - C"};
        QTest::newRow("times") << QStringList{"1 - A", "", "3 - C"} << QList<int>{185, 60, 3600}
                               << QStringList{"1 - A\t3:05", "3 - C\t60:00"};
        QTest::newRow("unknown time") << QStringList{"A", "B"} << QList<int>{0, 59} << QStringList{"A", "B\t0:59"};
        QTest::newRow("more times than lines") << QStringList{"A"} << QList<int>{61, 0, 62}
                                               << QStringList{"A\t1:01", "\t1:02"};
    }
    void trackLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, times);
        QFETCH(QStringList, expected);
        QCOMPARE(BlockFit::TrackLines(lines, times), expected);
    }

    // Few lines keep the style's size in one column; many are set in
    // columns, each fitting its part of the box at the size chosen.
    void columns_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("severalColumns");
        QTest::newRow("3") << 3 << false;
        QTest::newRow("99") << 99 << true;
    }
    void columns()
    {
        QFETCH(int, count);
        QFETCH(bool, severalColumns);
        const QFont font = BlockFit::StyleFont(TrackStyle(11));
        QStringList lines = Lines(count);
        for (QString &l : lines)
            l += QStringLiteral("\t4:33");
        const BlockFit::TColumns c = BlockFit::FitColumns(lines, font, 11, 4.2, 4.3, 4, 5);
        QCOMPARE(c.Parts.size() > 1, severalColumns);
        QStringList all;
        for (const QStringList &part : c.Parts)
            all += part;
        QCOMPARE(all, lines); // every line once, in order
        QVERIFY(c.PointSize >= 5 && c.PointSize <= 11);
        if (!severalColumns)
            QCOMPARE(c.PointSize, 11);
        QVERIFY(c.Parts.size() * c.ColumnWidth + (c.Parts.size() - 1) * c.Gap <= 4.2 + 1e-9);
        for (const QStringList &part : c.Parts) {
            const QSizeF s = BlockFit::NaturalSize(part, font, c.PointSize);
            QVERIFY(s.width() <= c.ColumnWidth && s.height() <= c.Height);
        }
    }

    // Under the hole, whatever the label's size: the box's corners stay
    // inside the rim and below the hole.
    void ringUnderTheHole_data()
    {
        QTest::addColumn<double>("outer");
        QTest::addColumn<double>("inner");
        QTest::addColumn<int>("count");
        QTest::newRow("CD, 12 tracks") << 11.5 / 2.54 << 4.5 / 2.54 << 12;
        QTest::newRow("CD, 99 tracks") << 11.5 / 2.54 << 4.5 / 2.54 << 99;
        QTest::newRow("mini disc") << 7.8 / 2.54 << 2.2 / 2.54 << 20;
        QTest::newRow("large hole") << 11.5 / 2.54 << 8.0 / 2.54 << 5;
    }
    void ringUnderTheHole()
    {
        QFETCH(double, outer);
        QFETCH(double, inner);
        QFETCH(int, count);
        const BlockFit::TRingFit fit = BlockFit::FitUnderHole(Lines(count), BlockFit::StyleFont(TrackStyle(10)), 10,
                                                              outer, inner, 0.1, 3, 2);
        const QPointF centre(outer / 2, outer / 2);
        QVERIFY(fit.Box.top() >= centre.y() + inner / 2);
        for (const QPointF corner : {fit.Box.bottomLeft(), fit.Box.bottomRight(), fit.Box.topLeft()})
            QVERIFY(std::hypot(corner.x() - centre.x(), corner.y() - centre.y()) <= outer / 2 - 0.1 + 1e-6);
        QVERIFY(fit.Columns.PointSize >= 2);
        for (const QStringList &part : fit.Columns.Parts) {
            const QSizeF s = BlockFit::NaturalSize(part, BlockFit::StyleFont(TrackStyle(10)), fit.Columns.PointSize);
            QVERIFY(s.width() <= fit.Columns.ColumnWidth && s.height() <= fit.Box.height());
        }
    }

    // A text too long for its width: a smaller size down to the least one,
    // then lines broken between words, each of them fitting.
    void fitLine_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("smaller");
        QTest::addColumn<bool>("broken");
        QTest::newRow("fits") << 2 << false << false;
        QTest::newRow("smaller") << 8 << true << false;
        QTest::newRow("in lines") << 30 << true << true;
    }
    void fitLine()
    {
        QFETCH(int, words);
        QFETCH(bool, smaller);
        QFETCH(bool, broken);
        QStringList text;
        for (int i = 0; i < words; ++i)
            text << QStringLiteral("Word%1").arg(i);
        const QFont font = BlockFit::StyleFont(TrackStyle(20));
        const BlockFit::TLineFit fit = BlockFit::FitLine(text.join(u' '), font, 20, 8, 4.0);
        QCOMPARE(fit.PointSize < 20, smaller);
        QCOMPARE(fit.Text.contains(u'\n'), broken);
        QVERIFY(fit.PointSize >= 8);
        QCOMPARE(fit.Text.split(u'\n').join(u' '), text.join(u' '));
        for (const QString &line : fit.Text.split(u'\n'))
            QVERIFY(BlockFit::NaturalSize({line}, font, fit.PointSize).width() <= 4.0);
    }
};

TARVIK_TEST_MAIN(TestWizardLogic)
#include "test_wizard_logic.moc"
