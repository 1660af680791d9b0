/*
 * Builds a cover from the wizard's inputs by driving TCoverBuilder as a user would: each text is
 * fitted to its surface, typed as a new selected element, positioned, then deselected. Run takes
 * track times from the inputs or the disc, then places titles and authors, track lists as fitted
 * columns, spine texts, information and pictures, and finally reports texts dropped for lack of
 * slots. Placement is chained through LastBounds: an author or a following line goes below the
 * element placed before it, so the order of the PlaceText calls matters. FInputs and FTimes hold
 * only for the length of Run.
 */
#include "CoverGeneration.h"

#include "CDAudio.h"
#include "CoverBuilder.h"
#include "TrackFit.h"
#include "VelMeasureRoutines.h"
#include "WizardFields.h"
#include "uResource.h"

#include <QScopeGuard>

#include <algorithm>

TCoverGeneration::TCoverGeneration(TCoverBuilder &builder)
    : FBuilder(builder)
{
}

void TCoverGeneration::Run(const TWizardInputs &in)
{
    FInputs = &in;
    FLeftOut = 0;
    // A reference into the settings' tracks style, so the scope guard writes the saved size back
    // even when an operation throws and unwinds the run.
    int &trackSize = FBuilder.Settings().Styles[2].FontSize;
    const int savedSize = trackSize;
    const auto restore = qScopeGuard([&] {
        trackSize = savedSize;
        FTimes.clear();
        FInputs = nullptr;
    });

    FTimes.clear();
    // Times given in the inputs win; the drive is read only when there are none. An empty FTimes
    // means no time column at all.
    if (in.AddTrackTimes)
        FTimes = in.TrackSeconds.isEmpty() ? ReadDiscTimes() : in.TrackSeconds;

    // Only the front's title and author can be suppressed; the round label gets both, and an empty
    // text is skipped by TypeOnSurface.
    if (!in.DontDisplayOnFront) {
        PlaceText(in.Title, TTextRole::Title, TSurfaceCode::Front);
        PlaceText(in.Author, TTextRole::Author, TSurfaceCode::Front);
    }
    // LabelTitleTop looks at whether tracks will go on the label, not whether they are placed yet,
    // so the title can come before the label's track list.
    PlaceText(in.Title, TTextRole::Title, TSurfaceCode::RoundLabel);
    PlaceText(in.Author, TTextRole::Author, TSurfaceCode::RoundLabel);

    if (in.TitlesInsideCover)
        PlaceTrackColumn(TSurfaceCode::Inside);
    if (in.TitlesBackCover)
        PlaceTrackColumn(TSurfaceCode::Back);
    if (in.TitlesRoundLabel)
        PlaceLabelTracks();

    PlaceText(in.LeftSpine, TTextRole::LeftSpine, TSurfaceCode::Back);
    PlaceText(in.RightSpine, TTextRole::RightSpine, TSurfaceCode::Back);
    if (!in.Info.isEmpty()) {
        if (in.InfoInsideCover)
            PlaceText(in.Info, TTextRole::Info, TSurfaceCode::Inside);
        if (in.InfoBackCover)
            PlaceText(in.Info, TTextRole::Info, TSurfaceCode::Back);
    }
    FBuilder.SelectNone();

    const std::pair<const QString *, TSurfaceCode> pictures[] = {
        {&in.ImageFront, TSurfaceCode::Front}, {&in.ImageInside, TSurfaceCode::Inside}, {&in.ImageBack, TSurfaceCode::Back}};
    for (const auto &[path, surface] : pictures)
        if (!path->isEmpty()) {
            // The fit list: 1 front cover, 2 inside cover, 4 back cover between the spines.
            const int fit = surface == TSurfaceCode::Front ? 1 : surface == TSurfaceCode::Inside ? 2 : 4;
            FBuilder.ShowSurface(surface);
            FBuilder.InsertImage(*path, fit);
        }
    // The run ends showing the front cover.
    FBuilder.ShowSurface(TSurfaceCode::Front);

    // One message for every omitted text: the slot count, then how many were left out.
    if (FLeftOut > 0)
        FBuilder.ShowMessage(Str(4595).arg(TextSlotCount).arg(FLeftOut));
}

