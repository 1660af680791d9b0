/*
 * Prints a cover document: reads the printing preferences from the registry, works out each page's
 * surface, cut and bleed reach in inches, and draws backgrounds, pictures, texts and lines as
 * steps on a TPrintJob in device pixels. TElementPrinter converts inches at the job's resolution,
 * reads pictures through FPictures, notes unreadable ones and widens fitted pictures into the
 * reach set by SetPageReach. TCoverPrinter::PrintCover first runs itself on a TRehearsalJob to
 * record the pictures it will read and plans them, then picks orientation, jobs and pages for the
 * print kind and calls Page for each.
 */
#include "Printing.h"

#include "DocumentFile.h"
#include "DocumentColors.h"
#include "PrintJob.h"
#include "PrintPictures.h"
#include "RotatedText.h"
#include "TextBlockDrawing.h"
#include "TextCurveDrawing.h"
#include "TVKRegistry.h"
#include "TarvikError.h"
#include "VelMeasureRoutines.h"
#include "VelPrinterUtils.h"
#include "uResource.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cmath>

using VelMeasureRoutines::InchesToPrinterPixelsX;
using VelMeasureRoutines::InchesToPrinterPixelsY;
using VelPrinterUtils::DeviceRect;

namespace {

// The largest text size printed, as on screen.
constexpr int MaxPrintedPointSize = 4000;

// Cutting guides stand 0.1 inch off the cover and are 0.2 inch long; a
// layout with guides moves that far in from the margins.
constexpr double GuideGap = 0.1;
// With guides on, PrintCover adds both, 0.3 inch, to each offset, and PrintCoverLines draws each
// guide from 0.3 to 0.1 inch off the cut.
constexpr double GuideLength = 0.2;

bool OnSurface(const TImageElementRecord &r, TSurfaceCode code)
{
    return r.SurfaceIndex == code;
}

// Bleed and case size are stored as strings under this key; the other options go through
// ReadPreference and ReadLabelSetting.
const QString PreferencesKey = QStringLiteral("Preferences");
const QString BleedName = QStringLiteral("PrintBleed");
const QString CaseSizeName = QStringLiteral("PrintCaseSize");

constexpr double MmPerInch = 25.4;

} // namespace

// NaN and infinities give 0 before clamping, since std::clamp hands NaN back unchanged; any other
// value is held between 0 and MaxBleedMm, so -2 gives 0.
double BoundedBleedMm(double mm)
{
    if (!std::isfinite(mm))
        return 0;
    return std::clamp(mm, 0.0, MaxBleedMm);
}

// Spaces around the stored text are ignored; text that does not parse as a number reads as no
// bleed, and a number is bounded as on writing.
double ReadPrintBleed()
{
    const QString stored = TVKRegistry::ReadRegString(QString(), PreferencesKey, BleedName, QStringLiteral("0"));
    bool ok = false;
    const double mm = stored.trimmed().toDouble(&ok);
    return ok ? BoundedBleedMm(mm) : 0.0;
}

void WritePrintBleed(double mm)
{
    TVKRegistry::WriteRegString(QString(), PreferencesKey, BleedName, QString::number(BoundedBleedMm(mm)));
}

// Only the exact text "1" turns case size on; a missing value falls back to "0".
bool ReadPrintCaseSize()
{
    return TVKRegistry::ReadRegString(QString(), PreferencesKey, CaseSizeName, QStringLiteral("0"))
        == QLatin1String("1");
}

