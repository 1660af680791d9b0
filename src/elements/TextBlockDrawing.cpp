/*
 * Lays out and draws a block of lines at a fixed reference resolution, then scales it to the
 * device when drawn. Measure splits the text into lines and finds their extent at a given point
 * size. FittedPointSize uses it to shrink that size until the lines fit the box. LayoutTextBlock
 * places each line inside the box. TextBlockBox and DrawTextBlock both start from that layout and
 * turn reference pixels into device pixels by the factor ppi / TextBlockReferencePpi. Every call
 * lays the block out anew; nothing is kept between calls.
 */
#include "TextBlockDrawing.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Beyond this a font is no use on a cover and only costs memory to lay out.
constexpr double MaxPointSize = 4000;

double ReferencePixels(double points)
{
    // Points to pixels at 1200 per inch: 12 pt gives 12 * 1200 / 72 = 200 reference pixels.
    return points * TextBlockReferencePpi / 72.0;
}

struct TMeasured {
    double Width = 0;
    double Height = 0;
};

// The lines' own extent at `points`, before any box.
TTextBlockLayout Measure(const TTextDrawing &d, double points)
{
    TTextBlockLayout l;
    l.PointSize = points;
    l.Font = TextBlockFont(d.Font, ReferencePixels(points));
    const QFontMetricsF fm(l.Font);
    const double lineHeight = fm.height();
    // The distance from one line's top to the next: a font height of 240 with LineSpacing 1.5
    // gives 360.
    const double pitch = lineHeight * double(d.Block.LineSpacing);
    // The least space between the two parts of a tabbed line when its natural width is worked out.
    // It counts only when the part before the tab is not empty.
    const double gap = fm.horizontalAdvance(QLatin1Char('M'));
    l.Ascent = fm.ascent();
    const QStringList lines = d.Text.split(QLatin1Char('\n'));
    double width = 0;
    for (int i = 0; i < lines.size(); ++i) {
        TTextBlockLayout::TLine line;
        const QString &s = lines[i];
        const qsizetype tab = s.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            line.Tabbed = true;
            line.Left = s.left(tab);
            // further tabs in the right part are plain gaps
            line.Right = s.mid(tab + 1).replace(QLatin1Char('\t'), QLatin1Char(' '));
            const double right = fm.horizontalAdvance(line.Right);
            width = std::max(width, fm.horizontalAdvance(line.Left) + (line.Left.isEmpty() ? 0 : gap) + right);
            // LayoutTextBlock later turns this into the x where Right starts, once the box width
            // is known.
            line.RightX = right; // kept here until the box width is known
        } else {
            line.Left = s;
            // For a plain line RightX holds the line's width until LayoutTextBlock uses it to
            // align the line and resets it to 0.
            line.RightX = fm.horizontalAdvance(s);
            width = std::max(width, line.RightX);
        }
        line.Top = i * pitch;
        l.Lines.push_back(line);
    }
    l.Width = width;
    // The last line adds its full height and each line before it one pitch: three lines of height
    // 240 at pitch 360 give 240 + 2 * 360 = 960.
    l.Height = lines.isEmpty() ? 0 : lineHeight + (lines.size() - 1) * pitch;
    return l;
}

double BoxPixels(float inches)
{
    return double(inches) * TextBlockReferencePpi;
}

// A box side of zero or less sets no limit on that side.
bool Fits(const TTextBlockLayout &l, const TTextBlock &b)
{
    // a hair of room for the rounding of float inches
    return (b.BoxWidthInches <= 0 || l.Width <= BoxPixels(b.BoxWidthInches) + 0.5)
        && (b.BoxHeightInches <= 0 || l.Height <= BoxPixels(b.BoxHeightInches) + 0.5);
}

} // namespace

