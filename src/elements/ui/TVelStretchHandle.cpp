/*
 * A selection handle widget that holds one or more sibling controls on a panel, paints grips
 * around them, and moves or sizes them by mouse drags and arrow keys. Held controls are kept as
 * guarded pointers, so deleted ones drop out. AttachControl moves the handle onto the controls'
 * panel and widens its frame for each control added. DetachAll releases everything and takes the
 * handle off the panel. A press on a held control starts a drag, and each move shows a dotted
 * ghost outline of the resulting frame. The release applies that frame through SetBounds. Presses
 * and releases that fall off the held controls are forwarded to the widget beneath.
 */
#include "TVelStretchHandle.h"

#include "DocumentColors.h"
#include "HandleGeometry.h"
#include "ShiftableElement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace HandleGeometry;

// Thrown by AttachControl when it is asked to hold a top-level window.
EBadChild::EBadChild()
    : ETarvikError(QStringLiteral("Handles can not be attached to a Form!"))
{
}

// The dotted outline shown while dragging: a see-through, mouse-transparent
// layer over the whole panel, on top of everything.
class TVelGhostOutline : public QWidget
{
public:
    // Spans the whole panel, lets mouse events pass through, and paints no background of its own.
    explicit TVelGhostOutline(QWidget *panel)
        : QWidget(panel)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(panel->rect());
    }
    // Refits to the panel on every call, so a panel that was resized stays covered. It also raises
    // itself above controls added since the last call.
    void SetFrame(const QRect &r)
    {
        FFrame = r;
        setGeometry(parentWidget()->rect());
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (FFrame.isEmpty())
            return;
        QPainter p(this);
        // One pixel is taken off the right and bottom, because drawRect with a 1-pixel pen covers
        // width+1 by height+1 pixels.
        const QRect r = FFrame.adjusted(0, 0, -1, -1);
        // White under black dots: the outline shows on any background.
        p.setPen(QPen(Qt::white, 1, Qt::SolidLine));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(r);
    }

private:
    QRect FFrame;
};

// Starts disabled, hidden and 24x24 until AttachControl gives it something to hold. Strong focus
// lets it receive arrow keys, and mouse tracking delivers moves without a button, which are used
// for the cursor shapes.
TVelStretchHandle::TVelStretchHandle(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    resize(24, 24);
    setEnabled(false);
    hide();
}

TVelStretchHandle::~TVelStretchHandle()
{
    // FOutline is null unless a drag outline is showing.
    delete FOutline;
}

// --- Properties ---------------------------------------------------------

void TVelStretchHandle::SetColor(TColor c)
{
    FColor = c;
    update();
}

void TVelStretchHandle::SetSecondaryColor(TColor c)
{
    FSecondaryColor = c;
    update();
}

void TVelStretchHandle::SetGridX(int g)
{
    // Grid steps are kept between 1 and 32 pixels; SetSnapToGrid uses 8 for on and 1 for off.
    FGridX = std::clamp(g, 1, 32);
}

void TVelStretchHandle::SetGridY(int g)
{
    FGridY = std::clamp(g, 1, 32);
}

void TVelStretchHandle::SetSnapToGrid(bool on)
{
    SetGridX(on ? 8 : 1);
    SetGridY(on ? 8 : 1);
}

// --- Held controls ------------------------------------------------------

QList<QWidget *> TVelStretchHandle::Held() const
{
    QList<QWidget *> list;
    // Children can hold nulled pointers to deleted controls. Only live ones are returned, so every
    // count and index built on Held refers to live controls.
    for (const QPointer<QWidget> &c : Children)
        if (c)
            list << c.data();
    return list;
}

QList<QRect> TVelStretchHandle::HeldBounds() const
{
    QList<QRect> list;
    for (QWidget *c : Held())
        list << c->geometry();
    return list;
}

int TVelStretchHandle::ChildCount() const
{
    return int(Held().size());
}

QWidget *TVelStretchHandle::Child(int index) const
{
    const QList<QWidget *> held = Held();
    // An index out of range gives null.
    return index >= 0 && index < held.size() ? held[index] : nullptr;
}