void WritePrintCaseSize(bool on)
{
    TVKRegistry::WriteRegString(QString(), PreferencesKey, CaseSizeName, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// The geometry is in inches with the surface's top-left at the origin; callers translate it by the
// page offsets. Kinds other than the four single surfaces, such as pkAll, return a default
// geometry.
TCoverPageGeometry CoverPageGeometry(TPrintKind kind, const TCoverSettings &s, const TCoverPrintOptions &o)
{
    TCoverPageGeometry g;
    switch (kind) {
    case pkFrontInside: g.Surface = QRectF(0, 0, s.InsideWidth + s.FrontWidth, s.FrontHeight); break;
    case pkFront: g.Surface = QRectF(0, 0, s.FrontWidth, s.FrontHeight); break;
    case pkInside: g.Surface = QRectF(0, 0, s.InsideWidth, s.InsideHeight); break;
    case pkBack: g.Surface = QRectF(0, 0, s.BackWidth, s.BackHeight); break;
    default: return g;
    }
    g.Cut = g.Surface;
    // With case size the cut shrinks to squares of JewelCaseMm in inches, centred vertically on
    // the surface; the back always keeps the full surface as its cut.
    if (o.CaseSize && kind != pkBack) {
        const double side = JewelCaseMm / MmPerInch;
        const double top = (g.Surface.height() - side) / 2;
        // On the front-and-inside page the cut is two squares wide, centred on the fold at
        // InsideWidth: InsideWidth 4.7 with a 4.7-inch side gives a cut from 0 to 9.4 across.
        if (kind == pkFrontInside)
            g.Cut = QRectF(s.InsideWidth - side, top, 2 * side, side);
        else
            g.Cut = QRectF((g.Surface.width() - side) / 2, top, side, side);
    }
    const double bleed = BoundedBleedMm(o.BleedMm) / MmPerInch;
    // Reach covers the surface and the bleed around the cut, so it is never smaller than the
    // surface: a 3 mm bleed is about 0.118 inch, and a 5-by-5-inch cut equal to the surface gives
    // a reach from -0.118 to 5.118 each way.
    g.Reach = g.Surface.united(g.Cut.adjusted(-bleed, -bleed, bleed, bleed));
    return g;
}

// Each edge of r within slack of the same edge of the surface moves out to the reach's edge; edges
// inside the surface, such as a fold, stay put.
QRectF ReachOut(const QRectF &r, const QRectF &surface, const QRectF &reach, double slack)
{
    QRectF out = r;
    if (std::abs(r.left() - surface.left()) <= slack)
        out.setLeft(reach.left());
    if (std::abs(r.top() - surface.top()) <= slack)
        out.setTop(reach.top());
    if (std::abs(r.right() - surface.right()) <= slack)
        out.setRight(reach.right());
    if (std::abs(r.bottom() - surface.bottom()) <= slack)
        out.setBottom(reach.bottom());
    return out;
}

QRect ReachOut(const QRect &r, const QRect &surface, const QRect &reach, int slack)
{
    // Right and bottom as one past the last pixel, as device rectangles are
    // made (DeviceRect).
    int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    // Example: r with left 10 and width 100 has right 110; if the surface spans 10 to 110, both
    // sides go to the reach's left and one-past-right.
    if (std::abs(left - surface.left()) <= slack)
        left = reach.left();
    if (std::abs(top - surface.top()) <= slack)
        top = reach.top();
    if (std::abs(right - (surface.left() + surface.width())) <= slack)
        right = reach.left() + reach.width();
    if (std::abs(bottom - (surface.top() + surface.height())) <= slack)
        bottom = reach.top() + reach.height();
    return DeviceRect(left, top, right, bottom);
}

TCoverPrintOptions ReadPrinterMargins()
{
    using namespace TVKRegistry;
    TCoverPrintOptions o;
    o.XMargin = float(ReadLabelSetting(QStringLiteral("XPrinterMargin")));
    o.YMargin = float(ReadLabelSetting(QStringLiteral("YPrinterMargin")));
    return o;
}

TCoverPrintOptions ReadCoverPrintOptions()
{
    using namespace TVKRegistry;
    TCoverPrintOptions o = ReadPrinterMargins();
    o.Portrait = ReadPreference(prPrintPortrait) == QLatin1String("1");
    o.SeparationLines = ReadPreference(prPrintSeparationLines) == QLatin1String("1");
    o.CuttingGuides = ReadPreference(prPrintCuttingGuides) == QLatin1String("1");
    o.BleedMm = ReadPrintBleed();
    o.CaseSize = ReadPrintCaseSize();
    return o;
}

QString CoverJobTitle(const QString &filePath)
{
    if (filePath.isEmpty())
        return QStringLiteral("Tarvik file");
    return QFileInfo(filePath).fileName();
}

void SortByOrder(QList<int> &list, const TDocumentRecord &record)
{
    auto order = [&](int slot) { return record.Images[size_t(slot)].Order; };
    // Each swap puts one pair in order, so the passes end; restarting after
    // every swap keeps the rule simple to follow.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (qsizetype i = 0; i + 1 < list.size(); ++i) {
            // A pair swaps only when the left order is non-negative and the right is lower, so a
            // negative order moves ahead of non-negative ones while two negatives keep their
            // places. Orders 2, 0, 1 become 0, 2, 1 and then 0, 1, 2; equal orders never swap.
            if (order(list[i + 1]) < order(list[i]) && order(list[i]) >= 0) {
                std::swap(list[i], list[i + 1]);
                swapped = true;
                break;
            }
        }
    }
}