QFont TextBlockFont(const QFont &style, double pixelSize)
{
    // Only the family, bold or normal weight, italic, underline and strike-out are taken from
    // `style`. Other weights fall to Normal, and the size is replaced by the rounded pixel size,
    // at least 1.
    QFont f(style.family());
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(style.bold() ? QFont::Bold : QFont::Normal);
    f.setItalic(style.italic());
    f.setUnderline(style.underline());
    f.setStrikeOut(style.strikeOut());
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

double FittedPointSize(const TTextDrawing &d)
{
    // The stored size is held to 1..4000 points before anything else uses it.
    const double stored = std::clamp(d.PointSize, 1.0, MaxPointSize);
    const TTextBlock &b = d.Block;
    if (!b.ShrinkToFit || (b.BoxWidthInches <= 0 && b.BoxHeightInches <= 0))
        return stored;
    TTextBlockLayout l = Measure(d, stored);
    if (Fits(l, b))
        return stored;
    // A stored size already below MinShrinkPointSize is never raised to it.
    const double minimum = std::min<double>(stored, TTextBlock::MinShrinkPointSize);
    // Widths and heights grow with the size: start from the proportional
    // guess, then step down a tenth of a point while the rounding of the
    // font's pixel size still leaves it too large.
    double f = 1.0;
    if (b.BoxWidthInches > 0 && l.Width > 0)
        f = std::min(f, BoxPixels(b.BoxWidthInches) / l.Width);
    if (b.BoxHeightInches > 0 && l.Height > 0)
        f = std::min(f, BoxPixels(b.BoxHeightInches) / l.Height);
    double size = std::max(minimum, std::floor(stored * f * 10.0) / 10.0);
    // At most 200 steps of 0.1 pt, that is 20 points below the guess. The loop also stops at the
    // minimum, whether the lines fit there or not.
    for (int i = 0; i < 200 && size > minimum; ++i) {
        if (Fits(Measure(d, size), b))
            break;
        size = std::max(minimum, size - 0.1);
    }
    return size;
}

TTextBlockLayout LayoutTextBlock(const TTextDrawing &d)
{
    TTextBlockLayout l = Measure(d, FittedPointSize(d));
    const TTextBlock &b = d.Block;
    // Given box sides replace the measured extent. Without ShrinkToFit the lines may run past
    // them.
    if (b.BoxWidthInches > 0)
        l.Width = BoxPixels(b.BoxWidthInches);
    if (b.BoxHeightInches > 0)
        l.Height = BoxPixels(b.BoxHeightInches);
    const QFontMetricsF fm(l.Font);
    for (TTextBlockLayout::TLine &line : l.Lines) {
        if (line.Tabbed) {
            // the part before the tab starts the line, the rest ends it
            line.X = 0;
            // Right ends flush with the box: box 2400 wide and a right part 600 wide put it at
            // 1800.
            line.RightX = l.Width - line.RightX;
        } else {
            const double w = line.RightX;
            line.X = b.Alignment == laCenter ? (l.Width - w) / 2 : b.Alignment == laRight ? l.Width - w : 0;
            line.RightX = 0;
        }
    }
    return l;
}

QSizeF TextBlockBox(const TTextDrawing &d, double ppiX, double ppiY)
{
    const TTextBlockLayout l = LayoutTextBlock(d);
    const double w = l.Width * ppiX / TextBlockReferencePpi;
    const double h = l.Height * ppiY / TextBlockReferencePpi;
    // At a quarter turn the box's width and height change places on the page.
    return d.Angle == 90 || d.Angle == 270 ? QSizeF(h, w) : QSizeF(w, h);
}

void DrawTextBlock(QPainter &p, const TTextDrawing &d, QPointF topLeft, double ppiX, double ppiY)
{
    const TTextBlockLayout l = LayoutTextBlock(d);
    const double sx = ppiX / TextBlockReferencePpi;
    const double sy = ppiY / TextBlockReferencePpi;
    // Where the unrotated box's corner goes so that the turned box begins
    // at topLeft.
    QPointF anchor = topLeft;
    const int angle = d.Angle % 360;
    switch (angle) {
    // rotate(-90) sends the box's x axis up, so the box lies above its corner; moving the corner
    // down by the box's width puts the box's top at topLeft. 180 and 270 shift by the extent that
    // the turn sends left or up.
    case 90: anchor += QPointF(0, l.Width * sy); break;
    case 180: anchor += QPointF(l.Width * sx, l.Height * sy); break;
    case 270: anchor += QPointF(l.Height * sx, 0); break;
    default: break;
    }

    // `shift` is added before the scale, so it is in device pixels whatever the resolution. Each
    // pass saves and restores the painter itself.
    auto drawLines = [&](QPointF shift, const QColor &color) {
        p.save();
        p.translate(anchor + shift);
        p.scale(sx, sy);
        if (angle != 0)
            p.rotate(-angle);
        p.setFont(l.Font);
        p.setPen(color);
        for (const TTextBlockLayout::TLine &line : l.Lines) {
            // drawText takes the baseline, so each line's top is lowered by the ascent.
            const double baseline = line.Top + l.Ascent;
            if (!line.Left.isEmpty())
                p.drawText(QPointF(line.X, baseline), line.Left);
            if (line.Tabbed && !line.Right.isEmpty())
                p.drawText(QPointF(line.RightX, baseline), line.Right);
        }
        p.restore();
    };

    if (d.Background) {
        p.save();
        p.translate(anchor);
        p.scale(sx, sy);
        if (angle != 0)
            p.rotate(-angle);
        p.fillRect(QRectF(0, 0, l.Width, l.Height), *d.Background);
        p.restore();
    }
    if (d.Relief == tsRaised || d.Relief == tsRecessed) {
        QColor light = d.Light, dark = d.Dark;
        if (d.Relief == tsRecessed)
            std::swap(light, dark);
        // Both shadow passes come first so that the pass in Color, drawn last, covers them.
        drawLines(QPointF(1, 1), dark);
        drawLines(QPointF(-1, -1), light);
    }
    drawLines(QPointF(0, 0), d.Color);
}
