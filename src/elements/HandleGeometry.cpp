/*
 * Pure arithmetic between a handle's frame and the controls it holds, with the handle reaching
 * MarginLeftTop beyond a control on the left and top and MarginRightBottom on the right and
 * bottom. BoundsFor and InnerFrame undo each other. FrameForDrag works on the inner rectangle and
 * returns BoundsFor of the result. GripRects lays grips out in handle coordinates in a fixed
 * order, and ZoneAt maps each position in that order to a drag zone.
 */
#include "HandleGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace HandleGeometry {

QRect BoundsFor(const QRect &c)
{
    // For example, a control at (10, 10, 20, 20) gives a handle at (8, 8, 25, 25).
    return QRect(c.x() - MarginLeftTop, c.y() - MarginLeftTop,
                 c.width() + MarginLeftTop + MarginRightBottom,
                 c.height() + MarginLeftTop + MarginRightBottom);
}

QRect BoundsAdding(const QRect &h, const QRect &c)
{
    const int left = std::min(h.x(), c.x() - MarginLeftTop);
    const int top = std::min(h.y(), c.y() - MarginLeftTop);
    // The handle's far edge minus MarginRightBottom is the held controls' own far edge. The larger
    // of that and the new control's edge is taken, and the margin is added back below.
    const int right = std::max(h.x() + h.width() - MarginRightBottom, c.x() + c.width());
    const int bottom = std::max(h.y() + h.height() - MarginRightBottom, c.y() + c.height());
    return QRect(left, top, right - left + MarginRightBottom, bottom - top + MarginRightBottom);
}

bool HitsHeldControl(const QRect &c, QPoint p)
{
    // (l - 2, t - 2) to (l + w + 2, t + h + 2), the far edges excluded.
    return p.x() >= c.x() - 2 && p.x() < c.x() + c.width() + 2
        && p.y() >= c.y() - 2 && p.y() < c.y() + c.height() + 2;
}

bool StrictlyContains(const QRect &r, QPoint p)
{
    return r.x() < p.x() && p.x() < r.x() + r.width()
        && r.y() < p.y() && p.y() < r.y() + r.height();
}

bool StrictlyInside(const QRect &inner, const QRect &outer)
{
    return inner.x() > outer.x() && inner.y() > outer.y()
        && inner.x() + inner.width() < outer.x() + outer.width()
        && inner.y() + inner.height() < outer.y() + outer.height();
}

QList<QRect> GripRects(const QRect &handle, const QList<QRect> &controls, const QRect &parent)
{
    QList<QRect> grips;
    const bool single = controls.size() == 1;
    // The parent's area in handle coordinates, where grips are kept.
    const QRect area = parent.translated(-handle.topLeft());
    // A default QRect() parent has zero size, so its grips are not clamped. The size check also
    // keeps each clamp's upper bound at or above its lower bound.
    const bool keepInside = parent.width() >= GripSize && parent.height() >= GripSize;
    const auto square = [&](int l, int t) {
        if (keepInside) {
            // right() is left + width - 1, so the + 1 lets a grip's last pixel sit on the area's
            // last pixel.
            l = std::clamp(l, area.left(), area.right() - GripSize + 1);
            t = std::clamp(t, area.top(), area.bottom() - GripSize + 1);
        }
        return QRect(l, t, GripSize, GripSize);
    };
    for (const QRect &c : controls) {
        const int x0 = c.x() - handle.x() - 2;
        const int y0 = c.y() - handle.y() - 2;
        const int x1 = c.x() - handle.x() + c.width() + 2;
        const int y1 = c.y() - handle.y() + c.height() + 2;
        // For a handle at (8, 8) holding (10, 10, 20, 20), x0 = 0 and x1 = 24. The right corners
        // then start at 19 and cover pixels 19 to 23, the last pixel inside x1.
        grips << square(x0, y0) << square(x1 - 5, y0) << square(x1 - 5, y1 - 5) << square(x0, y1 - 5);
        if (single) {
            // Continuing the example, mx = 12, so the top edge grip starts at 10 and is centred on
            // 12.
            const int mx = (x1 - x0) / 2;
            const int my = (y1 - y0) / 2;
            grips << square(x0 + mx - 2, y0) << square(x0 + mx - 2, y1 - 5)
                  << square(x0, y0 + my - 2) << square(x1 - 5, y0 + my - 2);
        }
    }
    return grips;
}