// --- TElementPrinter ------------------------------------------------------

TElementPrinter::TElementPrinter(TPrintJob &job, const TCoverSettings &settings, const QString &documentPath,
                                 bool keepProportions)
    : FJob(job), FSettings(settings), FDocumentPath(documentPath), FKeepProportions(keepProportions)
{
}

int TElementPrinter::X(double inches) const
{
    // Reads the job's resolution on every call; at 600 pixels per inch, 1.5 inches comes to about
    // 900 pixels.
    return InchesToPrinterPixelsX(float(inches), float(FJob.ResolutionX()));
}

int TElementPrinter::Y(double inches) const
{
    return InchesToPrinterPixelsY(float(inches), float(FJob.ResolutionY()));
}

QRect TElementPrinter::SurfaceRect(double left, double top, double width, double height) const
{
    // The same device pixels the surface's background covers.
    return DeviceRect(X(left), Y(top), X(left + width), Y(top + height));
}

QImage TElementPrinter::LoadPrintPicture(const TImageElementRecord &image, QSize need, bool *fromJpeg)
{
    // The record holds the path the element shows; a document read from a
    // file may hold a path that has moved next to the document since.
    const QString path = LocateImage(image.ImageFileName, FDocumentPath);
    // The JPEG flag follows the located path and is set even when the read below fails.
    if (fromJpeg)
        *fromJpeg = IsJpegPicture(path);
    QImage picture;
    // An empty located path or an empty need reads nothing and leaves the picture null.
    if (!path.isEmpty() && !need.isEmpty())
        picture = FPictures.Read(path, need);
    if (FPictures.Recording())
        return picture;
    // A null picture is noted once, under the name the record stores rather than the located path;
    // this includes a path that could not be located. In the rehearsal every read is null, so
    // nothing is noted there.
    if (picture.isNull() && !need.isEmpty() && !FUnreadable.contains(image.ImageFileName))
        FUnreadable.append(image.ImageFileName);
    return picture;
}

void TElementPrinter::SetPageReach(const QRect &surface, const QRect &reach)
{
    FPageSurface = surface;
    FPageReach = reach;
}

QRect TElementPrinter::FittedPictureRect(const TImageElementRecord &image, const QRect &rect) const
{
    // The rectangle stays as it is for unfitted pictures, before any page is set, and when the
    // reach adds nothing to the surface.
    if (image.FitStyle == fsNone || FPageSurface.isNull() || FPageReach == FPageSurface)
        return rect;
    return ReachOut(rect, FPageSurface, FPageReach);
}

void TElementPrinter::PrintSizedImage(const TImageElementRecord &image, double h, double v)
{
    if (FJob.PrintAborted())
        return;
    QRect rect;
    // A picture fitted over both covers spans front and inside from (h, v), whatever its own
    // position and size; any other is placed by its own position and size.
    if (image.FitStyle == fsFrontInside) {
        const int left = X(h), top = Y(v);
        rect = DeviceRect(left, top, left + X(FSettings.FrontWidth + FSettings.InsideWidth),
                          top + Y(FSettings.FrontHeight));
    } else {
        const int left = X(h + image.XPosInches), top = Y(v + image.YPosInches);
        rect = DeviceRect(left, top, left + X(image.WidthInches), top + Y(image.HeightInches));
    }
    // A picture without area leaves no mark on paper.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // Widened before reading, so the picture is decoded for the rectangle it finally covers; the
    // rehearsal makes the same call and asks for the same size.
    rect = FittedPictureRect(image, rect);
    bool jpeg = false;
    const QImage picture = LoadPrintPicture(image, rect.size(), &jpeg);
    if (picture.isNull())
        return;
    VelPrinterUtils::PrintStretchedImage(FJob, rect, picture,
                                         PrintSourceRect(picture.size(), rect.size(), image, FKeepProportions), jpeg);
}

