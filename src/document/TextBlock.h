#pragma once
// What a text element holds beyond its record: the layout of a text of
// several lines. The text itself, whole, is the record's Text in memory
// (lines separated by '\n'); the record's bytes keep only its first line,
// so a reader of the record alone shows that line. Everything here travels
// in the UTF-8 extension block of documents and of the clipboard, in undo
// snapshots (they hold records in memory), in the element and in printing.
//
// A tab in a line sends the rest of the line to the block's right edge,
// right-aligned there (a track's time). The block's box, when it has one,
// fixes that edge; with ShrinkToFit the font is drawn smaller (down to
// MinShrinkPointSize) until the lines fit the box, while the stored point
// size stays the user's.

#include <QString>

#include <cstdint>

enum TLineAlignment : std::uint8_t {
    laLeft = 0,
    laCenter = 1,
    laRight = 2,
};

struct TTextBlock {
    static constexpr float MinLineSpacing = 0.5f;
    static constexpr float MaxLineSpacing = 4.0f;
    // Far beyond any surface: a box wider than this is a damaged value.
    static constexpr float MaxBoxInches = 40.0f;
    static constexpr int MinShrinkPointSize = 5;

    TLineAlignment Alignment = laLeft;
    // The distance from one line to the next, in the font's line heights.
    float LineSpacing = 1.0f;
    // The box in inches, unrotated (its width runs along the lines); 0: as
    // wide (as high) as the lines need.
    float BoxWidthInches = 0;
    float BoxHeightInches = 0;
    // The font shrinks until the lines fit the box (the sides it has).
    bool ShrinkToFit = false;

    bool operator==(const TTextBlock &) const = default;
    bool IsDefault() const { return *this == TTextBlock{}; }
};

// Every value brought into its range (NaN and out-of-range values from a
// file or the clipboard become the nearest sane value, or the default).
TTextBlock SaneTextBlock(const TTextBlock &block);

// Whether a text needs the block layout to be drawn: it has several lines,
// a tab, or a layout other than the default. A plain one-line text is drawn
// as a single line, as it always was.
bool IsBlockText(const QString &text, const TTextBlock &block);

// The line a text's record holds: its first line that is not empty (a
// record whose text is empty marks an empty slot), or one space when every
// line is empty.
QString RecordLine(const QString &text);

// The longest text an element holds (UTF-16 units). A single-line text is
// still cut to the record's 255 characters.
constexpr int MaxBlockTextChars = 16000;
constexpr int MaxLineTextChars = 255;
QString CutElementText(const QString &text);
