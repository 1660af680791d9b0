#pragma once
// Drawing a text element of several lines (a block, TextBlock.h) onto any
// painter: the cover view, a printer, a PDF, a page image. The block is laid
// out once at a fixed reference resolution with unhinted outline metrics
// and drawn through the painter's scale, so every output shows the same
// lines at the same places, whatever its resolution or the view's zoom.
//
//     TTextDrawing d = ...;                       // text, layout, font, colours
//     const QSizeF box = TextBlockBox(d, ppi);    // the rotated box in device pixels
//     DrawTextBlock(painter, d, topLeft, ppi, ppi);
//
// The box holds the lines unrotated; at 90, 180 and 270 degrees it is
// turned counterclockwise about its corner so that the turned box begins at
// topLeft, as a single line turned at that angle does.

#include "CDDataTypes.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

struct TTextDrawing {
    QString Text;
    TTextBlock Block;
    // Family, weight, italic, underline and strike-out; its size is not read.
    QFont Font;
    double PointSize = 12; // the stored size (RealFontSize)
    int Angle = 0;         // degrees counterclockwise, 0..360
    QColor Color = Qt::black;
    std::optional<QColor> Background; // none: transparent
    // Relief: the text once in Dark one device pixel down and right, once in
    // Light one pixel up and left, then in Color on top.
    TTextStyle Relief = tsNone;
    QColor Light, Dark;
    // Along the round label's rim (TextCurveDrawing.h draws it), on a disc
    // of this diameter.
    TTextCurve Curve;
    float DiscDiameterInches = 0;
};

// The layout at the reference resolution (TextBlockReferencePpi).
struct TTextBlockLayout {
    struct TLine {
        QString Left;   // the line, or its part before the tab
        QString Right;  // the part after the tab, set flush with the box's right edge
        bool Tabbed = false;
        double X = 0;   // of Left
        double RightX = 0;
        double Top = 0;
    };
    double PointSize = 0; // drawn size: the stored one, or less to fit the box
    QFont Font;           // at PointSize, in reference pixels
    double Width = 0;     // the unrotated box
    double Height = 0;
    double Ascent = 0;
    std::vector<TLine> Lines;
};

constexpr double TextBlockReferencePpi = 1200.0;

// The font lines are measured and drawn with: outline glyphs without
// hinting, so widths scale exactly with the size.
QFont TextBlockFont(const QFont &style, double pixelSize);

// The size the block is drawn at: the stored size, or with ShrinkToFit and
// a box, the largest size (to a tenth of a point, not below
// TTextBlock::MinShrinkPointSize) at which the lines fit the box.
double FittedPointSize(const TTextDrawing &d);

TTextBlockLayout LayoutTextBlock(const TTextDrawing &d);

// The turned box in device pixels at `ppiX` x `ppiY` pixels per inch.
QSizeF TextBlockBox(const TTextDrawing &d, double ppiX, double ppiY);

// Draws the block with its turned box beginning at `topLeft` (device
// pixels): background, relief, lines. The painter's state is restored.
void DrawTextBlock(QPainter &p, const TTextDrawing &d, QPointF topLeft, double ppiX, double ppiY);
