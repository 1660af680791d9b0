// Makes the sample covers of examples/: their pictures, drawn here so they
// need no file from elsewhere, and their documents, made through the program
// itself so they hold what a user's saved document holds.
//
// The album and the label are laid out here as records, opened in the real
// main window and saved from it again (the window places fitted pictures and
// curved texts as it always does). The third is what the wizard makes from a
// real CDDB entry, as a user gets it after Finish, then saved. Every picture
// is stored by its file name alone: a document finds a picture of that name
// in its own folder, wherever the samples are installed.
//
// Run: scripts/make-samples.sh (or build/bench/samples/make_samples EXAMPLES-FOLDER CDDB-ENTRY)

#include "BenchApp.h"
#include "CDDBParser.h"
#include "DocumentFile.h"
#include "TfrmTarvik.h"
#include "TfrmWizard.h"
#include "SampleCovers.h"
#include "TSurfacePanel.h"
#include "WizardLines.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QToolButton>

#include <cmath>
#include <cstdio>

namespace {

// Packs the channels into a TColor with red in the low byte, green in the next and blue in the
// third: Rgb(30, 32, 60) gives 30 + 32·256 + 60·65536 = 3940382.
constexpr TColor Rgb(int r, int g, int b)
{
    return TColor(r | (g << 8) | (b << 16));
}

// Runs the event loop five times, so events queued by an open, a wizard click or a surface switch
// are handled before the next step reads the window.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Looks up a child of type T with this object name anywhere under `parent`. A missing one stops
// the program through qFatal, so callers never get a null pointer.
template <class T>
T *Find(QObject *parent, const char *name)
{
    T *child = parent->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("make_samples: no %s", name);
    return child;
}

// A path ending in ".jpg" is written as JPEG at quality 90, and any other path as PNG at the
// default quality. A failed write is reported and returns false, so main records the failure
// without stopping.
bool SavePicture(const QImage &image, const QString &path)
{
    const bool jpeg = path.endsWith(QLatin1String(".jpg"));
    if (image.save(path, jpeg ? "JPG" : "PNG", jpeg ? 90 : -1))
        return true;
    std::fprintf(stderr, "make_samples: cannot write %s\n", qPrintable(path));
    return false;
}

// --- Pictures -------------------------------------------------------------

// A fjord at dawn: sky, mountains in three layers, still water reflecting
// them, for the album's front cover.
QImage FjordPhoto()
{
    // A 1400-pixel square whose horizon at row 860 leaves 540 rows of water below the sky.
    const int size = 1400;
    QImage img(size, size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int horizon = 860;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(24, 38, 82));
    sky.setColorAt(0.45, QColor(112, 96, 150));
    sky.setColorAt(0.8, QColor(236, 150, 120));
    sky.setColorAt(1, QColor(252, 214, 160));
    p.fillRect(0, 0, size, horizon, sky);
    // a few stars high up
    QRandomGenerator rnd(1977);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        p.setBrush(QColor(255, 255, 255, 60 + int(rnd.bounded(150))));
        const double r = 1 + rnd.bounded(2.0);
        // Stars fall only in the top 320 rows, radius 1 to 3 pixels.
        p.drawEllipse(QPointF(rnd.bounded(size), rnd.bounded(320.0)), r, r);
    }
    // the low sun behind the ridges
    QRadialGradient glow(QPointF(880, horizon - 40), 360);
    // The glow fades to alpha 0 at its radius of 360, so the disc's edge blends into the sky.
    glow.setColorAt(0, QColor(255, 236, 190, 230));
    glow.setColorAt(1, QColor(255, 236, 190, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(880, horizon - 40), 360, 360);

    // Each ridge is a random walk. Every 35 pixels across, y moves by up to ±height and is kept
    // between base − 2·height and 10 rows above the horizon; for base 560 and height 38 that is
    // 484 to 850. The shape is then closed along the horizon and filled.
    auto ridge = [&](int base, int height, int seed, QColor colour) {
        QRandomGenerator r(seed);
        QPainterPath path;
        path.moveTo(0, horizon);
        double y = base;
        for (int x = 0; x <= size; x += 35) {
            y += r.bounded(2.0 * height) - height;
            y = std::clamp(y, double(base - 2 * height), double(horizon - 10));
            path.lineTo(x, y);
        }
        path.lineTo(size, horizon);
        path.closeSubpath();
        p.setBrush(colour);
        p.drawPath(path);
        return path;
    };
    // Drawn back to front: each later ridge sits lower and darker and covers part of the one
    // before.
    ridge(560, 38, 7, QColor(92, 84, 132));
    ridge(660, 30, 11, QColor(58, 56, 98));
    ridge(770, 22, 23, QColor(30, 32, 60));

    // the water: the sky and the ridges upside down, darker, with ripples
    const QImage above = img.copy(0, horizon - (size - horizon), size, size - horizon).mirrored(false, true);
    p.drawImage(0, horizon, above);
    // A translucent dark blue over the whole reflection makes the water darker than the sky.
    p.fillRect(0, horizon, size, size - horizon, QColor(10, 18, 44, 120));
    for (int i = 0; i < 70; ++i) {
        // pow(u, 1.6) with u in [0, 1) crowds the ripples toward the horizon. Each strip grows
        // thicker with depth, from 2 pixels at the horizon to about 8 at the bottom edge.
        const double y = horizon + 8 + std::pow(rnd.bounded(1.0), 1.6) * (size - horizon);
        const double w = 60 + rnd.bounded(260.0);
        p.setBrush(QColor(255, 226, 180, 30 + int(rnd.bounded(50))));
        p.drawRect(QRectF(rnd.bounded(size) - w / 2, y, w, 2 + (y - horizon) / 90));
    }
    return img;
}

// Morning light through birch trunks, for the album's back cover.
QImage BirchPhoto()
{
    // Each of the three layers draws nine trunks. Later layers are wider (about 14, 30 and 46
    // pixels, plus up to 12), darker (shade 250, 225, 200) and more opaque (alpha 120, 180, 240),
    // so they read as nearer.
    const int w = 1200, h = 800;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0, QColor(236, 226, 190));
    bg.setColorAt(0.6, QColor(168, 176, 120));
    bg.setColorAt(1, QColor(70, 92, 62));
    p.fillRect(img.rect(), bg);
    QRandomGenerator rnd(4242);
    p.setPen(Qt::NoPen);
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 0; i < 9; ++i) {
            const double x = rnd.bounded(double(w));
            const double tw = 14 + layer * 16 + rnd.bounded(12.0);
            const int shade = 250 - layer * 25;
            p.setBrush(QColor(shade, shade - 6, shade - 18, 120 + layer * 60));
            p.drawRect(QRectF(x, 0, tw, h));
            p.setBrush(QColor(40, 36, 30, 90 + layer * 50));
            // Eight dark bark marks per trunk, at random heights, each 30 to 90 % of the trunk's
            // width.
            for (int m = 0; m < 8; ++m)
                p.drawRect(QRectF(x, rnd.bounded(double(h)), tw * (0.3 + rnd.bounded(0.6)), 4 + rnd.bounded(8.0)));
        }
    }
    // The ground shade covers the bottom quarter, rows 600 to 800, going from clear to alpha 220.
    QLinearGradient ground(0, h * 0.75, 0, h);
    ground.setColorAt(0, QColor(60, 80, 40, 0));
    ground.setColorAt(1, QColor(44, 62, 30, 220));
    p.fillRect(0, int(h * 0.75), w, h - int(h * 0.75), ground);
    return img;
}

