/*
 * Sizes text to boxes for the wizard. Lines are measured at their natural size through the
 * text-block layout, and each way of splitting them into columns is measured once at the style's
 * size. FitColumns and FitUnderHole scale those measurements to estimate the largest size for a
 * box. Choose then measures whole point sizes downward until every column fits or the minimum is
 * reached. FitLine shrinks one line and, failing that, breaks it between words.
 */
#include "BlockFit.h"

#include "TextBlockDrawing.h"

#include <algorithm>
#include <cmath>

namespace BlockFit {

// Adds each non-empty line's time after a tab as m:ss, e.g. 185 seconds gives "3:05"; a zero or
// negative time adds nothing. An empty line is dropped with its time, and times beyond the last
// line become lines of a tab and the time.
QStringList TrackLines(const QStringList &numberedLines, const QList<int> &times)
{
    auto time = [&times](qsizetype i) {
        const int s = i < times.size() ? times[i] : 0;
        return s > 0 ? QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0')) : QString();
    };
    QStringList lines;
    for (qsizetype i = 0; i < numberedLines.size(); ++i) {
        if (numberedLines[i].isEmpty())
            continue;
        const QString t = time(i);
        lines << (t.isEmpty() ? numberedLines[i] : numberedLines[i] + QLatin1Char('\t') + t);
    }
    for (qsizetype i = numberedLines.size(); i < times.size(); ++i)
        if (const QString t = time(i); !t.isEmpty())
            lines << QLatin1Char('\t') + t;
    return lines;
}

QSizeF NaturalSize(const QStringList &lines, const QFont &font, double points)
{
    TTextDrawing d;
    d.Text = lines.join(QLatin1Char('\n'));
    d.Font = font;
    d.PointSize = points;
    const TTextBlockLayout l = LayoutTextBlock(d);
    // The layout is in pixels at TextBlockReferencePpi, so dividing gives inches.
    return QSizeF(l.Width / TextBlockReferencePpi, l.Height / TextBlockReferencePpi);
}

namespace {

QList<QStringList> Split(const QStringList &lines, int columns)
{
    QList<QStringList> parts;
    // Ceiling division: 10 lines in 3 columns take 4 per column, giving parts of 4, 4 and 2.
    const qsizetype per = (lines.size() + columns - 1) / columns;
    for (qsizetype i = 0; i < lines.size(); i += per)
        parts << lines.mid(i, per);
    return parts;
}

// The column layouts, measured once at the style's size; a box then only
// scales them.
struct TCandidate {
    QList<QStringList> Parts;
    double Width = 0; // widest column's natural width
    double Height = 0;
};

std::vector<TCandidate> Candidates(const QStringList &lines, const QFont &font, int points, int maxColumns)
{
    std::vector<TCandidate> out;
    // a column of a few lines beside another reads as a table, not a list
    constexpr int FewestLinesInColumn = 4;
    // At least one column, and more only as the lines allow four per column; 10 lines allow at
    // most two whatever maxColumns is.
    const int most = std::max(1, std::min<int>(maxColumns, int(lines.size()) / FewestLinesInColumn));
    for (int c = 1; c <= most; ++c) {
        TCandidate k;
        k.Parts = Split(lines, c);
        // 9 lines asked for 4 columns split as 3, 3 and 3, so that count is skipped as a repeat of
        // three columns.
        if (int(k.Parts.size()) != c && c > 1)
            continue; // the same split as fewer columns
        for (const QStringList &part : std::as_const(k.Parts)) {
            const QSizeF s = NaturalSize(part, font, points);
            k.Width = std::max(k.Width, s.width());
            k.Height = std::max(k.Height, s.height());
        }
        out.push_back(k);
    }
    return out;
}

constexpr double ColumnGap = 0.15; // inches

// The size (points, not rounded) at which a candidate fits the box.
double FitOf(const TCandidate &k, int points, double width, double height)
{
    const int c = int(k.Parts.size());
    // The 0.15 in gaps go only between columns; 3 columns in 4 in leave (4 − 0.3) / 3 = 1.233 in
    // each. The result never exceeds points, so a roomy box does not enlarge the text.
    const double colWidth = (width - (c - 1) * ColumnGap) / c;
    if (colWidth <= 0 || height <= 0 || k.Width <= 0 || k.Height <= 0)
        return 0;
    return std::min<double>(points, points * std::min(colWidth / k.Width, height / k.Height));
}

TColumns Choose(const std::vector<TCandidate> &candidates, const QFont &font, int points, double width,
                double height, int minPoints)
{
    const TCandidate *best = nullptr;
    double bestFit = -1;
    for (const TCandidate &k : candidates) {
        const double fit = FitOf(k, points, width, height);
        // another column only for a clearly larger size
        if (fit > bestFit * 1.05) {
            best = &k;
            bestFit = fit;
        }
    }
    TColumns r;
    if (!best)
        return r;
    r.Parts = best->Parts;
    const int c = int(r.Parts.size());
    r.Gap = ColumnGap;
    r.ColumnWidth = (width - (c - 1) * ColumnGap) / c;
    r.Height = height;
    int size = std::max(minPoints, std::min(points, int(std::floor(bestFit))));
    // the whole sizes below the estimate, measured for real
    while (size > minPoints) {
        bool fits = true;
        for (const QStringList &part : std::as_const(r.Parts)) {
            const QSizeF s = NaturalSize(part, font, size);
            fits = fits && s.width() <= r.ColumnWidth && s.height() <= r.Height;
        }
        if (fits)
            break;
        --size;
    }
    r.PointSize = size;
    return r;
}

} // namespace

TColumns FitColumns(const QStringList &lines, const QFont &font, int points, double width, double height,
                    int maxColumns, int minPoints)
{
    return Choose(Candidates(lines, font, points, maxColumns), font, points, width, height, minPoints);
}

double RingChord(double outerDiameter, double margin, double top, double bottom)
{
    const double c = outerDiameter / 2;
    const double r = c - margin;
    const double dy = std::max(std::abs(top - c), std::abs(bottom - c));
    // The chord width at the box edge farthest from the centre: outer 4.5, margin 0.1, top 3 and
    // bottom 4 give r = 2.15, dy = 1.75 and width 2·√(4.6225 − 3.0625) ≈ 2.50.
    return dy >= r ? 0 : 2 * std::sqrt(r * r - dy * dy);
}

TRingFit FitUnderHole(const QStringList &lines, const QFont &font, int points, double outerDiameter,
                      double innerDiameter, double margin, int maxColumns, int minPoints)
{
    const double c = outerDiameter / 2;
    const double top = c + innerDiameter / 2 + margin;
    const double lowest = outerDiameter - margin;
    const std::vector<TCandidate> candidates = Candidates(lines, font, points, maxColumns);
    // The lower the box reaches, the higher and the narrower it is: the
    // bottom that gives the largest size wins.
    double bestFit = -1, bestBottom = top;
    // Bottoms from 0.05 below the top to the margin above the edge are tried in steps of 0.01
    // against each candidate; the first bottom reaching the best fit is kept. With no bottom to
    // try, the box keeps zero height and Choose ends at minPoints.
    for (double bottom = top + 0.05; bottom < lowest; bottom += 0.01) {
        const double width = RingChord(outerDiameter, margin, top, bottom);
        for (const TCandidate &k : candidates) {
            const double fit = FitOf(k, points, width, bottom - top);
            if (fit > bestFit) {
                bestFit = fit;
                bestBottom = bottom;
            }
        }
    }
    TRingFit r;
    const double width = RingChord(outerDiameter, margin, top, bestBottom);
    r.Box = QRectF(c - width / 2, top, width, bestBottom - top);
    // Choose applies its 5% rule again, so the column split it picks may differ from the candidate
    // that won the search.
    r.Columns = Choose(candidates, font, points, width, bestBottom - top, minPoints);
    return r;
}

TLineFit FitLine(const QString &text, const QFont &font, int points, int minPoints, double width)
{
    TLineFit r{text, points, false};
    if (text.isEmpty() || NaturalSize({text}, font, points).width() <= width)
        return r;
    r.Changed = true;
    for (int size = points - 1; size >= minPoints; --size)
        if (NaturalSize({text}, font, size).width() <= width) {
            r.PointSize = size;
            return r;
        }
    // Still too long at the smallest size: lines broken between words.
    r.PointSize = std::min(points, minPoints);
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word joins the current line unless that makes the line too wide; a single word wider
        // than the box still gets its own line.
        if (!line.isEmpty() && NaturalSize({longer}, font, r.PointSize).width() > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    r.Text = lines.join(QLatin1Char('\n'));
    return r;
}

QFont StyleFont(const TTextStyleRecord &style)
{
    QFont font(style.FontName.isEmpty() ? QStringLiteral("Arial") : style.FontName);
    font.setBold(style.FontStyle & fbBold);
    font.setItalic(style.FontStyle & fbItalic);
    font.setUnderline(style.FontStyle & fbUnderline);
    font.setStrikeOut(style.FontStyle & fbStrikeout);
    return font;
}

} // namespace BlockFit