void TVelStretchHandle::AttachControl(QWidget *control)
{
    // A window is rejected with an exception before the null check. A null control, the handle
    // itself, or a control already held is ignored without error.
    if (control && control->isWindow())
        throw EBadChild();
    if (!control || control == this)
        return;
    const QList<QWidget *> held = Held();
    if (held.contains(control))
        return;
    // All held controls share one parent, so a control from another panel first releases every
    // held one.
    if (!held.isEmpty() && control->parentWidget() != parentWidget())
        DetachAll();

    // Held() is asked again because DetachAll may have just emptied the list.
    if (Held().isEmpty()) {
        if (parentWidget() != control->parentWidget())
            setParent(control->parentWidget());
        FGhostRect = QRect(0, 0, 0, 0);
        setEnabled(true);
        show();
        // The first control sets the frame through BoundsFor; each later one widens it through
        // BoundsAdding.
        setGeometry(BoundsFor(control->geometry()));
    } else {
        setGeometry(BoundsAdding(geometry(), control->geometry()));
    }
    Children.append(control);
    // A control deleted while held simply drops out.
    connect(control, &QObject::destroyed, this, [this, control] {
        Children.removeIf([control](const QPointer<QWidget> &c) { return c.isNull() || c == control; });
        update();
        emit HeldChanged();
    });
    FDragZone = dzMove;
    raise();
    // The drag that may follow the press that selected the control comes
    // to the handle.
    if (isVisible())
        grabMouse();
    TakeFocus();
    update();
    emit HeldChanged();
}

void TVelStretchHandle::DetachAll()
{
    const QList<QWidget *> held = Held();
    // The destroyed connections are cut first, so deleting a control that was held earlier no
    // longer emits HeldChanged.
    for (QWidget *c : held)
        disconnect(c, &QObject::destroyed, this, nullptr);
    Children.clear();
    FLocked = false;
    FDragging = false;
    FPressPoint.reset();
    HideOutline();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    resize(24, 24);
    setEnabled(false);
    hide();
    // The handle leaves the panel entirely; the next AttachControl gives it a parent again.
    setParent(nullptr);
    FGhostRect = QRect(0, 0, 0, 0);
    // HeldChanged is emitted only when something was actually released.
    if (!held.isEmpty())
        emit HeldChanged();
}

void TVelStretchHandle::TakeFocus()
{
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
}

void TVelStretchHandle::BringChildrenToFront()
{
    // A locked handle changes no stacking order.
    if (Held().isEmpty() || FLocked)
        return;
    for (QWidget *c : Held())
        c->raise();
    // The handle raises itself again so its grips stay above the controls just moved.
    raise();
    TakeFocus();
}

void TVelStretchHandle::SendChildrenToBack()
{
    if (Held().isEmpty() || FLocked)
        return;
    for (QWidget *c : Held())
        c->lower();
    raise();
    TakeFocus();
}

// Turns the requested frame into differences from the current one. For example, going from
// 10,10,100x50 to 12,10,100x60 gives dl=2, dt=0, dw=0 and dh=10. Shiftable elements apply the
// differences themselves. Other controls have them added to their geometry, with width and height
// floored at 0.
void TVelStretchHandle::SetBounds(int left, int top, int width, int height)
{
    if (FLocked)
        return;
    const QRect old = geometry();
    const int dl = left - old.x(), dt = top - old.y();
    const int dw = width - old.width(), dh = height - old.height();
    const QList<QWidget *> held = Held();
    for (QWidget *c : held) {
        if (auto *e = dynamic_cast<TShiftableElement *>(c)) {
            e->ShiftBounds(dl, dt, dw, dh);
        } else {
            const QRect g = c->geometry();
            c->setGeometry(g.x() + dl, g.y() + dt, std::max(0, g.width() + dw), std::max(0, g.height() + dh));
        }
    }
    // One held element may round its pixels differently from the frame
    // asked for; the handle stays around it.
    if (held.size() == 1)
        setGeometry(BoundsFor(held.first()->geometry()));
    else
        setGeometry(left, top, width, height);
    update();
}

// Keeps a press point, in panel coordinates, only when it lands on a held control;
// StartDragAtPress later turns it into the start of the drag.
void TVelStretchHandle::SetPressPoint(QPoint parentPoint)
{
    for (QWidget *c : Held())
        if (HitsHeldControl(c->geometry(), parentPoint)) {
            FPressPoint = parentPoint;
            return;
        }
}

// --- Painting -----------------------------------------------------------

void TVelStretchHandle::paintEvent(QPaintEvent *)
{
    const QList<QRect> bounds = HeldBounds();
    if (bounds.isEmpty())
        return;
    QPainter p(this);
    // A single held control is painted in the main colour, several in the secondary colour.
    const QColor brush = ColorToQColor(bounds.size() == 1 ? FColor : FSecondaryColor, palette());
    const QRect panel = parentWidget() ? parentWidget()->rect() : QRect();
    for (const QRect &g : GripRects(geometry(), bounds, panel))
        p.fillRect(g, brush);
}

// --- Mouse --------------------------------------------------------------

QPoint TVelStretchHandle::Clamped(QPoint p) const
{
    const QWidget *panel = parentWidget();
    if (!panel)
        return p;
    return ClampToParent(p, geometry(), panel->width(), panel->height());
}

