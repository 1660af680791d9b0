/*
 * Turns canvas text and pictures into drawing steps on a TPrintJob. Font sizes are scaled from
 * points to device pixels, and the printer font is rebuilt from the canvas font with outline
 * glyphs and no hinting. Rotated text is measured first, then placed by translating to an anchor
 * before rotating. Each drawing runs inside a closure handed to TPrintJob::Draw, so the values it
 * needs are captured by copy, and painter failures surface as ETarvikError with the header's
 * messages.
 */
#include "VelPrinterUtils.h"

#include "PrintJob.h"
#include "TarvikError.h"
#include "VelMeasureRoutines.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace VelPrinterUtils {

int PrinterFontPixelSize(int points, int printerPpiY)
{
    // Example: 12 pt at 600 ppi gives 12 * 600 / 72 = 100 pixels. The result is rounded with
    // RoundEven and never below 1, so zero or negative points still give a 1-pixel font.
    const float px = float(points) * float(printerPpiY) / 72.0f;
    return std::max(1, VelMeasureRoutines::RoundEven(px));
}

QFont PrinterRotatedFont(const QFont &canvasFont)
{
    // Only the family is carried over. A pixel size wins when the canvas font has one, since
    // pixelSize() is -1 for a font sized in points.
    QFont f(canvasFont.family());
    if (canvasFont.pixelSize() > 0)
        f.setPixelSize(canvasFont.pixelSize());
    else
        f.setPointSizeF(canvasFont.pointSizeF());
    // Any weight other than bold becomes Normal, so intermediate weights of the canvas font are
    // lost.
    f.setWeight(canvasFont.bold() ? QFont::Bold : QFont::Normal);
    f.setItalic(canvasFont.italic());
    f.setUnderline(canvasFont.underline());
    f.setStrikeOut(canvasFont.strikeOut());
    // Outlines scale to any resolution; unhinted metrics make the text as
    // wide on paper, in a PDF and on a page image.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void SetPrinterRotatedFont(QPainter &painter, const QFont &canvasFont, int angle)
{
    if (!painter.isActive())
        throw ETarvikError(RotatedFontError);
    painter.setFont(PrinterRotatedFont(canvasFont));
    // Counter-clockwise on paper, where y grows downward.
    if (angle % 360 != 0)
        painter.rotate(-angle);
}

QPointF RotatedTextAnchor(double x, double y, int w, int t, int angle)
{
    // Example with w = 200 and t = 40 at (10, 10): 90 gives (10, 210). The text then runs upward
    // from there, filling x 10 to 50 and y 10 to 210.
    switch (angle) {
    case 90:
        return QPointF(x, y + w);
    case 180:
        return QPointF(x + w, y + t);
    case 270:
        return QPointF(x + t, y);
    default:
        return QPointF(x, y);
    }
}

void PrintRotatedText(TPrintJob &job, const TCanvasText &canvas, const QString &text, int angle, float x, float y)
{
    try {
        const QFont canvasFont = canvas.Font;
        // Measured with the printer font outside the drawing step, so the anchor and the
        // background box are known before the step is queued.
        const QFontMetrics fm(PrinterRotatedFont(canvasFont));
        const int w = fm.horizontalAdvance(text);
        const int t = fm.height();
        const int ascent = fm.ascent();
        const QPointF at = RotatedTextAnchor(x, y, w, t, angle);
        // Rounded to whole device pixels so the translation lands on a pixel.
        const QPoint anchor(VelMeasureRoutines::RoundEven(at.x()), VelMeasureRoutines::RoundEven(at.y()));
        const QColor color = canvas.Color;
        const std::optional<QColor> background = canvas.Background;
        // The job's painter state is restored after the step: the next
        // text starts from an unrotated font.
        job.Draw([=](QPainter &p) {
            // Translate first, then rotate, so the rotation turns about the anchor. The background
            // box and the baseline below are in the unrotated box's coordinates.
            p.translate(anchor);
            SetPrinterRotatedFont(p, canvasFont, angle);
            if (background)
                p.fillRect(QRect(0, 0, w, t), *background);
            p.setPen(color);
            // Drawn at the ascent, so the top of the text box, not its baseline, sits at the
            // origin.
            p.drawText(QPoint(0, ascent), text);
        });
    } catch (const ETarvikError &) {
        // Any ETarvikError that escapes this call, RotatedFontError included, is rethrown as
        // RotatedTextError.
        throw ETarvikError(RotatedTextError);
    }
}

void PrintStretchedImage(TPrintJob &job, const QRect &rect, const QImage &picture, const QRect &source,
                         bool fromJpeg)
{
    // A null picture is rejected here, before any step is queued.
    if (picture.isNull())
        throw ETarvikError(StretchedImageError);
    const QRect from = source.isEmpty() ? picture.rect() : source;
    // A printer job keeps its steps until the job ends; it outlives them.
    job.Draw([=, &job](QPainter &p) {
        if (!p.isActive())
            throw ETarvikError(StretchedImageError);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        job.PaintPicture(p, rect, picture, from, fromJpeg);
    });
}

QRect DeviceRect(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive: DeviceRect(0, 0, 100, 50) is 100 x 50 pixels, whereas QRect
    // built from two corner points would add one to each size.
    return QRect(left, top, right - left, bottom - top);
}

} // namespace VelPrinterUtils