int ZoneAt(QPoint p, const QRect &handle, const QRect &control, const QRect &parent)
{
    // GripRects' order: the corners top-left, top-right, bottom-right,
    // bottom-left, then the edges top, bottom, left, right.
    static constexpr int zones[8] = {dzTopLeft, dzTopRight, dzBottomRight, dzBottomLeft,
                                     dzTop,     dzBottom,   dzLeft,        dzRight};
    const QList<QRect> grips = GripRects(handle, {control}, parent);
    int zone = dzMove;
    // Later grips overwrite earlier matches, so edge grips win where they overlap corners. A
    // single control gives exactly eight grips.
    for (int i = 0; i < grips.size() && i < 8; ++i)
        if (grips[i].adjusted(-1, -1, 1, 1).contains(p))
            zone = zones[i];
    return zone;
}

int Snap(int v, int g)
{
    // A grid below 1 counts as 1, which leaves values unsnapped and avoids dividing by zero.
    if (g < 1)
        g = 1;
    // Integer division truncates toward zero. Snap(7, 5) is 5 and Snap(-7, 5) is -5.
    return (v / g) * g;
}

QRect FrameForDrag(int zone, QPoint p, QPoint start, const QRect &h, int gridX, int gridY)
{
    // The arithmetic runs on the held controls' own edges, so a control
    // moves (and an edge follows) exactly as far as the pointer went; the
    // handle's margins are added back at the end.
    const QRect c = InnerFrame(h);
    const int dx = p.x() - start.x();
    const int dy = p.y() - start.y();
    const bool movesLeft = zone == dzTopLeft || zone == dzBottomLeft || zone == dzLeft;
    const bool movesTop = zone == dzTopLeft || zone == dzTopRight || zone == dzTop;
    const bool movesRight = zone == dzTopRight || zone == dzBottomRight || zone == dzRight;
    const bool movesBottom = zone == dzBottomLeft || zone == dzBottomRight || zone == dzBottom;

    // A move keeps the size and snaps only the top-left corner.
    if (zone == dzMove)
        return BoundsFor(QRect(Snap(c.x() + dx, gridX), Snap(c.y() + dy, gridY), c.width(), c.height()));

    // Edges as coordinates: right and bottom one past the last pixel.
    int left = c.x(), top = c.y();
    int right = c.x() + c.width(), bottom = c.y() + c.height();
    if (movesLeft)
        left = Snap(c.x() + dx, gridX);
    if (movesTop)
        top = Snap(c.y() + dy, gridY);
    if (movesRight)
        right = Snap(right + dx, gridX);
    if (movesBottom)
        bottom = Snap(bottom + dy, gridY);

    // A held control never becomes narrower or lower than MinControlSize;
    // a dragged edge stops there and the opposite edge stays.
    if (right - left < MinControlSize) {
        // With right at 30 and left dragged to 28, left becomes 25. When the right edge is dragged
        // too far instead, it is pushed to left + MinControlSize.
        if (movesLeft)
            left = right - MinControlSize;
        else
            right = left + MinControlSize;
    }
    if (bottom - top < MinControlSize) {
        if (movesTop)
            top = bottom - MinControlSize;
        else
            bottom = top + MinControlSize;
    }
    return BoundsFor(QRect(left, top, right - left, bottom - top));
}

QRect InnerFrame(const QRect &f)
{
    return QRect(f.x() + MarginLeftTop, f.y() + MarginLeftTop,
                 f.width() - MarginLeftTop - MarginRightBottom,
                 f.height() - MarginLeftTop - MarginRightBottom);
}

QPoint ClampToParent(QPoint p, const QRect &h, int parentWidth, int parentHeight)
{
    // The parent spans 0 to its width in its own coordinates, and subtracting the handle's
    // position converts this to handle coordinates. For example, with h.x() = 8 and a width of
    // 100, x is kept within -8 to 92.
    return QPoint(std::clamp(p.x(), -h.x(), parentWidth - h.x()),
                  std::clamp(p.y(), -h.y(), parentHeight - h.y()));
}

} // namespace HandleGeometry
