#pragma once
// How the wizard's texts fit their surfaces: the track list as one block
// (or a few side by side) sized to the free area of a cover or to the ring
// of the round label, and a title, author or spine text made smaller, or
// set in several lines, so that it stays inside its surface. Lengths are
// inches; sizes points. The measures are the drawing routine's own
// (TextBlockDrawing), so what is fitted here is what the cover, the
// printer and the PDF show.

#include "CDDataTypes.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace BlockFit {

// The track list's lines: each non-empty track line (with its number when
// `numbered` lines are given already numbered) followed by a tab and its
// time when the track's time is known; times of tracks beyond the typed
// lines come on lines of their own. `times[i]` belongs to line i.
QStringList TrackLines(const QStringList &numberedLines, const QList<int> &times);

// The lines' own size at `points`, in inches (TextBlockDrawing's layout).
QSizeF NaturalSize(const QStringList &lines, const QFont &font, double points);

// A track list set in columns of equal height.
struct TColumns {
    QList<QStringList> Parts; // the lines of each column, in order
    int PointSize = 0;        // the size they are all set at
    double ColumnWidth = 0;   // inches
    double Height = 0;        // inches
    double Gap = 0;           // between two columns, inches
};

// The fewest columns (1..maxColumns, each of 4 lines or more) that give the
// largest size at which the lines fit a box of `width` x `height` inches;
// the size is the style's `points` or less, whole points, not below
// `minPoints`.
TColumns FitColumns(const QStringList &lines, const QFont &font, int points, double width, double height,
                    int maxColumns, int minPoints);

// The round label's ring: the box under the hole, centred, whose corners
// stay `margin` inside the rim, chosen so that the lines get the largest
// size; in inches from the label's top-left corner.
struct TRingFit {
    QRectF Box;
    TColumns Columns;
};
TRingFit FitUnderHole(const QStringList &lines, const QFont &font, int points, double outerDiameter,
                      double innerDiameter, double margin, int maxColumns, int minPoints);

// The width of the label's ring at the horizontal band from `top` to
// `bottom` (inches from the label's top), `margin` inside the rim: the
// chord at the band's edge farther from the centre.
double RingChord(double outerDiameter, double margin, double top, double bottom);

// A single text made to fit `width` inches: its own size when it fits;
// otherwise the largest whole size down to `minPoints` at which it does;
// otherwise, at `minPoints`, broken between words into lines that do
// (Text then holds '\n').
struct TLineFit {
    QString Text;
    int PointSize = 0;
    bool Changed = false; // smaller or broken
};
TLineFit FitLine(const QString &text, const QFont &font, int points, int minPoints, double width);

// The font of a text style (its size is not read).
QFont StyleFont(const TTextStyleRecord &style);

} // namespace BlockFit