// Sends a mouse event the handle received on to the widget at panel point p, with the coordinates
// mapped to that widget.
void TVelStretchHandle::ForwardMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                                     Qt::KeyboardModifiers mods, QPoint p)
{
    QWidget *panel = parentWidget();
    if (!panel)
        return;
    // The topmost control under the point that is not a handle (the one the
    // user sees there), otherwise the panel itself.
    QWidget *target = panel;
    const QObjectList &kids = panel->children();
    // The panel's children are walked from last to first, which is topmost first in stacking
    // order.
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto *w = qobject_cast<QWidget *>(*it);
        if (!w || qobject_cast<TVelStretchHandle *>(w) || w->isWindow() || w->isHidden()
            || w->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        if (w->geometry().contains(p)) {
            target = w;
            break;
        }
    }
    QPoint local = target == panel ? p : target->mapFromParent(p);
    if (target != panel) {
        // One level deeper: a child of the found control takes the event if it lies under the
        // point.
        if (QWidget *inner = target->childAt(local)) {
            local = inner->mapFrom(target, local);
            target = inner;
        }
    }
    QMouseEvent ev(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons, mods);
    QCoreApplication::sendEvent(target, &ev);
}

void TVelStretchHandle::mousePressEvent(QMouseEvent *event)
{
    const QPoint xy = event->position().toPoint();
    // xy is in handle coordinates; adding pos() gives the panel point that held controls' geometry
    // is compared with.
    const QPoint p = xy + pos();
    const QList<QWidget *> held = Held();
    QWidget *hit = nullptr;
    for (QWidget *c : held)
        if (HitsHeldControl(c->geometry(), p)) {
            hit = c;
            break;
        }

    if (!hit) {
        // On the handle but off every held control: the press belongs to
        // what lies beneath.
        unsetCursor();
        ForwardMouse(QEvent::MouseButtonPress, event->button(), event->buttons(), event->modifiers(), p);
        return;
    }

    FPressPoint.reset();
    // Only the left button starts a drag, and only while unlocked; DragStart stays in handle
    // coordinates.
    if (event->button() == Qt::LeftButton && !FLocked) {
        DragStart = xy;
        FDragging = true;
    }

    // A smaller control lying inside the single held one is taken instead.
    if (held.size() == 1 && parentWidget()) {
        const QRect outer = held.first()->geometry();
        QWidget *inner = nullptr;
        for (QObject *o : parentWidget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            // Drawing that lets the mouse through (a label's circles, a
            // spine line) is never taken.
            if (!w || w == held.first() || qobject_cast<TVelStretchHandle *>(w) || w->isWindow()
                || w->isHidden() || w == FOutline.data() || w->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            if (StrictlyContains(w->geometry(), p) && StrictlyInside(w->geometry(), outer)) {
                inner = w;
                break;
            }
        }
        if (inner) {
            // The guard is needed because the forwarded events can delete inner. The release ends
            // the current drag, the press lets the control beneath see a normal click, and then
            // the inner control is selected instead.
            const QPointer<QWidget> guard(inner);
            FinishDrag(xy, event->button(), event->modifiers());
            ForwardMouse(QEvent::MouseButtonRelease, event->button(), Qt::NoButton, event->modifiers(), p);
            ForwardMouse(QEvent::MouseButtonPress, event->button(), event->buttons(), event->modifiers(), p);
            DetachAll();
            if (guard) {
                AttachControl(guard);
                // The press point lets the next move or release turn into a drag from here.
                if (event->button() == Qt::LeftButton)
                    SetPressPoint(p);
            }
            return;
        }
    }
    emit OnMouseDown(event->button(), event->modifiers(), xy);
}

void TVelStretchHandle::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint xy = event->position().toPoint();
    const bool leftDown = event->buttons() & Qt::LeftButton;
    if (leftDown && !FDragging && !FLocked && HasChildren()) {
        // A drag begun by the press that selected a control: it starts
        // where the button went down when the owner said so.
        StartDragAtPress(xy);
    } else if (!leftDown && QWidget::mouseGrabber() == this) {
        // A move without the left button ends any grab left over from the selection.
        releaseMouse();
    }
    if (FDragging) {
        const QPoint c = Clamped(xy);
        if (FDragZone == dzMove)
            setCursor(FDragCursor);
        // During a drag only the outline moves; the held controls change only at release.
        ShowOutline(FrameForDrag(FDragZone, c, DragStart, geometry(), FGridX, FGridY));
    } else {
        int zone = dzMove;
        Qt::CursorShape shape = Qt::ArrowCursor;
        // Sizing zones and their cursors exist only for a single held control that can be resized;
        // otherwise every point means move.
        if (ChildCount() == 1 && FResizable) {
            zone = ZoneAt(xy, geometry(), Held().first()->geometry(),
                          parentWidget() ? parentWidget()->rect() : QRect());
            switch (zone) {
            case dzTopLeft: case dzBottomRight: shape = Qt::SizeFDiagCursor; break;
            case dzTopRight: case dzBottomLeft: shape = Qt::SizeBDiagCursor; break;
            case dzTop: case dzBottom: shape = Qt::SizeVerCursor; break;
            case dzLeft: case dzRight: shape = Qt::SizeHorCursor; break;
            default: break;
            }
        }
        FDragZone = zone;
        setCursor(shape);
    }
    emit OnMouseMove(event->modifiers(), xy);
}

