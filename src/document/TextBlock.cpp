/*
 * Brings a text block's layout values into range, and derives from a text what its element stores
 * and how it is drawn.
 */
#include "TextBlock.h"

#include <QList>

#include <algorithm>
#include <cmath>

TTextBlock SaneTextBlock(const TTextBlock &b)
{
    TTextBlock s = b;
    // An alignment byte beyond laRight, for example 7 from a file, becomes laLeft.
    if (s.Alignment > laRight)
        s.Alignment = laLeft;
    // NaN must be replaced before the clamp, which would pass NaN through unchanged.
    if (!std::isfinite(s.LineSpacing))
        s.LineSpacing = 1.0f;
    s.LineSpacing = std::clamp(s.LineSpacing, TTextBlock::MinLineSpacing, TTextBlock::MaxLineSpacing);
    // An infinite or NaN box side becomes 0 (no box) rather than the largest box.
    auto box = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, TTextBlock::MaxBoxInches) : 0.0f; };
    s.BoxWidthInches = box(s.BoxWidthInches);
    s.BoxHeightInches = box(s.BoxHeightInches);
    return s;
}

bool IsBlockText(const QString &text, const TTextBlock &block)
{
    return !block.IsDefault() || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\t'));
}

QString RecordLine(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    // Example: "\nA\nB" gives "A".
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        if (!line.isEmpty())
            return line.toString();
    return QStringLiteral(" ");
}

QString CutElementText(const QString &text)
{
    const int max = text.contains(QLatin1Char('\n')) ? MaxBlockTextChars : MaxLineTextChars;
    if (text.size() <= max)
        return text;
    qsizetype n = max;
    // A cut between the two halves of a surrogate pair moves one unit earlier, so 255 units ending
    // in a high surrogate keep 254.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}