QList<int> TCoverGeneration::ReadDiscTimes()
{
    MciClose(TimesAlias); // an alias left open by an interrupted run
    // `open` records whether the alias is really open, so the guard and each Retry close only what
    // was opened.
    bool open = MciOpen(FInputs->Drive, TimesAlias);
    const auto close = qScopeGuard([&open] {
        if (open)
            MciClose(TimesAlias);
    });
    // Retry reads the drive again; Cancel goes on without the time columns.
    while (!MciMediaPresent(TimesAlias)) {
        if (!FBuilder.AskRetryNoDisc())
            return {};
        if (open)
            MciClose(TimesAlias);
        open = MciOpen(FInputs->Drive, TimesAlias);
    }
    QList<int> times;
    bool failed = false;
    // Tracks are numbered from 1. An unreadable track gets UnknownTime, so index i still belongs
    // to track i+1: three tracks with the second unreadable give {t1, 0, t3}. The error is shown
    // once after the loop, not per track.
    const int count = MciTrackCount(TimesAlias);
    for (int k = 1; k <= count; ++k) {
        int m = 0, s = 0;
        const bool read = MciTrackLength(TimesAlias, k, m, s);
        failed = failed || !read;
        times.append(read ? m * 60 + s : UnknownTime);
    }
    if (failed)
        FBuilder.ShowError(Str(4590));
    return times;
}

BlockFit::TLineFit TCoverGeneration::FitToSurface(const QString &text, TTextRole role, TSurfaceCode surface) const
{
    const TCoverSettings &s = FBuilder.Settings();
    const bool label = surface == TSurfaceCode::RoundLabel;
    BlockFit::TLineFit unchanged{text, 0, false};
    // Size 0 with Changed false, and TypeOnSurface rejects the empty text, so PlaceText stops
    // there.
    if (text.isEmpty())
        return unchanged;
    // On the label every role except LabelTrack takes style 2, which PlaceText loads there as
    // well.
    const TTextStyleRecord &style = s.Styles[label && role != TTextRole::LabelTrack ? 2 : StyleOfRole(role)];
    const QFont font = BlockFit::StyleFont(style);
    const double margin = ToInches(PlacementDistances(FBuilder.UseInches()).FirstLineY);
    switch (role) {
    case TTextRole::Title:
    case TTextRole::Author: {
        double width = s.FrontWidth - 2 * margin;
        if (label) {
            const double top = LabelTitleTop();
            // On the label the width is the ring's chord over a band three natural lines tall
            // below the title's top, so a title broken into lines still fits the narrower edge.
            const double lines = BlockFit::NaturalSize({text}, font, style.FontSize).height() * 3;
            width = BlockFit::RingChord(s.OuterDiameter, LabelMargin, top, top + lines);
        }
        return BlockFit::FitLine(text, font, style.FontSize, MinTitleSize, width);
    }
    case TTextRole::LeftSpine:
    case TTextRole::RightSpine: {
        const double length = s.BackHeight - 2 * SpineMargin;
        const double thickness = role == TTextRole::LeftSpine ? s.LeftSpineWidth : s.RightSpineWidth;
        // FitLine fixes a size for the spine's length; its line breaks are dropped, and the size
        // then drops further until one line's height fits the spine's width. E.g. size 9 at 0.22
        // in tall on a 0.2 in spine falls to 8 if that is 0.19 in.
        BlockFit::TLineFit fit = BlockFit::FitLine(text, font, style.FontSize, TTextBlock::MinShrinkPointSize, length);
        fit.Text = text; // a spine has room for one line only
        while (fit.PointSize > TTextBlock::MinShrinkPointSize
               && BlockFit::NaturalSize({text}, font, fit.PointSize).height() > thickness) {
            --fit.PointSize;
            fit.Changed = true;
        }
        return fit;
    }
    default:
        return unchanged;
    }
}

double TCoverGeneration::LabelTitleTop() const
{
    const TCoverSettings &s = FBuilder.Settings();
    // Tracks count as on the label only when some line of the box has text.
    const bool tracksOnLabel = FInputs && FInputs->TitlesRoundLabel && !FInputs->Tracks.join(QString()).isEmpty();
    if (!tracksOnLabel)
        return ToInches(PlacementDistances(FBuilder.UseInches()).LabelTitleY);
    // The track list takes the ring under the hole: the title and the
    // author go above it.
    const TTextStyleRecord &style = s.Styles[2];
    // "Xg" gives the height of one line with ascender and descender in the tracks style.
    const double line = BlockFit::NaturalSize({QStringLiteral("Xg")}, BlockFit::StyleFont(style), style.FontSize).height();
    const double holeTop = (s.OuterDiameter - s.InnerDiameter) / 2;
    return std::max(double(LabelMargin) + line, holeTop - LabelMargin - 2 * line - 0.1);
}

double TCoverGeneration::ToInches(double value) const
{
    // The position fields show inches or centimetres; 2.54 cm to the inch.
    return FBuilder.UseInches() ? value : value / 2.54;
}

double TCoverGeneration::FromInches(double inches) const
{
    return FBuilder.UseInches() ? inches : inches * 2.54;
}

