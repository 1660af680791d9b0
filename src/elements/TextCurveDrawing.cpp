/*
 * Sets text along a circle at the reference resolution, then draws it, gives its click shape and
 * turns it about the centre. LayoutCurvedText shapes each line with QTextLayout, splits it into
 * graphemes and gives each one a point on its line's circle, a rotation and a squeeze. Every other
 * function starts from that layout and maps reference pixels to device pixels with DeviceScale.
 * The band between the inner and outer radius over the angle the text covers is both the
 * background and part of the click shape. Each public call lays the text out anew.
 */
#include "TextCurveDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Beyond this a font is no use on a label and only costs memory to lay out.
constexpr double MaxPointSize = 4000;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Where the middle of a text of this kind sits before it is turned.
double HomeDegrees(TCurveKind kind)
{
    // Angles count counterclockwise from the right of the disc, so 90 is straight up (the top of
    // the disc) and 270 straight down.
    return kind == ckBottom ? 270.0 : 90.0;
}

// The band between the two radii over the span, centred on the origin.
QPainterPath Band(double inner, double outer, double start, double span)
{
    QPainterPath path;
    const QRectF o(-outer, -outer, 2 * outer, 2 * outer);
    const QRectF i(-inner, -inner, 2 * inner, 2 * inner);
    // An outer arc forward, a line to the inner circle, the inner arc back and a close make one
    // ring sector. Qt treats positive arc angles as counterclockwise on the page.
    path.arcMoveTo(o, start);
    path.arcTo(o, start, span);
    path.arcTo(i, start + span, -span);
    path.closeSubpath();
    return path;
}

QTransform GraphemeTransform(const TCurvedTextLayout::TGrapheme &g)
{
    QTransform t;
    // Translated, then rotated, then squeezed: the squeeze works along the letter's own baseline,
    // not the page's x axis.
    t.translate(g.At.x(), g.At.y());
    t.rotate(g.Rotation);
    t.scale(g.Squeeze, 1);
    return t;
}

// A letter's cell, from the left of its advance and the top of the line.
QPolygonF Cell(const TCurvedTextLayout &l, const TCurvedTextLayout::TGrapheme &g)
{
    // The rectangle uses the unsqueezed width; the transform narrows it by the same factor as the
    // glyphs.
    return GraphemeTransform(g).map(QPolygonF(QRectF(-g.Width / 2, -l.Ascent, g.Width, l.Ascent + l.Descent)));
}

double Pitch(const TTextDrawing &d, const QFontMetricsF &fm)
{
    // A spacing that is not a finite number counts as 1. Any spacing is then held to the allowed
    // range.
    const float s = std::isfinite(d.Block.LineSpacing) ? d.Block.LineSpacing : 1.0f;
    return fm.height() * double(std::clamp(s, TTextBlock::MinLineSpacing, TTextBlock::MaxLineSpacing));
}

} // namespace