void TElementPrinter::PrintHalfImage(int half, const TImageElementRecord &image, float h, float v)
{
    if (FJob.PrintAborted())
        return;
    // Half 1 is the front cover, any other half the inside cover, each placed at (h, v).
    const int left = X(h), top = Y(v);
    const QRect cover = half == 1
        ? DeviceRect(left, top, left + X(FSettings.FrontWidth), top + Y(FSettings.FrontHeight))
        : DeviceRect(left, top, left + X(FSettings.InsideWidth), top + Y(FSettings.InsideHeight));
    if (cover.width() <= 0 || cover.height() <= 0)
        return;
    // The whole picture spans both covers: it is read for twice the width.
    const QSize whole(cover.width() * 2, cover.height());
    bool jpeg = false;
    const QImage picture = LoadPrintPicture(image, whole, &jpeg);
    if (picture.isNull())
        return;
    // The source is chosen for both covers' shape and then halved: for covers of 1400 by 1400
    // pixels the picture is read for 2800 by 1400, and the front takes the right half of that
    // source.
    const QRect source = HalfSourceRect(PrintSourceRect(picture.size(), whole, image, FKeepProportions), half);
    if (source.isEmpty())
        return;
    // The half was chosen for the unwidened cover; when the cover reaches into the bleed, the same
    // half is stretched over the larger rectangle.
    VelPrinterUtils::PrintStretchedImage(FJob, FittedPictureRect(image, cover), picture, source, jpeg);
}

// The installed check runs once per name and is cached in FFontInstalled; an empty name is never
// checked and prints in Arial.
QString TElementPrinter::fontFamily(const QString &name)
{
    // A font that is not installed prints in Arial, as the element shows it.
    auto it = FFontInstalled.find(name);
    if (it == FFontInstalled.end())
        it = FFontInstalled.insert(name, !name.isEmpty() && IsFontInstalled(name));
    return it.value() ? name : QStringLiteral("Arial");
}

void TElementPrinter::PrintText(const TTextElementRecord &text, double across, double down)
{
    // RealFontSize wins when positive; the result is held to 1 through 4000 points, so sizes 0 and
    // 0 print at 1 point.
    int points = text.RealFontSize > 0 ? text.RealFontSize : text.FontSize;
    points = std::clamp(points, 1, MaxPrintedPointSize);
    QFont font(fontFamily(text.FontName));
    font.setBold(text.FontStyle & fbBold);
    font.setItalic(text.FontStyle & fbItalic);
    font.setUnderline(text.FontStyle & fbUnderline);
    font.setStrikeOut(text.FontStyle & fbStrikeout);

    // Text is curved only on a round label whose curve, after SaneTextCurve, is curved and whose
    // outer diameter is positive.
    const bool curved = text.SurfaceIndex == TSurfaceCode::RoundLabel && SaneTextCurve(text.Curve).IsCurved()
                     && FSettings.OuterDiameter > 0;
    if (!curved && !IsBlockText(text.Text, text.Block)) {
        font.setPixelSize(VelPrinterUtils::PrinterFontPixelSize(points, FJob.ResolutionY()));
        VelPrinterUtils::TCanvasText canvas;
        canvas.Font = font;
        canvas.Color = ColorToQColor(text.FontColor);
        if (!text.Transparent)
            canvas.Background = ColorToQColor(text.BackColor);
        VelPrinterUtils::PrintRotatedText(FJob, canvas, text.Text, NormalizeAngle(text.Angle), float(X(across)),
                                          float(Y(down)));
        return;
    }
    // Several lines: the same drawing as the cover view's, at the
    // printer's resolution.
    TTextDrawing d;
    // d is copied into each step's closure, so the step keeps its own text and font whenever the
    // job paints it.
    d.Text = text.Text;
    d.Block = SaneTextBlock(text.Block);
    d.Font = font;
    d.PointSize = points;
    d.Angle = NormalizeAngle(text.Angle);
    d.Color = ColorToQColor(text.FontColor);
    if (!text.Transparent)
        d.Background = ColorToQColor(text.BackColor);
    const double ppiX = FJob.ResolutionX(), ppiY = FJob.ResolutionY();
    if (curved) {
        // The stored position is where the curved text's box begins on the
        // label; the curve is drawn about the label's centre.
        d.Curve = text.Curve;
        d.DiscDiameterInches = FSettings.OuterDiameter;
        const double radius = double(FSettings.OuterDiameter) / 2;
        // The label's left is across minus XPosInches, and adding the radius gives the centre:
        // across 2.0, XPosInches 0.5 and diameter 4.6 give 3.8 inches across.
        const QPointF centre(X(across - double(text.XPosInches) + radius), Y(down - double(text.YPosInches) + radius));
        FJob.Draw([d, centre, ppiX, ppiY](QPainter &p) {
            // A step refuses to draw with a painter that is not active, throwing ETarvikError with
            // RotatedTextError.
            if (!p.isActive())
                throw ETarvikError(VelPrinterUtils::RotatedTextError);
            p.setRenderHint(QPainter::Antialiasing);
            DrawCurvedText(p, d, centre, ppiX, ppiY);
        });
        return;
    }
    const QPointF at(X(across), Y(down));
    FJob.Draw([d, at, ppiX, ppiY](QPainter &p) {
        if (!p.isActive())
            throw ETarvikError(VelPrinterUtils::RotatedTextError);
        DrawTextBlock(p, d, at, ppiX, ppiY);
    });
}