QStringList TCoverGeneration::NumberedTracks() const
{
    const TWizardInputs &in = *FInputs;
    QStringList lines;
    for (int i = 0; i < in.Tracks.size(); ++i) {
        const QString &line = in.Tracks[i];
        // An empty line gets no number but still uses its index, so the number follows the line's
        // position in the box: after a blank second line the third still gets index 2.
        lines << (line.isEmpty() || !in.AutonumberTracks
                      ? line
                      : WizardFields::NumberPrefix(in.NumberFormat, i, in.Use01) + line);
    }
    return lines;
}

void TCoverGeneration::PlaceTrackColumn(TSurfaceCode surface)
{
    const TCoverSettings &s = FBuilder.Settings();
    const bool back = surface == TSurfaceCode::Back;
    const TPlacementDistances &d = PlacementDistances(FBuilder.UseInches());
    // The free area: the track column's left and the first line's top as
    // before, as far in from the right edge (the right spine line on the
    // back cover) and from the bottom as the first line is from the top,
    // less the room the information takes at the bottom.
    const double margin = ToInches(d.FirstLineY);
    const double left = ToInches(TrackColumnX(s, surface, FBuilder.UseInches()));
    // On the back the right edge is the right spine line, pulled in by the same margin.
    const double right = back ? s.BackWidth - s.RightSpineWidth - margin : s.InsideWidth - margin;
    double bottom = (back ? s.BackHeight : s.InsideHeight) - margin;
    const bool info = !FInputs->Info.isEmpty() && (back ? FInputs->InfoBackCover : FInputs->InfoInsideCover);
    if (info) {
        const TTextStyleRecord &style = s.Styles[3];
        // The information's natural height plus a 0.05 in gap is kept free at the bottom.
        bottom -= BlockFit::NaturalSize({FInputs->Info}, BlockFit::StyleFont(style), style.FontSize).height() + 0.05;
    }
    const TTextStyleRecord &style = s.Styles[2];
    const QStringList lines = BlockFit::TrackLines(NumberedTracks(), FTimes);
    if (lines.isEmpty())
        return;
    // The box starts at the first line's top, so its height is bottom − margin.
    const BlockFit::TColumns columns = BlockFit::FitColumns(lines, BlockFit::StyleFont(style), style.FontSize,
                                                            right - left, bottom - margin, MaxTrackColumns,
                                                            TTextBlock::MinShrinkPointSize);
    PlaceColumns(columns, TTextRole::Track, surface, QPointF(left, margin));
}

void TCoverGeneration::PlaceLabelTracks()
{
    const TCoverSettings &s = FBuilder.Settings();
    const TTextStyleRecord &style = s.Styles[StyleOfRole(TTextRole::LabelTrack)];
    const QStringList lines = BlockFit::TrackLines(NumberedTracks(), FTimes);
    if (lines.isEmpty())
        return;
    const BlockFit::TRingFit fit =
        BlockFit::FitUnderHole(lines, BlockFit::StyleFont(style), style.FontSize, s.OuterDiameter,
                               s.InnerDiameter, LabelMargin, MaxLabelColumns, MinLabelTrackSize);
    // The ring box's corner is in inches from the label's top-left, the same frame the position
    // fields use.
    PlaceColumns(fit.Columns, TTextRole::LabelTrack, TSurfaceCode::RoundLabel, fit.Box.topLeft());
}

void TCoverGeneration::PlaceColumns(const BlockFit::TColumns &columns, TTextRole role, TSurfaceCode surface,
                                    QPointF topLeft)
{
    // One layout serves every column. Column k sits at left + k × (width + gap): left 0.5, width
    // 1.2, gap 0.1 gives 0.5, 1.8 and 3.1 in.
    TTextBlock block;
    block.BoxWidthInches = float(columns.ColumnWidth);
    block.BoxHeightInches = float(columns.Height);
    block.ShrinkToFit = true;
    for (int k = 0; k < columns.Parts.size(); ++k) {
        const double x = topLeft.x() + k * (columns.ColumnWidth + columns.Gap);
        // A column that cannot be typed is skipped, but the rest keep their own x, so gaps stay
        // where they were planned.
        if (!TypeOnSurface(columns.Parts[k].join(QLatin1Char('\n')), role, surface))
            continue;
        FBuilder.SetSelectedLayout(columns.PointSize, block);
        FBuilder.SetSpinX(FromInches(x));
        FBuilder.SetSpinY(FromInches(topLeft.y()));
        LastBounds = FBuilder.SelectedBounds();
        FBuilder.SelectNone();
    }
}

bool TCoverGeneration::TypeOnSurface(const QString &text, TTextRole role, TSurfaceCode surface)
{
    if (text.isEmpty())
        return false;
    // Checked before the surface is shown; a text with no slot only raises the count.
    if (FBuilder.FreeTextSlots() <= 0) {
        ++FLeftOut;
        return false;
    }
    FBuilder.ShowSurface(surface);
    FBuilder.LoadStyleValue(StyleOfRole(role));
    if (!FBuilder.TypeText(text)) {
        ++FLeftOut;
        // Clears whatever selection remains after the failed typing.
        FBuilder.SelectNone();
        return false;
    }
    return true;
}

