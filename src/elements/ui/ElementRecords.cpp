/*
 * Turns visible text and image elements into plain records and builds new elements back from
 * records. Each needed service comes from a TElementContext callback: the panel of a surface, the
 * surface code of a panel, whether a font exists, where an image file is and how its picture is
 * read. Each callback has a local fallback when it is unset. Every record saved carries the
 * context's zoom. Rebuilding sets the zoom and the parent panel before the position setters run.
 */
#include "ElementRecords.h"

#include "ElementPixels.h"
#include "RotatedText.h"
#include "VelCDImageElement.h"
#include "VelImgUtils.h"
#include "VelRotateLabel.h"

#include <QFileInfo>

#include <cmath>
#include <memory>

namespace {

// The panel for a surface code, or null when the context gives no lookup; a null parent leaves the
// created element without a panel.
QWidget *PanelOf(const TElementContext &ctx, TSurfaceCode code)
{
    return ctx.SurfacePanel ? ctx.SurfacePanel(code) : nullptr;
}

// The surface code of the panel holding an element; without a lookup every element counts as being
// on the front surface.
TSurfaceCode CodeOf(const TElementContext &ctx, const QWidget *panel)
{
    return ctx.SurfaceCodeOf ? ctx.SurfaceCodeOf(panel) : TSurfaceCode::Front;
}

} // namespace

bool TextToRecord(const TVelRotateLabel *e, TTextElementRecord &r, const TElementContext &ctx)
{
    // A missing or hidden label gives no record: false is returned and r is left as it was.
    if (!e || e->isHidden())
        return false;
    const QFont f = e->font();
    r.Text = CutElementText(e->Caption());
    r.Block = e->Block();
    r.Curve = e->Curve();
    r.XPosCm = e->XPosCm();
    r.YPosCm = e->YPosCm();
    r.XPosInches = e->XPosInches();
    r.YPosInches = e->YPosInches();
    r.RealFontSize = e->RealFontSize();
    // Only the first 50 characters of the family are kept.
    r.FontName = f.family().left(50);
    r.FontSize = f.pointSize();
    // The font flags are OR-ed into one bitmask; for example, a bold italic font gives fbBold |
    // fbItalic.
    r.FontStyle = (f.bold() ? fbBold : 0) | (f.italic() ? fbItalic : 0)
                | (f.underline() ? fbUnderline : 0) | (f.strikeOut() ? fbStrikeout : 0);
    r.FontColor = e->FontColor();
    r.Angle = e->Angle();
    r.Transparent = e->Transparent();
    r.BackColor = e->Color();
    r.SurfaceIndex = CodeOf(ctx, e->parentWidget());
    r.ArrayIndex = e->ArrayIndex();
    r.SavedZoom = ctx.Zoom;
    return true;
}

bool ImageToRecord(const TVelCDImageElement *e, TImageElementRecord &r, const TElementContext &ctx)
{
    if (!e || e->isHidden())
        return false;
    r.XPosCm = e->XPosCm();
    r.YPosCm = e->YPosCm();
    r.XPosInches = e->XPosInches();
    r.YPosInches = e->YPosInches();
    r.WidthCm = e->WidthCm();
    r.HeightCm = e->HeightCm();
    r.WidthInches = e->WidthInches();
    r.HeightInches = e->HeightInches();
    r.ImageFileName = e->ImageFileName();
    r.ImageType = e->ImageType();
    r.Angle = e->Angle();
    r.FitStyle = e->FitStyle();
    r.SurfaceIndex = CodeOf(ctx, e->parentWidget());
    r.ArrayIndex = e->ArrayIndex();
    r.Order = e->Order();
    r.SavedZoom = ctx.Zoom;
    return true;
}