// --- TCoverPrinter --------------------------------------------------------

TCoverPrinter::TCoverPrinter(TPrintJob &job, const TCoverDocument &document, const TCoverPrintOptions &options)
    : TElementPrinter(job, document.Settings, document.FilePath, document.KeepProportions), FDocument(document),
      FOptions(options)
{
}

TPrintOutcome TCoverPrinter::PrintCover(TPrintKind kind)
{
    // The dry printer records instead of planning, so it does not rehearse in turn. Its
    // GetPrinterMargins goes to the real job.
    if (!FPictures.Recording()) {
        // A rehearsal that draws nothing lists the pictures the job reads.
        TRehearsalJob rehearsal(FJob);
        TCoverPrinter dry(rehearsal, FDocument, FOptions);
        dry.FPictures.StartRecording();
        dry.PrintCover(kind);
        FPictures.Plan(dry.FPictures.Requests());
    }
    FJob.ClearAborted();
    const bool portrait = FOptions.Portrait;
    const TPrinterMargins m = FJob.GetPrinterMargins();
    // The margins are measured from the sheet's edge and the page's origin is the printable area's
    // corner, so the unprintable strip comes off: XMargin 0.5 with Left 0.25 gives 0.25 inch, or
    // 0.55 with guides.
    double OX = double(FOptions.XMargin) - m.Left;
    double OY = double(FOptions.YMargin) - m.Top;
    if (FOptions.CuttingGuides) {
        OX += GuideGap + GuideLength;
        OY += GuideGap + GuideLength;
    }
    const QString title = CoverJobTitle(FDocument.FilePath);

    // Outside the error handling below: a printer that takes no copy count
    // reports that in its own words, before any job begins.
    FJob.SetCopies(FOptions.Copies);
    // Landscape is the default for every kind; portrait pages switch before their job begins.
    FJob.SetOrientation(QPageLayout::Landscape);

    TPrintOutcome outcome;
    try {
        // The horizontal margin always measures along the short edge of the
        // sheet held upright: in landscape it moves the cover down the page.
        const double loH = OY, loV = OX;
        const double poH = OX, poV = OY;
        switch (kind) {
        case pkFrontInside:
            FJob.BeginJob(title);
            Page(pkFrontInside, loH, loV);
            break;
        case pkFront:
        case pkInside:
        case pkBack:
            if (portrait) {
                FJob.SetOrientation(QPageLayout::Portrait);
                FJob.BeginJob(title);
                Page(kind, poH, poV);
            } else {
                FJob.BeginJob(title);
                Page(kind, loH, loV);
            }
            break;
        // The front-and-inside page prints in landscape, then the back: in portrait that becomes a
        // second job with the same title, otherwise a new page of the same job.
        case pkAll:
            FJob.BeginJob(title);
            if (!FJob.PrintAborted())
                Page(pkFrontInside, loH, loV);
            if (!FJob.PrintAborted()) {
                if (portrait) {
                    FJob.EndJob();
                    FJob.SetOrientation(QPageLayout::Portrait);
                    FJob.BeginJob(title);
                    Page(pkBack, poH, poV);
                } else {
                    FJob.NewPage();
                    Page(pkBack, loH, loV);
                }
            }
            break;
        case pkFrontAndBack:
            if (portrait) {
                FJob.SetOrientation(QPageLayout::Portrait);
                FJob.BeginJob(title);
                Page(pkFront, poH, poV);
                // The back goes under the front on the same portrait page, its top at OY plus the
                // front's height plus 0.7 inch with guides or half of OY without: OY 0.5 and
                // height 4.7 give 5.45.
                const double vb = FOptions.CuttingGuides ? OY + 0.7 + FSettings.FrontHeight
                                                         : OY + OY / 2 + FSettings.FrontHeight;
                Page(pkBack, OX, vb);
            } else {
                FJob.BeginJob(title);
                Page(pkFront, loH, loV);
                // After an abort the back page is still laid out, but Draw runs no step once the
                // job is aborted.
                if (!FJob.PrintAborted())
                    FJob.NewPage();
                Page(pkBack, loH, loV);
            }
            break;
        }
        // EndJob is skipped after an abort; AbortJob has already discarded the job.
        if (!FJob.PrintAborted())
            FJob.EndJob();
    } catch (const std::exception &e) {
        // errno is read first, before AbortJob can change it.
        const int code = errno;
        if (!FJob.PrintAborted())
            FJob.AbortJob();
        outcome.Status = TPrintOutcome::Failed;
        // The user sees the error number between two resource strings; the exception's own text
        // goes to Reason.
        outcome.UserMessage = Str(2700) + QString::number(code) + Str(2705);
        outcome.Reason = QString::fromUtf8(e.what());
    }
    // A failure outranks an abort; an abort without a failure reports Aborted.
    if (outcome.Status != TPrintOutcome::Failed && FJob.PrintAborted())
        outcome.Status = TPrintOutcome::Aborted;
    outcome.UnreadablePictures = UnreadablePictures();
    return outcome;
}

