#pragma once
// Finish: a cover made from the wizard's inputs through the editor's own
// operations (TCoverBuilder), so every text and picture it makes is an
// ordinary element the user then edits.
//
// A text is placed by showing its surface, loading its role's style into
// the property panel, typing it (which makes and selects the element),
// moving it, and selecting none. Lines follow each other 1 pixel apart from
// the element placed before (LastBounds), which is kept between runs.

#include "BlockFit.h"
#include "Placement.h"
#include "WizardInputs.h"

#include <QList>
#include <QPointF>
#include <QRect>

class TCoverBuilder;

class TCoverGeneration {
public:
    // The alias the disc's track times are read under.
    static inline const QString TimesAlias = QStringLiteral("LettoreCD");

    explicit TCoverGeneration(TCoverBuilder &builder);

    // Builds the cover into the (emptied) document. The tracks style's size
    // is put back at the end, also when an operation throws. Texts that find
    // no free slot are left out and counted; the user is told once, at the
    // end, how many.
    void Run(const TWizardInputs &inputs);

    // One text placed by role on a surface (nothing for an empty text).
    void PlaceText(const QString &text, TTextRole role, TSurfaceCode surface);

    // The bounds of the element placed last; (0, 0, 0, 0) until the first.
    QRect LastBounds;
    // True while the element being placed is the first of its column.
    bool FirstLine = false;
    // Texts left out in the last run for want of a slot.
    int LeftOut() const { return FLeftOut; }

    // A track time as the cover shows it: "m:ss".
    static QString TrackTimeText(int seconds);
    static constexpr int UnknownTime = 0;

    // The track list on a cover is one block sized to the cover's free
    // area, or a few side by side when one would be set too small.
    static constexpr int MaxTrackColumns = 4;
    static constexpr int MaxLabelColumns = 3;
    // A title or author shrinks to its surface's width down to this size,
    // then is set in lines.
    static constexpr int MinTitleSize = 8;
    // On the round label a long track list goes below the smallest size
    // Shrink to fit uses: the ring under the hole is all it has.
    static constexpr int MinLabelTrackSize = 2;
    // Inches kept free inside the label's rim and at the spines' ends.
    static constexpr double LabelMargin = 0.1;
    static constexpr double SpineMargin = 0.1;

private:
    // The track box's lines, numbered as chosen; empty lines stay empty.
    QStringList NumberedTracks() const;
    void PlaceLabelTracks();
    void PlaceColumns(const BlockFit::TColumns &columns, TTextRole role, TSurfaceCode surface, QPointF topLeft);
    // Shows the surface, loads the role's style and types the text: a new
    // selected element. False, counted as left out, when none was made.
    bool TypeOnSurface(const QString &text, TTextRole role, TSurfaceCode surface);
    BlockFit::TLineFit FitToSurface(const QString &text, TTextRole role, TSurfaceCode surface) const;
    // The top of the title on the round label, in inches.
    double LabelTitleTop() const;
    double ToInches(double valueInUnit) const;
    double FromInches(double inches) const;
    // Each track's length in seconds as the drive reads it (UnknownTime where
    // it cannot); empty when no disc is there and the user gave up.
    QList<int> ReadDiscTimes();
    void PlaceTrackColumn(TSurfaceCode surface);

    TCoverBuilder &FBuilder;
    const TWizardInputs *FInputs = nullptr;
    QList<int> FTimes; // the tracks' lengths in seconds for this run; empty: no time column
    int FLeftOut = 0;
};