void TVelStretchHandle::StartDragAtPress(QPoint xy)
{
    // The stored press point is in panel coordinates; subtracting pos() turns it into handle
    // coordinates like xy.
    DragStart = FPressPoint ? *FPressPoint - pos() : xy;
    FPressPoint.reset();
    FDragZone = dzMove;
    FDragging = true;
}

void TVelStretchHandle::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint xy = event->position().toPoint();
    if (!HasChildren()) {
        if (QWidget::mouseGrabber() == this)
            releaseMouse();
        return;
    }
    // A press that selected a control and a release elsewhere with no move
    // between them still make a drag.
    if (!FDragging && FPressPoint && event->button() == Qt::LeftButton && !FLocked)
        StartDragAtPress(xy);
    FPressPoint.reset();
    // Anything other than a left-button drag ends here, and the release goes to the widget
    // beneath.
    if (!FDragging || event->button() != Qt::LeftButton) {
        // The grab taken when the control was selected ends with the button.
        if (QWidget::mouseGrabber() == this)
            releaseMouse();
        ForwardMouse(QEvent::MouseButtonRelease, event->button(), event->buttons(), event->modifiers(),
                     xy + pos());
        return;
    }
    FinishDrag(xy, event->button(), event->modifiers());
}

void TVelStretchHandle::FinishDrag(QPoint xy, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    if (FDragging) {
        const QPoint c = Clamped(xy);
        // A release at the point where the drag began changes nothing.
        if (c != DragStart) {
            update();
            const QRect f = FrameForDrag(FDragZone, c, DragStart, geometry(), FGridX, FGridY);
            SetBounds(f.x(), f.y(), f.width(), f.height());
        }
    }
    HideOutline();
    // The panel and the handle are repainted after the outline is removed.
    if (parentWidget())
        parentWidget()->update();
    update();
    TakeFocus();
    FDragging = false;
    unsetCursor();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    // OnMouseUp is emitted even when no drag was under way, as when a press selects an inner
    // control.
    emit OnMouseUp(button, mods, xy);
}

void TVelStretchHandle::ShowOutline(const QRect &frame)
{
    QWidget *panel = parentWidget();
    if (!panel)
        return;
    // The outline is created on the first move of a drag and deleted by HideOutline, so each drag
    // gets a new one.
    if (!FOutline)
        FOutline = new TVelGhostOutline(panel);
    FGhostRect = frame;
    // The outline covers the bounds the held control would take.
    FOutline->SetFrame(InnerFrame(frame));
    FOutline->show();
}

void TVelStretchHandle::HideOutline()
{
    delete FOutline;
    FOutline = nullptr;
    FGhostRect = QRect(0, 0, 0, 0);
}

// --- Keys ---------------------------------------------------------------

void TVelStretchHandle::keyPressEvent(QKeyEvent *event)
{
    const QRect g = geometry();
    switch (event->key()) {
    // Arrow keys move the held controls one pixel through SetBounds, so a lock stops them as well.
    // All keys are still passed on to the signals.
    case Qt::Key_Left: SetBounds(g.x() - 1, g.y(), g.width(), g.height()); break;
    case Qt::Key_Up: SetBounds(g.x(), g.y() - 1, g.width(), g.height()); break;
    case Qt::Key_Right: SetBounds(g.x() + 1, g.y(), g.width(), g.height()); break;
    case Qt::Key_Down: SetBounds(g.x(), g.y() + 1, g.width(), g.height()); break;
    default: break;
    }
    emit OnKeyDown(event->key(), event->modifiers());
    // OnKeyPress is emitted only for keys that produce text.
    if (!event->text().isEmpty())
        emit OnKeyPress(event->text());
}

void TVelStretchHandle::keyReleaseEvent(QKeyEvent *event)
{
    emit OnKeyUp(event->key(), event->modifiers());
}

bool TVelStretchHandle::focusNextPrevChild(bool)
{
    // Tab belongs to the handle's key events, not to focus navigation.
    return false;
}