QRect TCoverPrinter::deviceRect(const QRectF &inches) const
{
    return DeviceRect(X(inches.left()), Y(inches.top()), X(inches.right()), Y(inches.bottom()));
}

void TCoverPrinter::Page(TPrintKind kind, double h, double v)
{
    // Pictures fitted to a surface reach into the bleed of this page.
    const TCoverPageGeometry g = CoverPageGeometry(kind, FSettings, FOptions);
    // SetPageReach must come first, since fitted pictures read it; later steps paint over earlier
    // ones, so lines lie over texts and pictures, which lie over the backgrounds.
    SetPageReach(deviceRect(g.Surface.translated(h, v)), deviceRect(g.Reach.translated(h, v)));
    PrintBackgrounds(kind, h, v);
    PrintElements(kind, h, v);
    PrintCoverLines(kind, h, v);
}

void TCoverPrinter::PrintBackgrounds(TPrintKind kind, double h, double v)
{
    const TCoverSettings &s = FSettings;
    // Each fill runs out into the bleed on the page's outer edges; the
    // edges along a fold stay where they are.
    const TCoverPageGeometry g = CoverPageGeometry(kind, s, FOptions);
    const QRectF surface = g.Surface.translated(h, v), reach = g.Reach.translated(h, v);
    // Each fill runs through ReachOut, so only sides on the page's outer edges grow: on a
    // front-and-inside page the inside fill's left edge reaches out while its right edge, at the
    // fold, stays.
    auto fill = [&](TColorIndex colour, double left, double top, double right, double bottom) {
        const QRect r = deviceRect(ReachOut(QRectF(QPointF(left, top), QPointF(right, bottom)), surface, reach));
        const QColor c = ColorToQColor(FSettings.Colors[colour]);
        FJob.Draw([r, c](QPainter &p) { p.fillRect(r, c); });
    };
    switch (kind) {
    case pkFront:
        fill(ciFront, h, v, h + s.FrontWidth, v + s.FrontHeight);
        break;
    case pkInside:
        fill(ciInside, h, v, h + s.InsideWidth, v + s.FrontHeight);
        break;
    case pkFrontInside:
        fill(ciInside, h, v, h + s.InsideWidth, v + s.FrontHeight);
        fill(ciFront, h + s.InsideWidth, v, h + s.InsideWidth + s.FrontWidth, v + s.FrontHeight);
        break;
    case pkBack:
        // The back splits into left spine, back and right spine, whose inner edges are the two
        // folds PrintCoverLines marks.
        fill(ciLeftSpine, h, v, h + s.LeftSpineWidth, v + s.BackHeight);
        fill(ciBack, h + s.LeftSpineWidth, v, h + s.BackWidth - s.RightSpineWidth, v + s.BackHeight);
        fill(ciRightSpine, h + s.BackWidth - s.RightSpineWidth, v, h + s.BackWidth, v + s.BackHeight);
        break;
    default:
        break;
    }
}