TVelRotateLabel *CreateTextFromRecord(const TTextElementRecord &r, int slot, const TElementContext &ctx)
{
    // The unique_ptr owns the label until the release at the end; after that, the caller or the
    // panel set as parent owns it.
    auto e = std::make_unique<TVelRotateLabel>();
    e->Setzoom(ctx.Zoom);
    e->SetAngle(r.Angle);
    e->SetArrayIndex(slot);
    e->SetColor(r.BackColor);
    e->SetFontColor(r.FontColor);

    // A family that is not installed, or is empty, falls back to Arial. Availability comes from
    // the context's check when one is set, otherwise from IsFontInstalled.
    const bool installed = ctx.FontAvailable ? ctx.FontAvailable(r.FontName) : IsFontInstalled(r.FontName);
    QFont f = e->font();
    f.setFamily(installed && !r.FontName.isEmpty() ? r.FontName : QStringLiteral("Arial"));
    f.setBold(r.FontStyle & fbBold);
    f.setItalic(r.FontStyle & fbItalic);
    f.setUnderline(r.FontStyle & fbUnderline);
    f.setStrikeOut(r.FontStyle & fbStrikeout);
    e->setFont(f);
    // A font size of 0 or below keeps the label's default size.
    if (r.FontSize > 0)
        e->SetFontSize(r.FontSize);

    e->setParent(PanelOf(ctx, r.SurfaceIndex));
    // RealFontSize sets the displayed size again from the zoom; a record
    // without one keeps the size derived from its font size. A record with
    // neither size above 0 gets the size a new text gets, which is then
    // both shown and saved.
    if (r.RealFontSize > 0)
        e->SetRealFontSize(r.RealFontSize);
    else if (r.FontSize <= 0)
        e->SetRealFontSize(DefaultTextFontSize);
    e->SetBlock(r.Block);
    e->SetCaption(CutElementText(r.Text));
    // a curved text on the label takes its place from the curve, not from
    // the position below
    e->SetCurve(r.Curve);
    e->SetTransparent(r.Transparent);
    // The inch values are set last, so they govern.
    e->SetXPosCm(r.XPosCm);
    e->SetXPosInches(r.XPosInches);
    e->SetYPosCm(r.YPosCm);
    e->SetYPosInches(r.YPosInches);
    e->SetAutoSize(true);
    e->show();
    return e.release();
}

TVelCDImageElement *CreateImageFromRecord(const TImageElementRecord &r, int /*slot*/, const TElementContext &ctx)
{
    // The path comes from the context's FindImage when it is set. Otherwise the stored name is
    // used only if that file exists. An empty path creates no element and returns null.
    QString path;
    if (ctx.FindImage)
        path = ctx.FindImage(r.ImageFileName);
    else if (!r.ImageFileName.isEmpty() && QFileInfo::exists(r.ImageFileName))
        path = r.ImageFileName;
    if (path.isEmpty())
        return nullptr;

    // The picture is read only as large as the element can show at the highest zoom. For example,
    // a 4000x3000 file with a 400x400 box is read at about 533x400 by CoveringPictureSize.
    const QSize box = PictureBoxOf(r);
    const QImage picture = ctx.ReadPicture
        ? ctx.ReadPicture(path, box)
        : ReadPicture(path, [box](QSize full) { return CoveringPictureSize(full, box); });
    auto e = std::make_unique<TVelCDImageElement>();
    e->SetImageFileName(path);
    // An unreadable file still gives an element, which keeps its path and is marked as a
    // placeholder.
    if (picture.isNull())
        e->SetPlaceholder(true);
    else
        e->SetPicture(picture);
    e->SetAutoSize(false);
    e->Setzoom(ctx.Zoom);
    e->SetOrder(r.Order);
    e->SetAngle(r.Angle);
    // The record's slot; pasting gives the element its new slot afterwards.
    e->SetArrayIndex(r.ArrayIndex);
    e->SetImageType(r.ImageType);
    e->SetFitStyle(r.FitStyle);
    e->setParent(PanelOf(ctx, r.SurfaceIndex));
    // As with text, each centimetre setter is followed by its inch setter, so the inch value is
    // the last one applied.
    e->SetXPosCm(r.XPosCm);
    e->SetXPosInches(r.XPosInches);
    e->SetYPosCm(r.YPosCm);
    e->SetYPosInches(r.YPosInches);
    e->SetWidthCm(r.WidthCm);
    e->SetWidthInches(r.WidthInches);
    e->SetHeightCm(r.HeightCm);
    e->SetHeightInches(r.HeightInches);
    e->SetStretch(true);
    e->show();
    return e.release();
}