// Rings of a setting sun over a grid, for the disc label: the label shows
// it round, the hole in the middle.
QImage NightDriveArt()
{
    const int size = 1400;
    QImage img(size, size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A radius of 0.72·size (1008) puts the corners, 990 pixels from the centre, just inside the
    // last colour stop.
    QRadialGradient bg(QPointF(size / 2.0, size / 2.0), size * 0.72);
    bg.setColorAt(0, QColor(70, 20, 96));
    bg.setColorAt(0.6, QColor(30, 12, 58));
    bg.setColorAt(1, QColor(8, 6, 24));
    p.fillRect(img.rect(), bg);
    // the sun in bands, above the middle
    const QPointF sun(size / 2.0, size * 0.25);
    QLinearGradient sunFill(0, sun.y() - 190, 0, sun.y() + 190);
    sunFill.setColorAt(0, QColor(255, 214, 92));
    sunFill.setColorAt(1, QColor(246, 72, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(sunFill);
    p.drawEllipse(sun, 190, 190);
    // The bands use the background's middle colour, the same value LabelRecord gives the round
    // label. Seven bands, 24 pixels apart, start 30 below the sun's centre and thicken from 4 to
    // 16 pixels, cutting stripes into its lower half.
    p.setBrush(QColor(30, 12, 58));
    for (int i = 0; i < 7; ++i) {
        const double y = sun.y() + 30 + i * 24;
        p.drawRect(QRectF(0, y, size, 4 + i * 2));
    }
    // the grid of the road below
    p.setPen(QPen(QColor(0, 230, 255, 70), 2));
    // The horizon is at row 812. Road lines start 30 pixels apart on it and end 170 apart at the
    // bottom edge, which gives the grid its perspective.
    const double horizon = size * 0.58;
    for (int i = -14; i <= 14; ++i)
        p.drawLine(QPointF(size / 2.0 + i * 30, horizon), QPointF(size / 2.0 + i * 170, size));
    for (int i = 0; i < 12; ++i) {
        // The cross lines' spacing grows with the square of i/11, from the horizon at i = 0 to the
        // bottom edge at i = 11.
        const double y = horizon + std::pow(i / 11.0, 2.0) * (size - horizon);
        p.drawLine(QPointF(0, y), QPointF(size, y));
    }
    p.setPen(QPen(QColor(255, 90, 200, 200), 4));
    p.drawLine(QPointF(0, horizon), QPointF(size, horizon));
    return img;
}

// Piano keys at the foot of a sunlit wall, for the wizard's front cover:
// the upper part stays light, so the wizard's dark title reads on it.
QImage PianoPhoto()
{
    const int size = 1200;
    QImage img(size, size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, size * 0.7);
    wall.setColorAt(0, QColor(250, 242, 224));
    wall.setColorAt(1, QColor(226, 206, 170));
    p.fillRect(img.rect(), wall);
    // the window's light falling across the wall
    p.setPen(Qt::NoPen);
    // Four translucent slanted beams. Each is 90 wide at the top and shifts right and widens to
    // run from x + 200 to x + 330 at 70 % of the height.
    for (int i = 0; i < 4; ++i) {
        QPolygonF beam;
        const double x = 120 + i * 150;
        beam << QPointF(x, 0) << QPointF(x + 90, 0) << QPointF(x + 330, size * 0.7) << QPointF(x + 200, size * 0.7);
        p.setBrush(QColor(255, 250, 236, 70));
        p.drawPolygon(beam);
    }
    // the fallboard's polished edge, then the keys
    const double top = size * 0.74, bottom = size;
    QLinearGradient board(0, top - 70, 0, top);
    board.setColorAt(0, QColor(52, 28, 14));
    board.setColorAt(1, QColor(110, 62, 32));
    p.fillRect(QRectF(0, top - 70, size, 70), board);
    const int whites = 14;
    // Fourteen white keys across 1200 pixels, each about 85.7 wide.
    const double kw = double(size) / whites;
    for (int i = 0; i < whites; ++i) {
        QLinearGradient key(0, top, 0, bottom);
        key.setColorAt(0, QColor(214, 204, 180));
        key.setColorAt(1, QColor(252, 248, 234));
        p.setPen(QPen(QColor(90, 76, 60), 3));
        p.setBrush(key);
        p.drawRect(QRectF(i * kw, top, kw, bottom - top));
    }
    p.setPen(Qt::NoPen);
    // Black keys straddle the 13 boundaries between white keys, 60 % as wide and 62 % as tall.
    // Skipping boundaries where i % 7 is 2 or 6 leaves groups of two and three.
    for (int i = 0; i < whites - 1; ++i) {
        const int n = i % 7;
        if (n == 2 || n == 6)
            continue;
        QLinearGradient key(0, top, 0, top + (bottom - top) * 0.62);
        key.setColorAt(0, QColor(10, 8, 8));
        key.setColorAt(1, QColor(56, 48, 44));
        p.setBrush(key);
        p.drawRect(QRectF((i + 1) * kw - kw * 0.3, top, kw * 0.6, (bottom - top) * 0.62));
    }
    return img;
}

// --- Records --------------------------------------------------------------

struct TPlacedText {
    // One text as laid out here, positioned in centimetres on a surface. Angle 360 is what every
    // text here uses except the spines' 270. Block and Curve are copied into the record as they
    // are.
    QString Text;
    TSurfaceCode Surface = TSurfaceCode::Front;
    double XCm = 0, YCm = 0;
    int PointSize = 12;
    QString Font = QStringLiteral("Arial");
    std::uint8_t Style = 0;
    TColor Colour = clBlack;
    int Angle = 360;
    TTextBlock Block;
    TTextCurve Curve;
};

// Sets every field except Block and Curve, which callers fill in afterwards for track lists and
// curved label texts.
TPlacedText Placed(const QString &text, TSurfaceCode surface, double xCm, double yCm, int pointSize, const QString &font,
                   std::uint8_t style, TColor colour, int angle = 360)
{
    TPlacedText s;
    s.Text = text;
    s.Surface = surface;
    s.XCm = xCm;
    s.YCm = yCm;
    s.PointSize = pointSize;
    s.Font = font;
    s.Style = style;
    s.Colour = colour;
    s.Angle = angle;
    return s;
}

// Stores the position both in centimetres and in inches (1.5 cm → 0.59 in) and the same point size
// as both RealFontSize and FontSize. `slot` becomes ArrayIndex; callers pass the text's index in
// doc.Texts.
TTextElementRecord TextRecord(const TPlacedText &s, int slot)
{
    TTextElementRecord r;
    r.Text = s.Text;
    r.XPosCm = float(s.XCm);
    r.YPosCm = float(s.YCm);
    r.XPosInches = float(s.XCm / 2.54);
    r.YPosInches = float(s.YCm / 2.54);
    r.RealFontSize = s.PointSize;
    r.FontSize = s.PointSize;
    r.FontName = s.Font;
    r.FontStyle = s.Style;
    r.FontColor = s.Colour;
    r.Angle = s.Angle;
    r.Transparent = true;
    r.BackColor = clWhite;
    r.SurfaceIndex = s.Surface;
    r.ArrayIndex = slot;
    r.SavedZoom = 1;
    r.Block = s.Block;
    r.Curve = s.Curve;
    return r;
}

// The type comes from the extension: ".jpg" gives itJpg and any other name itBmp. Sizes are stored
// in both units, for example 12.2 cm → 4.80 in.
TImageElementRecord ImageRecord(const QString &file, TSurfaceCode surface, TFitStyle fit, double xCm, double yCm,
                                double wCm, double hCm, int slot, int order)
{
    TImageElementRecord r;
    r.ImageFileName = file;
    r.ImageType = file.endsWith(QLatin1String(".jpg")) ? itJpg : itBmp;
    r.XPosCm = float(xCm);
    r.YPosCm = float(yCm);
    r.XPosInches = float(xCm / 2.54);
    r.YPosInches = float(yCm / 2.54);
    r.WidthCm = float(wCm);
    r.HeightCm = float(hCm);
    r.WidthInches = float(wCm / 2.54);
    r.HeightInches = float(hCm / 2.54);
    r.Angle = 360;
    r.FitStyle = fit;
    r.SurfaceIndex = surface;
    r.ArrayIndex = slot;
    r.Order = order;
    r.SavedZoom = 1;
    return r;
}

// The width of a line of text in centimetres, as the screen sets it.
double TextWidthCm(const QString &text, const QString &family, int pointSize, bool bold = false)
{
    // The point size becomes a pixel size at 96 per inch (12 pt → 16 px), and the measured advance
    // is turned back into centimetres. An advance of 192 px gives 2 in, or 5.08 cm. The result
    // depends on the fonts installed where this runs.
    QFont font(family, pointSize);
    font.setBold(bold);
    font.setPixelSize(qRound(pointSize * 96.0 / 72.0));
    return QFontMetricsF(font).horizontalAdvance(text) / 96.0 * 2.54;
}

// Left edge that centres a line across a surface `widthCm` wide.
double Centred(double widthCm, const QString &text, const QString &family, int pointSize, bool bold = false)
{
    // For a 12.2 cm surface and an 8.2 cm line this gives 2.0 cm. A line wider than the surface
    // gives a negative edge.
    return (widthCm - TextWidthCm(text, family, pointSize, bold)) / 2;
}

struct TTrack {
    const char *Title;
    const char *Time;
};

// Numbers the tracks from 1, with a tab between title and time, and joins the lines with no
// newline after the last: "1. Blue Hour\t4:12". An empty list gives an empty string.
QString TrackBlock(const QList<TTrack> &tracks)
{
    QStringList lines;
    int n = 0;
    for (const TTrack &t : tracks)
        lines << QStringLiteral("%1. %2\t%3").arg(++n).arg(QString::fromUtf8(t.Title), QString::fromUtf8(t.Time));
    return lines.join(QLatin1Char('\n'));
}

// Starts from a cleared record with the default colours, then changes the inside, back, spine and
// line colours. The two pictures take image slots 0 and 1, and the texts fill doc.Texts in the
// order they are appended here.
TDocumentRecord AlbumRecord()
{
    TDocumentRecord doc;
    ClearDocumentRecord(doc);
    doc.Colors = DefaultDocumentColors();
    doc.Colors[ciInside] = Rgb(246, 240, 228);
    doc.Colors[ciBack] = Rgb(246, 240, 228);
    doc.Colors[ciLeftSpine] = Rgb(30, 32, 60);
    doc.Colors[ciRightSpine] = Rgb(30, 32, 60);
    doc.Colors[ciLines] = Rgb(160, 150, 130);

    const QString title = QStringLiteral("Northern Light");
    const QString artist = QStringLiteral("The Fjord Quartet");
    const QString serif = QStringLiteral("Liberation Serif");
    const QList<TTrack> tracks = {
        {"Blue Hour", "4:12"},        {"Harbour at Dawn", "5:03"}, {"Lofoten", "3:47"},
        {"Salt Wind", "4:29"},        {"The Ferry Bell", "6:15"},  {"Midnight Sun", "5:38"},
        {"Birch and Stone", "3:56"},  {"Snow Over Water", "4:44"}, {"Homeward", "7:02"},
    };
    const QString trackText = TrackBlock(tracks);

    // The front picture starts at the origin with fsFront, so the window fits it when the document
    // is opened. The back picture keeps its hand-set place with fsNone.
    doc.Images[0] = ImageRecord(QStringLiteral("northern-light-front.jpg"), TSurfaceCode::Front, fsFront, 0, 0, 12.2,
                                12.1, 0, 0);
    doc.Images[1] = ImageRecord(QStringLiteral("northern-light-back.jpg"), TSurfaceCode::Back, fsNone, 1.2, 6.1, 5.4,
                                3.6, 1, 0);

    QList<TPlacedText> texts;
    // front: the title over the sky, the artist under it
    texts.append(Placed(title, TSurfaceCode::Front, Centred(12.2, title, serif, 34), 1.2, 34, serif, 0, clWhite));
    // The artist is uppercased both for measuring and for showing, so it is centred on the text
    // that actually appears.
    texts.append(Placed(artist.toUpper(), TSurfaceCode::Front, Centred(12.2, artist.toUpper(), QStringLiteral("Arial"), 11),
                  2.9, 11, QStringLiteral("Arial"), 0, Rgb(252, 226, 190)));

    // inside: a heading and the track list, times at the block's right edge
    texts.append(Placed(title, TSurfaceCode::Inside, 1.5, 1.3, 20, serif, 0, Rgb(30, 32, 60)));
    texts.append(Placed(artist, TSurfaceCode::Inside, 1.55, 2.4, 10, QStringLiteral("Arial"), 0, Rgb(120, 110, 96)));
    TPlacedText list = Placed(trackText, TSurfaceCode::Inside, 1.5, 3.6, 12, QStringLiteral("Arial"), 0, Rgb(30, 32, 60));
    list.Block.LineSpacing = 1.5f;
    // The box width is stored in inches: 9.2 cm becomes 3.62 in.
    list.Block.BoxWidthInches = float(9.2 / 2.54);
    texts.append(list);
    texts.append(Placed(QStringLiteral("Recorded in Reine, Lofoten, in the light of June."), TSurfaceCode::Inside, 1.5,
                  10.6, 8, serif, fbItalic, Rgb(120, 110, 96)));

    // back: the track list beside the photo, notes under it
    TPlacedText backList = Placed(trackText, TSurfaceCode::Back, 7.3, 1.3, 10, QStringLiteral("Arial"), 0, Rgb(30, 32, 60));
    backList.Block.LineSpacing = 1.35f;
    backList.Block.BoxWidthInches = float(6.3 / 2.54);
    texts.append(backList);
    texts.append(Placed(title, TSurfaceCode::Back, 1.2, 1.3, 22, serif, 0, Rgb(30, 32, 60)));
    TPlacedText notes = Placed(QStringLiteral("Nine pieces for piano, cello, violin\nand clarinet, written on the islands\n"
                                   "between two summers."),
                    TSurfaceCode::Back, 1.2, 2.7, 9, serif, fbItalic, Rgb(90, 84, 72));
    notes.Block.LineSpacing = 1.2f;
    texts.append(notes);
    TPlacedText players = Placed(QStringLiteral("Ingrid Vold, piano \u00b7 Arne Lunde, cello\n"
                                            "Sunniva Berg, violin \u00b7 Tor Eide, clarinet"),
                             TSurfaceCode::Back, 7.3, 9.7, 8, serif, 0, Rgb(90, 84, 72));
    players.Block.LineSpacing = 1.3f;
    texts.append(players);
    texts.append(Placed(QStringLiteral("Total time 45:06"), TSurfaceCode::Back, 7.3, 6.4, 9, QStringLiteral("Arial"),
                  fbBold, Rgb(30, 32, 60)));

    // both spines: the title and the artist, reading from top to bottom
    const QString spine = title + QStringLiteral("  \u00b7  ") + artist;
    // The spine line is centred along 11.8 cm: a 6 cm line would start at 2.9 cm. Both spines go
    // on the Back surface, the second at x = 15.05 − 0.6 + 0.08 = 14.53 cm.
    const double spineLength = TextWidthCm(spine, QStringLiteral("Arial"), 8);
    const double spineTop = (11.8 - spineLength) / 2;
    texts.append(Placed(spine, TSurfaceCode::Back, 0.08, spineTop, 8, QStringLiteral("Arial"), fbBold, clWhite, 270));
    texts.append(Placed(spine, TSurfaceCode::Back, 15.05 - 0.6 + 0.08, spineTop, 8, QStringLiteral("Arial"), fbBold, clWhite,
                  270));

    // Writes thirteen texts into slots 0 to 12.
    for (int i = 0; i < texts.size(); ++i)
        doc.Texts[i] = TextRecord(texts[i], i);
    return doc;
}

TDocumentRecord LabelRecord()
{
    TDocumentRecord doc;
    ClearDocumentRecord(doc);
    doc.Colors = DefaultDocumentColors();
    // The label's background colour matches the bands in NightDriveArt.
    doc.Colors[ciRoundLabel] = Rgb(30, 12, 58);

    const QString arial = QStringLiteral("Arial");
    // One 11.5 cm square picture with fsRoundLabel. The two curved texts, ckTop for the title and
    // ckBottom for the artist, both start at x = 3 cm, and the window lays them along the edge
    // when the document is opened.
    doc.Images[0] = ImageRecord(QStringLiteral("night-drive-label.jpg"), TSurfaceCode::RoundLabel, fsRoundLabel, 0, 0,
                                11.5, 11.5, 0, 0);

    QList<TPlacedText> texts;
    TPlacedText title = Placed(QStringLiteral("NIGHT DRIVE"), TSurfaceCode::RoundLabel, 3, 0.3, 26, arial, fbBold, clWhite);
    title.Curve.Kind = ckTop;
    texts.append(title);
    TPlacedText artist = Placed(QStringLiteral("Velvet Static \u00b7 2026"), TSurfaceCode::RoundLabel, 3, 10, 14, arial, fbItalic,
                     Rgb(0, 230, 255));
    artist.Curve.Kind = ckBottom;
    texts.append(artist);

    // the tracks in two columns in the band under the hole
    const QList<TTrack> tracks = {
        {"Neon Boulevard", "3:58"}, {"Coastline 1986", "4:21"}, {"Afterglow", "3:33"},
        {"Tape Hiss Heart", "4:05"}, {"Overpass", "5:12"},      {"Last Exit", "4:47"},
    };
    // Column 0 holds tracks 1 to 3 at x = 2.1 cm, and column 1 holds tracks 4 to 6 at 6.0 cm,
    // numbered on from i + 1. Both start at y = 8.15 cm, in 7 pt inside a 3.4 cm box.
    for (int column = 0; column < 2; ++column) {
        QStringList lines;
        for (int i = column * 3; i < column * 3 + 3; ++i)
            lines << QStringLiteral("%1. %2\t%3").arg(i + 1).arg(QString::fromUtf8(tracks[i].Title),
                                                               QString::fromUtf8(tracks[i].Time));
        TPlacedText list = Placed(lines.join(QLatin1Char('\n')), TSurfaceCode::RoundLabel, column == 0 ? 2.1 : 6.0, 8.15,
                              7, arial, 0, clWhite);
        list.Block.BoxWidthInches = float(3.4 / 2.54);
        list.Block.LineSpacing = 1.25f;
        texts.append(list);
    }
    // Four texts, in slots 0 to 3.
    for (int i = 0; i < texts.size(); ++i)
        doc.Texts[i] = TextRecord(texts[i], i);
    return doc;
}

// --- Through the window ---------------------------------------------------

// The document the window holds, with each picture named by its file name
// alone, written to `path`.
bool SaveFromWindow(TfrmTarvik &w, const QString &path)
{
    // FillDocumentRecord gives what the window now holds, after its own placement. Each used
    // picture then loses its folder, so "/tmp/x/northern-light-front.jpg" is saved as
    // "northern-light-front.jpg". On failure, the user message is printed and false returned.
    TDocumentRecord record;
    w.FillDocumentRecord(record);
    for (TImageElementRecord &image : record.Images)
        if (image.isUsed())
            image.ImageFileName = QFileInfo(image.ImageFileName).fileName();
    const TDocumentSaveResult saved = WriteDocumentFile(path, record);
    if (!saved.Ok)
        std::fprintf(stderr, "make_samples: %s\n", qPrintable(saved.UserMessage));
    return saved.Ok;
}

// Laid out as records, then opened and saved by the window.
bool MakeFromRecord(TfrmTarvik &w, const TDocumentRecord &record, const QString &path)
{
    // The hand-laid record is written straight to the final path so the window can open it beside
    // its pictures, which are named by bare file name. SaveFromWindow then writes over that same
    // file.
    const TDocumentSaveResult raw = WriteDocumentFile(path, record);
    if (!raw.Ok || !w.OpenDocument(path)) {
        std::fprintf(stderr, "make_samples: cannot lay out %s\n", qPrintable(path));
        return false;
    }
    // Lets the window finish placing pictures and curved texts before they are read back.
    Settle();
    return SaveFromWindow(w, path);
}

// Each track's length in whole seconds from the entry's table of contents,
// as a drive holding the disc reads it.
QList<int> TrackSeconds(const QStringList &lines)
{
    // A line containing "Track frame offsets" starts the offset block. Each following "# <number>"
    // line is one offset in frames, and the first line of any other form ends the block. "# Disc
    // length: N" gives the disc's length in seconds. No offsets gives an empty list.
    QList<int> offsets;
    int discSeconds = 0;
    bool inOffsets = false;
    static const QRegularExpression number(QStringLiteral("^#\\s*(\\d+)\\s*$"));
    static const QRegularExpression length(QStringLiteral("^#\\s*Disc length:\\s*(\\d+)"));
    for (const QString &line : lines) {
        if (line.contains(QLatin1String("Track frame offsets"))) {
            inOffsets = true;
            continue;
        }
        const auto n = number.match(line);
        if (inOffsets && n.hasMatch()) {
            offsets << n.captured(1).toInt();
            continue;
        }
        inOffsets = false;
        const auto l = length.match(line);
        if (l.hasMatch())
            discSeconds = l.captured(1).toInt();
    }
    QList<int> seconds;
    for (int i = 0; i < offsets.size(); ++i) {
        // At 75 frames per second, each track runs to the next offset and the last one runs to the
        // disc's end. Offsets 150 and 22650 with a 600 s disc give (22650 − 150)/75 = 300 and
        // (45000 − 22650)/75 = 298, both rounded down.
        const int end = i + 1 < offsets.size() ? offsets[i + 1] : discSeconds * 75;
        seconds << (end - offsets[i]) / 75;
    }
    return seconds;
}

bool MakeFromWizard(TfrmTarvik &w, const QString &entryPath, const QString &picture, const QString &path)
{
    QStringList lines;
    QString error;
    if (!ReadEntryLines(entryPath, lines, &error)) {
        std::fprintf(stderr, "make_samples: %s\n", qPrintable(error));
        return false;
    }
    const TCDDBDisc disc = ParseEntry(lines, false, QStringLiteral("classical"), entryPath);

    // A new document first, so the wizard does not start from the label opened just before.
    w.NewDocument();
    Find<QAction>(&w, "mnuUseTarvikWizard")->trigger();
    TfrmWizard *wizard = w.Wizard();
    // What the track-list window hands over for the entry: the titles, the
    // artist and album, the year and the tracks' lengths.
    TWizardTitles titles;
    titles.Tracks = disc.TrackTitles;
    titles.HasArtistTitle = true;
    titles.Artist = disc.Artist;
    titles.Title = disc.Title;
    titles.Year = disc.Year;
    titles.TrackSeconds = TrackSeconds(lines);
    wizard->ReceiveTitles(titles);
    // The clicks follow the wizard as a user would. PictureChooser must be set before the front
    // picture button is clicked, so that click takes `picture` instead of asking.
    Find<QPushButton>(wizard, "btnNext")->click();
    Find<QPushButton>(wizard, "btnNext")->click();
    wizard->PictureChooser = [&picture](const QString &) { return picture; };
    Find<QToolButton>(wizard, "btnImageFront")->click();
    Find<QPushButton>(wizard, "btnNext")->click(); // Finish
    Settle();
    return SaveFromWindow(w, path);
}

// The picture the Open Sample dialog shows: the surface as the window
// shows it, at most PreviewSize pixels.
bool SavePreview(TfrmTarvik &w, TSurfaceCode surface, const QString &path)
{
    // Shows the surface and calls pnlFrontCoverClick, then settles before grabbing the panel. The
    // grab is scaled to fit a PreviewSize square with its aspect kept: a 600 × 400 grab with
    // PreviewSize 300 becomes 300 × 200.
    w.ShowSurface(surface);
    w.pnlFrontCoverClick();
    Settle();
    const QImage shot = w.SurfacePanel(surface)->grab().toImage();
    return SavePicture(shot.scaled(SampleCovers::PreviewSize, SampleCovers::PreviewSize, Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation),
                       path);
}

} // namespace

int main(int argc, char *argv[])
{
    // TBenchApp is constructed before the arguments are checked. Missing arguments return 2, which
    // is kept apart from the 1 that a failed step returns.
    TBenchApp bench(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_samples EXAMPLES-FOLDER CDDB-ENTRY\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString entry = QString::fromLocal8Bit(argv[2]);
    // mkpath also makes any missing parent folders. The pictures are written first because each
    // document names them.
    QDir().mkpath(out.path());
    bool ok = SavePicture(FjordPhoto(), out.filePath(QStringLiteral("northern-light-front.jpg")));
    // `SavePicture(...) && ok` runs every picture save even after one fails.
    ok = SavePicture(BirchPhoto(), out.filePath(QStringLiteral("northern-light-back.jpg"))) && ok;
    ok = SavePicture(NightDriveArt(), out.filePath(QStringLiteral("night-drive-label.jpg"))) && ok;
    ok = SavePicture(PianoPhoto(), out.filePath(QStringLiteral("mozart-classics-front.jpg"))) && ok;

    TfrmTarvik w;
    w.show();
    // Spins until FFirstActivation clears, then triggers mnuCm once, before any document is made.
    while (w.FFirstActivation)
        QCoreApplication::processEvents();
    Find<QAction>(&w, "mnuCm")->trigger();

    QDir().mkpath(out.filePath(QStringLiteral("previews")));
    // Each preview goes to previews/<name>.png, so SavePicture writes PNG.
    const auto preview = [&out](const char *name) {
        return out.filePath(QStringLiteral("previews/%1.png").arg(QLatin1String(name)));
    };
    // From here, `ok && ...` skips every later step once one fails. Each preview is taken right
    // after its document, while the window still holds it.
    ok = ok && MakeFromRecord(w, AlbumRecord(), out.filePath(QStringLiteral("northern-light.tvk")));
    ok = ok && SavePreview(w, TSurfaceCode::Front, preview("northern-light"));
    ok = ok && MakeFromRecord(w, LabelRecord(), out.filePath(QStringLiteral("night-drive-label.tvk")));
    ok = ok && SavePreview(w, TSurfaceCode::RoundLabel, preview("night-drive-label"));
    ok = ok && MakeFromWizard(w, entry, out.filePath(QStringLiteral("mozart-classics-front.jpg")),
                              out.filePath(QStringLiteral("mozart-classics.tvk")));
    ok = ok && SavePreview(w, TSurfaceCode::Front, preview("mozart-classics"));
    // Leaves the window without unsaved changes before it is destroyed at the end of main.
    w.Modified = false;
    return ok ? 0 : 1;
}