void TCoverPrinter::PrintElements(TPrintKind kind, double h, double v)
{
    const TDocumentRecord &doc = FDocument.Record;
    const TCoverSettings &s = FSettings;

    // Every element is drawn clipped to its surface, as the screen shows
    // it: a title wider than the front cover stops at its edge and never
    // reaches the inside cover or the margin.
    const double frontLeft = kind == pkFrontInside ? h + s.InsideWidth : h;
    const QRect frontSurface = SurfaceRect(frontLeft, v, s.FrontWidth, s.FrontHeight);
    const QRect insideSurface = SurfaceRect(h, v, s.InsideWidth, s.InsideHeight);
    const QRect backSurface = SurfaceRect(h, v, s.BackWidth, s.BackHeight);
    const QRect bothCovers = SurfaceRect(h, v, s.InsideWidth + s.FrontWidth, s.FrontHeight);

    // Pictures fitted over both covers first, whatever surface holds them.
    for (int i = 0; i < ImageSlotCount && !FJob.PrintAborted(); ++i) {
        const TImageElementRecord &img = doc.Images[size_t(i)];
        // Only pictures fitted over both covers print in this pass, and the back page takes none
        // of them.
        if (!img.isUsed() || img.FitStyle != fsFrontInside)
            continue;
        // A fitted picture's clip runs out into the bleed with the picture.
        if (kind == pkFrontInside) {
            // The front-and-inside page shows the whole picture; a front page shows half 1, an
            // inside page half 2.
            const TSurfaceClip clip(FJob, FittedPictureRect(img, bothCovers));
            PrintSizedImage(img, h, v);
        } else if (kind == pkFront) {
            const TSurfaceClip clip(FJob, FittedPictureRect(img, frontSurface));
            PrintHalfImage(1, img, float(h), float(v));
        } else if (kind == pkInside) {
            const TSurfaceClip clip(FJob, FittedPictureRect(img, insideSurface));
            PrintHalfImage(2, img, float(h), float(v));
        }
    }

    QList<int> front, inside, back;
    for (int i = 0; i < ImageSlotCount; ++i) {
        const TImageElementRecord &img = doc.Images[size_t(i)];
        if (!img.isUsed())
            continue;
        // Pictures fitted over both covers were drawn above, so they stay out of the front and
        // inside lists.
        if (OnSurface(img, TSurfaceCode::Front) && img.FitStyle != fsFrontInside)
            front.append(i);
        else if (OnSurface(img, TSurfaceCode::Inside) && img.FitStyle != fsFrontInside)
            inside.append(i);
        else if (OnSurface(img, TSurfaceCode::Back))
            back.append(i);
    }
    SortByOrder(front, doc);
    SortByOrder(inside, doc);
    SortByOrder(back, doc);

    // On a front-and-inside page the two covers' pictures alternate.
    for (int k = 0; k < ImageSlotCount && !FJob.PrintAborted(); ++k) {
        if ((kind == pkFrontInside || kind == pkFront) && k < front.size()) {
            const TImageElementRecord &img = doc.Images[size_t(front[k])];
            const TSurfaceClip clip(FJob, FittedPictureRect(img, frontSurface));
            PrintSizedImage(img, frontLeft, v);
        }
        if ((kind == pkFrontInside || kind == pkInside) && k < inside.size()) {
            const TImageElementRecord &img = doc.Images[size_t(inside[k])];
            const TSurfaceClip clip(FJob, FittedPictureRect(img, insideSurface));
            PrintSizedImage(img, h, v);
        }
        if (kind == pkBack && k < back.size()) {
            const TImageElementRecord &img = doc.Images[size_t(back[k])];
            const TSurfaceClip clip(FJob, FittedPictureRect(img, backSurface));
            PrintSizedImage(img, h, v);
        }
    }

    // Texts come after all pictures, so they print over them; a text on any other surface, such as
    // a round label, is skipped.
    for (int i = 0; i < TextSlotCount && !FJob.PrintAborted(); ++i) {
        const TTextElementRecord &t = doc.Texts[size_t(i)];
        if (!t.isUsed())
            continue;
        const TSurfaceCode surface = t.SurfaceIndex;
        const bool onPage = (kind == pkFrontInside && (surface == TSurfaceCode::Front || surface == TSurfaceCode::Inside))
            || (kind == pkFront && surface == TSurfaceCode::Front)
            || (kind == pkInside && surface == TSurfaceCode::Inside)
            || (kind == pkBack && surface == TSurfaceCode::Back);
        if (!onPage)
            continue;
        const double shift = surface == TSurfaceCode::Front ? frontLeft : h;
        // A text is clipped to its plain surface, not widened, so text never runs into the bleed.
        const TSurfaceClip clip(FJob, surface == TSurfaceCode::Front    ? frontSurface
                                      : surface == TSurfaceCode::Inside ? insideSurface
                                                                        : backSurface);
        PrintText(t, t.XPosInches + shift, v + t.YPosInches);
    }
}