QString TCoverGeneration::TrackTimeText(int seconds)
{
    // Seconds padded to two digits: 125 gives "2:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TCoverGeneration::PlaceText(const QString &text, TTextRole role, TSurfaceCode surface)
{
    TCoverBuilder &b = FBuilder;
    const bool label = surface == TSurfaceCode::RoundLabel;
    // A title, author or spine text too long for its surface is made
    // smaller (a title or author set in lines when that is not enough).
    const BlockFit::TLineFit fit = FitToSurface(text, role, surface);
    if (!TypeOnSurface(fit.Text, role, surface))
        return;
    if (fit.Changed) {
        // The label's style 2 goes on before the fitted size, so the size set next is not
        // overwritten by the style.
        if (label && (role == TTextRole::Title || role == TTextRole::Author))
            b.LoadStyleValue(2); // the label's own size is the one fitted
        TTextBlock block;
        if (fit.Text.contains(QLatin1Char('\n')))
            block.Alignment = laCenter;
        b.SetSelectedLayout(fit.PointSize, block);
    }
    const bool inches = b.UseInches();
    const TPlacementDistances &d = PlacementDistances(inches);
    const QSize surfaceSize = b.SurfaceSize();
    const int w = surfaceSize.width(), h = surfaceSize.height();
    // Read before this element replaces LastBounds: the bottom of the text placed before it, e.g.
    // the title above an author.
    const int below = LastBounds.y() + LastBounds.height(); // the last element's bottom edge
    auto moveTo = [&b](int left, int top) { b.MoveSelected(QPoint(left, top)); };
    QRect e = b.SelectedBounds();

    switch (role) {
    case TTextRole::Title:
        if (label) {
            // When fitted, style 2 is already loaded; loading it again would undo the fitted size.
            if (!fit.Changed)
                b.LoadStyleValue(2);
            b.Align(TAlignCommand::Center);
            b.SetSpinY(FromInches(LabelTitleTop()));
        } else {
            b.Align(TAlignCommand::Center);
            b.Align(TAlignCommand::Middle);
        }
        break;
    case TTextRole::Author:
        if (label && !fit.Changed)
            b.LoadStyleValue(2);
        b.Align(TAlignCommand::Center);
        // Centred across, then moved 5 pixels below the previous element, keeping the centred
        // left.
        moveTo(b.SelectedBounds().left(), below + 5);
        break;
    case TTextRole::Track:
    case TTextRole::TrackTime: {
        const TCoverSettings &s = b.Settings();
        const double x = role == TTextRole::Track ? TrackColumnX(s, surface, inches) : TimeColumnX(s, surface, inches);
        if (FirstLine) {
            // The first line goes through the position fields at the placement distances, already
            // in the unit shown.
            b.SetSpinY(d.FirstLineY);
            b.SetSpinX(x);
        } else {
            // The column's left through the field first, then the pixel top,
            // so the field's rounding cannot shift the line off its gap.
            b.SetSpinX(x);
            moveTo(b.SelectedBounds().left(), below + TrackFit::LineGap);
        }
        break;
    }
    case TTextRole::Info: {
        b.Align(TAlignCommand::Bottom);
        e = b.SelectedBounds();
        // Right-aligned: w − width, and on the back a further w − RightSpineLineLeft, which gives
        // RightSpineLineLeft − width; then 2 pixels in and 1 up from the bottom-aligned position.
        int left = w - e.width();
        if (surface == TSurfaceCode::Back)
            left -= w - b.RightSpineLineLeft();
        moveTo(left - 2, e.top() - 1);
        break;
    }
    case TTextRole::LeftSpine:
    case TTextRole::RightSpine: {
        // Centred along the spine by the text's length; the left one 1 pixel
        // from the left edge, the right one touching the right edge.
        const QSize line = b.SelectedLineSize();
        // The line's width is the text's length along the rotated spine, so this centres it
        // vertically: height 500 and length 300 give top 100. The line's height is its thickness,
        // which sets the right spine's left.
        const int top = (h - line.width()) / 2;
        moveTo(role == TTextRole::LeftSpine ? 1 : w - line.height(), top);
        break;
    }
    case TTextRole::LabelTrack:
        if (FirstLine) {
            b.SetSpinY(d.LabelFirstY);
            b.SetSpinX(d.LabelX);
        } else {
            // Later label lines keep the previous line's left and follow it after the line gap.
            moveTo(LastBounds.left(), below + TrackFit::LineGap);
        }
        break;
    }
    // Kept for the next element, which places itself below these bounds.
    LastBounds = b.SelectedBounds();
    b.SelectNone();
}