TCurvedTextLayout LayoutCurvedText(const TTextDrawing &d)
{
    TCurvedTextLayout l;
    const TTextCurve curve = SaneTextCurve(d.Curve);
    const double points = std::clamp(d.PointSize, 1.0, MaxPointSize);
    l.Font = TextBlockFont(d.Font, points * TextBlockReferencePpi / 72.0);
    const QFontMetricsF fm(l.Font);
    l.Ascent = fm.ascent();
    l.Descent = fm.descent();
    const double pitch = Pitch(d, fm);
    const bool bottom = curve.Kind == ckBottom;
    const double middle = HomeDegrees(curve.Kind) + double(curve.TurnDegrees);
    l.OuterRadius = double(CurveRadiusInches(curve, d.DiscDiameterInches)) * TextBlockReferencePpi;

    QString text = d.Text;
    // Tabs have no columns on a curve, so they become plain spaces.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qsizetype n = lines.size();
    // The outer radius less the depth of all lines: outer 6000, ascent 160, descent 40 and three
    // lines at pitch 300 give 6000 - (200 + 600) = 5200, never below 0.
    l.InnerRadius = std::max(0.0, l.OuterRadius - (l.Ascent + l.Descent + double(n - 1) * pitch));
    // Inverted limits, so the first line drawn sets both. If every line is empty they stay
    // inverted and the span remains 0.
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    for (qsizetype i = 0; i < n; ++i) {
        const QString &line = lines[i];
        // An empty line draws nothing, but `i` still counts it, so the lines after it keep their
        // places.
        if (line.isEmpty())
            continue;
        // On the top the first line lies outermost, its ascent below the rim, and each later line
        // one pitch further in. On the bottom the last line lies outermost, its descent above the
        // rim, so the lines read outward.
        const double baseline = bottom ? l.OuterRadius - l.Descent - double(n - 1 - i) * pitch
                                       : l.OuterRadius - l.Ascent - double(i) * pitch;
        // a circle too small for its lines still leaves them a circle
        const double radius = std::max(baseline, fm.height());

        QTextLayout shaped(line, l.Font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        shaped.setTextOption(option);
        shaped.beginLayout();
        QTextLine shapedLine = shaped.createLine();
        if (!shapedLine.isValid()) {
            shaped.endLayout();
            continue;
        }
        // A width far beyond any line, with NoWrap, keeps the whole line on one shaped line.
        shapedLine.setLineWidth(1e7);
        shaped.endLayout();
        const double width = shapedLine.naturalTextWidth();
        const double room = Radians(TTextCurve::MaxSpanDegrees) * radius;
        // Example: a natural width of 12000 with room for 9000 gives a squeeze of 0.75, and every
        // letter's place and width shrink by that factor.
        const double squeeze = width > room && width > 0 ? room / width : 1.0;
        const double half = width * squeeze / 2;
        // the angle of a point of the line, `x` from its beginning (squeezed)
        auto angleAt = [&](double x) {
            // Arc length to angle: with radius 3000, a letter 300 past the middle lies about 5.73
            // degrees from it. The top reads clockwise, so there the angle falls; the bottom reads
            // counterclockwise.
            const double offset = Degrees((x - half) / radius);
            return bottom ? middle + offset : middle - offset;
        };
        // Both ends are tested because which end has the smaller angle differs between top and
        // bottom.
        first = std::min({first, angleAt(0), angleAt(2 * half)});
        last = std::max({last, angleAt(0), angleAt(2 * half)});

        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
        qsizetype start = 0;
        // toNextBoundary returns -1 past the last grapheme, which ends the loop.
        for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
            TCurvedTextLayout::TGrapheme g;
            g.Text = line.mid(start, end - start);
            // The shaped line's cursor positions carry kerning. abs keeps the width positive for
            // right-to-left text, where x1 lies left of x0.
            const double x0 = shapedLine.cursorToX(int(start));
            const double x1 = shapedLine.cursorToX(int(end));
            start = end;
            // A blank grapheme makes no entry, but its advance still spaces its neighbours through
            // cursorToX.
            if (g.Text.trimmed().isEmpty())
                continue;
            g.Width = std::abs(x1 - x0);
            g.Squeeze = squeeze;
            const double theta = angleAt((x0 + x1) / 2 * squeeze);
            // y is negated because the page's y axis points down.
            g.At = QPointF(radius * std::cos(Radians(theta)), -radius * std::sin(Radians(theta)));
            // A letter at the home angle stands upright. On the top, a letter at 60 degrees gets
            // 90 - 60 = 30 degrees clockwise, leaning with the rim.
            g.Rotation = HomeDegrees(curve.Kind) - theta;
            l.Graphemes.push_back(g);
        }
    }
    if (first <= last) {
        l.StartDegrees = first;
        l.SpanDegrees = last - first;
    }
    for (const TCurvedTextLayout::TGrapheme &g : l.Graphemes)
        l.Bounds = l.Bounds.united(Cell(l, g).boundingRect());
    return l;
}

namespace {

QPainterPath ReferenceShape(const TCurvedTextLayout &l)
{
    QPainterPath shape;
    // With winding fill, where the cells and the band overlap they join, instead of cancelling
    // into holes as odd-even fill would.
    shape.setFillRule(Qt::WindingFill);
    for (const TCurvedTextLayout::TGrapheme &g : l.Graphemes)
        shape.addPolygon(Cell(l, g));
    // the band under the letters too: the gaps the letters leave between
    // them as they fan out are too thin to aim a click at
    if (l.SpanDegrees > 0)
        shape.addPath(Band(l.InnerRadius, l.OuterRadius, l.StartDegrees, l.SpanDegrees));
    return shape;
}

QTransform DeviceScale(double ppiX, double ppiY)
{
    return QTransform::fromScale(ppiX / TextBlockReferencePpi, ppiY / TextBlockReferencePpi);
}

} // namespace