void TCoverPrinter::Line(double x1, double y1, double x2, double y2)
{
    // A line from its start up to, not including, its end point, one device
    // pixel wide.
    QPoint a(X(x1), Y(y1));
    QPoint b(X(x2), Y(y2));
    if (a == b)
        return;
    // b steps back one pixel toward a along each axis that moves: a (100, 50) and b (100, 10) give
    // step (0, -1) and end (100, 11). Ends that fall on the same pixel draw nothing.
    const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
    b -= step;
    const QColor colour = ColorToQColor(FSettings.Colors[ciLines]);
    FJob.Draw([a, b, colour](QPainter &p) {
        p.setPen(QPen(colour, 0));
        p.drawLine(a, b);
    });
}

void TCoverPrinter::PrintCoverLines(TPrintKind kind, double h, double v)
{
    const TCoverSettings &s = FSettings;
    // Fold positions across, in inches: one between inside and front, two at the back's spine
    // edges, none on a single cover.
    QList<double> folds;
    switch (kind) {
    case pkFrontInside:
        folds = {h + s.InsideWidth};
        break;
    case pkFront:
    case pkInside:
        break;
    case pkBack:
        folds = {h + s.LeftSpineWidth, h + s.BackWidth - s.RightSpineWidth};
        break;
    default:
        return;
    }
    // The lines mark the cut, wherever the bleed takes the colours.
    const QRectF cut = CoverPageGeometry(kind, s, FOptions).Cut.translated(h, v);
    const double left = cut.left(), right = cut.right(), top = cut.top(), bottom = cut.bottom();

    // The outline covers the box's pixels from its left to one before its
    // right edge, and the same downward.
    const QRect box = DeviceRect(X(left), Y(top), X(right), Y(bottom));
    const QColor colour = ColorToQColor(s.Colors[ciLines]);
    FJob.Draw([box, colour](QPainter &p) {
        p.setPen(QPen(colour, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(0, 0, -1, -1));
    });

    if (FOptions.SeparationLines) {
        for (double x : folds)
            Line(x, top, x, bottom);
    }

    if (FOptions.CuttingGuides) {
        // far is 0.3 and near 0.1 inch: each guide is 0.2 inch long and 0.1 inch off the cut, and
        // since Line leaves out its end point, the pixel nearest the box stays empty.
        const double far = GuideGap + GuideLength, near = GuideGap;
        // top-left, top-right, bottom-left, bottom-right; each drawn from its
        // far end toward the box.
        Line(left, top - far, left, top - near);
        Line(left - far, top, left - near, top);
        Line(right, top - far, right, top - near);
        Line(right + far, top, right + near, top);
        Line(left, bottom + far, left, bottom + near);
        Line(left - far, bottom, left - near, bottom);
        Line(right, bottom + far, right, bottom + near);
        Line(right + far, bottom, right + near, bottom);
        // Each fold also gets a guide above and below the cut.
        for (double x : folds) {
            Line(x, top - far, x, top - near);
            Line(x, bottom + far, x, bottom + near);
        }
    }
}