QRectF CurvedTextBounds(const TTextDrawing &d, double ppiX, double ppiY)
{
    // This box covers the band as well as the letters, unlike TCurvedTextLayout::Bounds.
    return CurvedTextShape(d, ppiX, ppiY).boundingRect();
}

QPainterPath CurvedTextShape(const TTextDrawing &d, double ppiX, double ppiY)
{
    const TCurvedTextLayout l = LayoutCurvedText(d);
    return DeviceScale(ppiX, ppiY).map(ReferenceShape(l));
}

QPointF CurvedTextMiddle(const TTextDrawing &d, double ppiX, double ppiY)
{
    const TTextCurve curve = SaneTextCurve(d.Curve);
    const TCurvedTextLayout l = LayoutCurvedText(d);
    // The middle of the band at the text's own central angle, not the middle of where its letters
    // spread.
    const double r = (l.InnerRadius + l.OuterRadius) / 2;
    const double theta = Radians(HomeDegrees(curve.Kind) + double(curve.TurnDegrees));
    return DeviceScale(ppiX, ppiY).map(QPointF(r * std::cos(theta), -r * std::sin(theta)));
}

float CurveTurnToward(const TTextCurve &curve, QPointF point)
{
    // A point at the centre has no direction, so the turn stays as it is.
    if (point.isNull())
        return curve.TurnDegrees;
    TTextCurve turned = curve;
    // y is negated because device y points down. Then the home angle is taken off: for top text, a
    // point straight to the right gives 0 - 90 = -90 before SaneTextCurve is applied, as the
    // layout applies it.
    turned.TurnDegrees = float(Degrees(std::atan2(-point.y(), point.x())) - HomeDegrees(curve.Kind));
    return SaneTextCurve(turned).TurnDegrees;
}

void DrawCurvedText(QPainter &p, const TTextDrawing &d, QPointF centre, double ppiX, double ppiY)
{
    const TCurvedTextLayout l = LayoutCurvedText(d);
    const QTransform scale = DeviceScale(ppiX, ppiY);
    p.save();
    if (d.Background && l.SpanDegrees > 0) {
        // With combine set, the reference-to-device scale and the move to the centre apply before
        // the caller's own transform.
        p.setTransform(scale * QTransform::fromTranslate(centre.x(), centre.y()), true);
        p.fillPath(Band(l.InnerRadius, l.OuterRadius, l.StartDegrees, l.SpanDegrees), *d.Background);
        // Restore and save again so the letters start from the caller's transform and not the
        // band's.
        p.restore();
        p.save();
    }
    // Each letter sets the painter's full transform from this base, so no letter's turn carries
    // into the next one.
    const QTransform base = p.transform();
    p.setFont(l.Font);
    auto drawLetters = [&](QPointF shift, const QColor &color) {
        p.setPen(color);
        // A point in reference pixels is scaled to the device, moved to the centre plus the relief
        // shift in device pixels, then passed through the caller's transform.
        const QTransform at = scale * QTransform::fromTranslate(centre.x() + shift.x(), centre.y() + shift.y()) * base;
        for (const TCurvedTextLayout::TGrapheme &g : l.Graphemes) {
            p.setTransform(GraphemeTransform(g) * at);
            // Starting half the width to the left puts At at the middle of the letter's baseline.
            p.drawText(QPointF(-g.Width / 2, 0), g.Text);
        }
    };
    if (d.Relief == tsRaised || d.Relief == tsRecessed) {
        QColor light = d.Light, dark = d.Dark;
        if (d.Relief == tsRecessed)
            std::swap(light, dark);
        // Both shadow passes come first so the letters in Color, drawn last, cover them.
        drawLetters(QPointF(1, 1), dark);
        drawLetters(QPointF(-1, -1), light);
    }
    drawLetters(QPointF(0, 0), d.Color);
    p.restore();
}
