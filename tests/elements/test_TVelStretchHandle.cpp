// The selection handle with real elements on a shown panel, driven by QTest
// mouse and key events: geometry and grips for one and two controls,
// dragging, sizing, the grid, locking, clamping, presses handed to what lies
// beneath and the inner-control rule.

#include "HandleGeometry.h"
#include "TestSupport.h"
#include "VelCDImageElement.h"
#include "TVelStretchHandle.h"
#include "VelMeasureRoutines.h"

#include <QSignalSpy>

namespace {

// The offscreen platform cannot grab the mouse for real and says so on every
// grab; the widget-level grab the handle relies on works all the same.
QtMessageHandler previousHandler = nullptr;
// Passes every message except the one exact grab warning on to the handler saved in initTestCase,
// so it must not run before initTestCase has stored it.
void QuietGrabWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The comparison is exact, so any other wording of the warning is passed on unchanged.
    if (message != u"This plugin does not support grabbing the mouse")
        previousHandler(type, context, message);
}

// A bare panel that records where it is pressed, so a test can tell that a press the handle does
// not keep reached the panel beneath it.
class TPanel : public QWidget
{
public:
    using QWidget::QWidget;
    // Panel coordinates, one entry per press, in order; a fresh panel is made in init, so each
    // test starts with none.
    QList<QPoint> presses;

protected:
    // The position is rounded to whole pixels so it compares directly with QPoint values.
    void mousePressEvent(QMouseEvent *e) override { presses << e->position().toPoint(); }
};

} // namespace

class TestTVelStretchHandle : public QObject
{
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    // Owned by the window, so it is recreated for each test function in init and freed with the
    // window in cleanup.
    TPanel *panel = nullptr;
    // Deleted on its own in cleanup, before the window goes: DetachAll leaves the handle with no
    // parent (see detachAll), so the window would not free it then.
    TVelStretchHandle *SH = nullptr;

    // An element at `bounds` that, pressed, is selected as the main window
    // does it: the handle takes it (Shift adds it).
    TVelCDImageElement *Element(const QRect &bounds)
    {
        // Created as a child of the panel, the same parent the handle takes when it attaches the
        // element.
        auto *e = new TVelCDImageElement(panel);
        e->setGeometry(bounds);
        e->show();
        // Without Shift the old selection is dropped first, so a plain press replaces it; the
        // press point is mapped into panel coordinates, the frame the handle measures its drag in.
        connect(e, &TVelCDImageElement::OnMouseDown, this,
                [this](QWidget *sender, Qt::MouseButton, Qt::KeyboardModifiers shift, QPoint pos) {
                    if (!(shift & Qt::ShiftModifier))
                        SH->DetachAll();
                    SH->AttachControl(sender);
                    SH->SetPressPoint(sender->mapToParent(pos));
                });
        return e;
    }

    // Mouse events through the window, as the platform delivers them, so the
    // handle's mouse grab decides who receives them.
    QPoint InWindow(QPoint panelPoint) const { return panel->mapTo(window.get(), panelPoint); }
    // Sent to the window handle rather than to a widget, so Qt routes the event to whichever
    // widget holds the mouse grab.
    void Press(QPoint p) { QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, InWindow(p)); }
    void Move(QPoint p) { QTest::mouseMove(window->windowHandle(), InWindow(p)); }
    void Release(QPoint p) { QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, InWindow(p)); }

    // Converted to RGB32 so pixel() returns opaque values that compare equal to qRgb.
    QImage PanelShot() { return panel->grab().toImage().convertToFormat(QImage::Format_RGB32); }

private slots:
    void initTestCase()
    {
        // At 96 pixels per inch and zoom 1, a pixel position divided by 96 gives inches, as
        // dragMoves checks.
        VelMeasureRoutines::SetScreenPPI(96);
        previousHandler = qInstallMessageHandler(QuietGrabWarnings);
    }
    void init()
    {
        // The panel of 461 x 457 at (20, 20) matches the parent the geometry arithmetic is checked
        // against, so its clamp values apply here as well.
        window = std::make_unique<QWidget>();
        window->resize(600, 600);
        panel = new TPanel(window.get());
        panel->setGeometry(20, 20, 461, 457);
        panel->setAutoFillBackground(true);
        panel->setPalette(QPalette(Qt::white));
        // Created with the window as parent; it stays hidden until something is attached.
        SH = new TVelStretchHandle(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // A test that fails in the middle of a drag can leave the grab held; it is released here
        // so the next test gets its events normally.
        if (QWidget::mouseGrabber())
            QWidget::mouseGrabber()->releaseMouse();
        delete SH;
        window.reset();
    }

    void oneAndTwoControls()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        TVelCDImageElement *b = Element(QRect(200, 150, 20, 20));
        // Nothing is held yet, so the handle is still hidden.
        QVERIFY(!SH->isVisible());
        SH->AttachControl(a);
        QCOMPARE(SH->parentWidget(), panel);
        QVERIFY(SH->isVisible() && SH->isEnabled());
        QCOMPARE(SH->geometry(), QRect(48, 58, 105, 45));
        QImage shot = PanelShot();
        // One held control: black grips, on the corners and in the middle of each edge.
        QCOMPARE(shot.pixel(48 + 1, 58 + 1), qRgb(0, 0, 0));          // corner grip
        QCOMPARE(shot.pixel(48 + 52, 58 + 2), qRgb(0, 0, 0));         // top edge grip
        QCOMPARE(shot.pixel(48 + 20, 58 + 20), qRgb(255, 255, 255));  // nothing else drawn

        SH->AttachControl(b);
        SH->AttachControl(a); // already held: nothing changes
        // b was added and a second attach of a was ignored, so two are held; Child answers nullptr
        // past the end.
        QCOMPARE(SH->ChildCount(), 2);
        QCOMPARE(SH->Child(0), a);
        QCOMPARE(SH->Child(2), nullptr);
        // The bounds join both controls plus the margin: from (48, 58) to 220 + 3 and 170 + 3,
        // which gives 175 x 115.
        QCOMPARE(SH->geometry(), QRect(48, 58, 175, 115));
        QCOMPARE(a->geometry(), QRect(50, 60, 100, 40)); // the controls do not move
        shot = PanelShot();
        // With two controls the corner grips are grey, and (198, 148) is b's own corner grip, 2
        // pixels out from b's top-left.
        QCOMPARE(shot.pixel(48 + 1, 58 + 1), qRgb(0x80, 0x80, 0x80));
        QCOMPARE(shot.pixel(48 + 52, 58 + 2), qRgb(255, 255, 255)); // no edge grips
        QCOMPARE(shot.pixel(198 + 1, 148 + 1), qRgb(0x80, 0x80, 0x80));

        // No resize zone with two held controls.
        QTest::mouseMove(SH, QPoint(1, 1));
        // The corner grip of a multiple selection is no resize zone, so the cursor stays an arrow
        // and DragZone stays 0.
        QCOMPARE(SH->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(SH->DragZone(), 0);
    }

    void attachingAWindowFails()
    {
        // A widget with no parent is a window, and attaching it throws EBadChild with the message
        // checked below.
        QWidget form;
        try {
            SH->AttachControl(&form);
            QFAIL("no EBadChild");
        } catch (const EBadChild &e) {
            QCOMPARE(e.message(), QStringLiteral("Handles can not be attached to a Form!"));
        }
        // A null control is ignored and leaves nothing held.
        SH->AttachControl(nullptr);
        QVERIFY(!SH->HasChildren());
    }

    void anotherPanelStartsAfresh()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        auto *other = new QWidget(window.get());
        other->setGeometry(490, 20, 100, 100);
        auto *c = new QWidget(other);
        c->setGeometry(10, 10, 20, 20);
        other->show();
        // c lies on another parent, so attaching it drops a, moves the handle onto that parent and
        // sizes it around c: 10 - 2 = 8 and 20 + 5 = 25.
        SH->AttachControl(a);
        SH->AttachControl(c);
        QCOMPARE(SH->ChildCount(), 1);
        QCOMPARE(SH->parentWidget(), other);
        QCOMPARE(SH->geometry(), QRect(8, 8, 25, 25));
    }

    void detachAll()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        SH->AttachControl(a);
        // The lock is set only to show that DetachAll clears it.
        SH->SetLocked(true);
        SH->DetachAll();
        QVERIFY(!SH->HasChildren());
        QVERIFY(!SH->Locked());
        QVERIFY(!SH->isVisible());
        QVERIFY(!SH->isEnabled());
        QCOMPARE(SH->parentWidget(), nullptr);
        // Once detached the handle is back to 24 x 24, with an empty ghost rectangle.
        QCOMPARE(SH->size(), QSize(24, 24));
        QCOMPARE(SH->GhostRect(), QRect(0, 0, 0, 0));
    }

    void heldControlDeleted()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        TVelCDImageElement *b = Element(QRect(200, 150, 20, 20));
        SH->AttachControl(a);
        SH->AttachControl(b);
        // Deleting a held control removes it from the handle; the repaint that follows paints with
        // b alone.
        delete a;
        QCOMPARE(SH->ChildCount(), 1);
        QCOMPARE(SH->Child(0), b);
        SH->repaint();
    }

    // Whoever follows the selection hears of each change once, and the
    // handle already holds what it tells of.
    void heldChangedTellsEachChange()
    {
        QList<int> counts;
        // Records how many controls are held at each emission, which proves the count has already
        // changed when the signal comes.
        connect(SH, &TVelStretchHandle::HeldChanged, this, [&] { counts << SH->ChildCount(); });
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        TVelCDImageElement *b = Element(QRect(200, 150, 20, 20));
        SH->AttachControl(a);
        SH->AttachControl(b);
        SH->AttachControl(a); // held already
        delete a;
        SH->DetachAll();
        SH->DetachAll(); // nothing held
        // attach a gives 1, attach b gives 2, a repeated attach of a emits nothing, deleting a
        // gives 1, DetachAll gives 0, and a second DetachAll emits nothing.
        QCOMPARE(counts, (QList<int>{1, 2, 1, 0}));
    }

    void setBoundsAndLock()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        TVelCDImageElement *b = Element(QRect(200, 150, 20, 20));
        SH->AttachControl(a);
        SH->AttachControl(b);
        // The handle moves from (48, 58, 175, 115) by +10, -5 and grows by +5, -5; each control
        // gets the same shift and growth, so a (50, 60, 100, 40) becomes (60, 55, 105, 35).
        SH->SetBounds(58, 53, 180, 110);
        QCOMPARE(a->geometry(), QRect(60, 55, 105, 35));
        QCOMPARE(b->geometry(), QRect(210, 145, 25, 15));
        QCOMPARE(SH->geometry(), QRect(58, 53, 180, 110));
        SH->SetLocked(true);
        // While locked, SetBounds changes neither the controls nor the handle.
        SH->SetBounds(0, 0, 50, 50);
        QCOMPARE(a->geometry(), QRect(60, 55, 105, 35));
        QCOMPARE(SH->geometry(), QRect(58, 53, 180, 110));
    }

    void stacking()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        // b is created after a, so b starts above a in the stacking order.
        TVelCDImageElement *b = Element(QRect(60, 70, 100, 40));
        SH->AttachControl(a);
        const auto indexOf = [this](QWidget *w) { return panel->children().indexOf(w); };
        // A locked handle ignores BringChildrenToFront, so a stays below b.
        SH->SetLocked(true);
        SH->BringChildrenToFront();
        QVERIFY(indexOf(a) < indexOf(b));
        SH->SetLocked(false);
        SH->BringChildrenToFront();
        QVERIFY(indexOf(a) > indexOf(b));
        // Raising the held controls keeps the handle last among the children, so it is still drawn
        // on top and still gets the presses.
        QCOMPARE(panel->children().last(), SH); // the handle stays in front
        SH->SendChildrenToBack();
        QVERIFY(indexOf(a) < indexOf(b));
        QCOMPARE(panel->children().last(), SH);
    }

    void grids_data()
    {
        QTest::addColumn<int>("gx");
        QTest::addColumn<int>("gy");
        QTest::addColumn<bool>("snap");
        // Snapping counts as on when either grid step differs from 1; 0 is raised to 1, and 40 is
        // brought down into 1 to 32.
        QTest::newRow("1, 1") << 1 << 1 << false;
        QTest::newRow("1, 2") << 1 << 2 << true;
        QTest::newRow("0 is 1") << 0 << 1 << false;
        QTest::newRow("above 32") << 40 << 1 << true;
    }
    void grids()
    {
        QFETCH(int, gx);
        QFETCH(int, gy);
        QFETCH(bool, snap);
        SH->SetGridX(gx);
        SH->SetGridY(gy);
        QCOMPARE(SH->SnapToGrid(), snap);
        QVERIFY(SH->GridX() >= 1 && SH->GridX() <= 32);
        // Turning snapping on sets both steps to 8, and turning it off sets them back to 1.
        SH->SetSnapToGrid(true);
        QCOMPARE(SH->GridX(), 8);
        QCOMPARE(SH->GridY(), 8);
        SH->SetSnapToGrid(false);
        QCOMPARE(SH->GridX(), 1);
    }

    void dragMoves_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QPoint>("lands");
        // The control at (50, 60); the handle at (48, 58).
        QTest::newRow("grid 1") << 1 << QPoint(30, 15) << QPoint(80, 75);
        // With grid 8 the control's own position snaps toward zero: 50 + 30 = 80 stays, and 60 +
        // 15 = 75 becomes 72.
        QTest::newRow("grid 8") << 8 << QPoint(30, 15) << QPoint(80, 72);
        QTest::newRow("back where it began") << 1 << QPoint(0, 0) << QPoint(50, 60);
    }
    void dragMoves()
    {
        QFETCH(int, grid);
        QFETCH(QPoint, by);
        QFETCH(QPoint, lands);
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        SH->AttachControl(a);
        SH->SetGridX(grid);
        SH->SetGridY(grid);
        QSignalSpy down(SH, &TVelStretchHandle::OnMouseDown);
        QSignalSpy up(SH, &TVelStretchHandle::OnMouseUp);
        const QPoint start(40, 20);
        // The press goes straight to the handle, in the handle's own coordinates; (40, 20) lies on
        // the body of the handle at (48, 58), so zone 0, a move.
        QTest::mousePress(SH, Qt::LeftButton, {}, start);
        QVERIFY(SH->Dragging());
        QCOMPARE(down.count(), 1);
        QTest::mouseMove(SH, start + QPoint(7, 3));
        QTest::mouseMove(SH, start + by);
        if (!by.isNull())
            QCOMPARE(SH->GhostRect(), HandleGeometry::FrameForDrag(0, start + by, start, QRect(48, 58, 105, 45), grid, grid));
        QTest::mouseRelease(SH, Qt::LeftButton, {}, start + by);
        QCOMPARE(a->pos(), lands);
        QCOMPARE(a->size(), QSize(100, 40));
        QCOMPARE(SH->geometry(), HandleGeometry::BoundsFor(a->geometry()));
        QVERIFY(!SH->Dragging());
        QCOMPARE(SH->GhostRect(), QRect(0, 0, 0, 0));
        QCOMPARE(up.count(), 1);
        // The element took the move over.
        QCOMPARE(a->XPosInches(), lands.x() / 96.0f);
    }

    // Drags and their exact reverses, through the window as the user makes
    // them (the first drag begins with the press that selects), give back
    // the physical bounds to the last bit, at any zoom; a move of n pixels
    // moves the element n pixels.
    void roundTrips_data()
    {
        QTest::addColumn<float>("zoom");
        // (-2, 0) and (0, -3) serve only as markers that pick the right-edge grip or the top-left
        // grip in the loop below.
        QTest::addColumn<QPoint>("grip"); // handle point pressed for the second drag; (-1, -1): the body
        QTest::addColumn<QPoint>("by");
        for (const float z : {1.0f, 1.3f, 0.9f}) {
            const QByteArray at = QByteArray::number(int(z * 100)) + " %";
            QTest::newRow("move " + at) << z << QPoint(-1, -1) << QPoint(37, -23);
            QTest::newRow("right grip " + at) << z << QPoint(-2, 0) << QPoint(29, 0);
            QTest::newRow("top-left grip " + at) << z << QPoint(0, -3) << QPoint(-13, 17);
        }
    }
    void roundTrips()
    {
        QFETCH(float, zoom);
        QFETCH(QPoint, grip);
        QFETCH(QPoint, by);
        auto *a = new TVelCDImageElement(panel);
        connect(a, &TVelCDImageElement::OnMouseDown, this,
                [this](QWidget *sender, Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
                    SH->DetachAll();
                    SH->AttachControl(sender);
                    SH->SetPressPoint(sender->mapToParent(pos));
                });
        a->Setzoom(zoom);
        a->SetXPosCm(1.9f);
        a->SetYPosCm(4.1f);
        a->SetWidthCm(3.33f);
        a->SetHeightCm(2.07f);
        a->show();
        QCoreApplication::processEvents();
        const QRect before = a->geometry();
        const auto physical = [a] {
            return QList<float>{a->XPosInches(), a->YPosInches(), a->WidthInches(), a->HeightInches()};
        };
        const QList<float> start = physical();
        if (grip != QPoint(-1, -1)) {
            // selected by a click first, so the grips are there to take
            Press(before.center());
            Release(before.center());
            QCOMPARE(a->geometry(), before);
        }

        // Five round trips: a drag, then its reverse.
        for (int trip = 0; trip < 5; ++trip) {
            for (const QPoint d : {by, -by}) {
                QPoint from;
                if (grip == QPoint(-1, -1)) {
                    from = a->geometry().center(); // the body: a move
                } else {
                    // a grip: (-2, 0) the right edge's, (0, -3) the top-left corner's
                    const QRect h = SH->geometry();
                    // The right grip is pressed 3 pixels in from the handle's right edge at half
                    // its height, and the top-left grip at (2, 2); both points lie inside the
                    // drawn 5 x 5 grips.
                    from = grip == QPoint(-2, 0) ? h.topLeft() + QPoint(h.width() - 3, h.height() / 2)
                                                 : h.topLeft() + QPoint(2, 2);
                }
                Move(from); // the pointer comes to the place first
                Press(from);
                Move(from + d / 2);
                Move(from + d);
                Release(from + d);
                QCoreApplication::processEvents();
            }
        }
        // After five drags and their reverses the pixels and the float inches must equal the start
        // exactly, so any rounding drift between pixels and inches would fail here.
        QCOMPARE(a->geometry(), before);
        const QList<float> end = physical();
        for (int i = 0; i < 4; ++i)
            QVERIFY2(end[i] == start[i], qPrintable(QStringLiteral("value %1: %2 became %3")
                                                        .arg(i).arg(double(start[i]), 0, 'g', 9)
                                                        .arg(double(end[i]), 0, 'g', 9)));

        // One drag moves by exactly the pixels dragged, in pixels and inches.
        const QPoint c = a->geometry().center();
        Move(c);
        Press(c);
        Move(c + QPoint(100, 100));
        Release(c + QPoint(100, 100));
        QCOMPARE(a->pos(), before.topLeft() + QPoint(100, 100));
        // Pixels per inch at this zoom: at 1.3 that is 124.8, so 100 pixels come to about 0.801
        // inch.
        const double inch = 96.0 * zoom;
        QVERIFY(qAbs(a->XPosInches() - (start[0] + 100 / inch)) < 1e-6);
        QVERIFY(qAbs(a->YPosInches() - (start[1] + 100 / inch)) < 1e-6);
    }

    // A press that selects and a release elsewhere, with no move reported
    // between them, still make the drag.
    void releaseWithoutMove()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        Press(QPoint(60, 70));
        Release(QPoint(75, 71));
        // The drag runs from the press to the release, (15, 1), so the element goes from (50, 60)
        // to (65, 61).
        QCOMPARE(a->pos(), QPoint(65, 61));
    }

    void dragClampedToPanel()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        SH->AttachControl(a);
        QTest::mousePress(SH, Qt::LeftButton, {}, QPoint(40, 20));
        // Far beyond the panel's right edge: as if on the edge.
        QTest::mouseMove(SH, QPoint(40 + 1000, 20));
        // A pointer far to the right is held at 461 - 48 = 413 in handle coordinates, as
        // ClampToParent does on this panel.
        const QRect atEdge = HandleGeometry::FrameForDrag(0, QPoint(461 - 48, 20), QPoint(40, 20), QRect(48, 58, 105, 45), 1, 1);
        QCOMPARE(SH->GhostRect(), atEdge);
        QTest::mouseRelease(SH, Qt::LeftButton, {}, QPoint(40 + 1000, 20));
        // The control sits 2 pixels inside the handle frame.
        QCOMPARE(a->x(), atEdge.x() + 2);
    }

    void resizeByGrips_data()
    {
        QTest::addColumn<QPoint>("grip");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("control");
        QTest::addColumn<int>("cursor");
        // The control at (50, 60), 100 x 40; the handle 105 x 45.
        QTest::newRow("right edge") << QPoint(101, 22) << QPoint(20, 0) << QRect(50, 60, 120, 40) << int(Qt::SizeHorCursor);
        QTest::newRow("bottom edge") << QPoint(52, 41) << QPoint(0, 10) << QRect(50, 60, 100, 50) << int(Qt::SizeVerCursor);
        QTest::newRow("top-left") << QPoint(1, 1) << QPoint(-10, -10) << QRect(40, 50, 110, 50) << int(Qt::SizeFDiagCursor);
        // The far edge stays put and the control keeps 5 pixels: left at 50, width 5; dragging the
        // left edge past the right gives x = 150 - 5 = 145.
        QTest::newRow("right edge to nothing") << QPoint(101, 22) << QPoint(-300, 0) << QRect(50, 60, 5, 40) << int(Qt::SizeHorCursor);
        QTest::newRow("left edge past the right") << QPoint(1, 22) << QPoint(300, 0) << QRect(145, 60, 5, 40) << int(Qt::SizeHorCursor);
    }
    void resizeByGrips()
    {
        QFETCH(QPoint, grip);
        QFETCH(QPoint, by);
        QFETCH(QRect, control);
        QFETCH(int, cursor);
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        SH->AttachControl(a);
        QTest::mouseMove(SH, grip);
        QCOMPARE(int(SH->cursor().shape()), cursor);
        QTest::mousePress(SH, Qt::LeftButton, {}, grip);
        QTest::mouseMove(SH, grip + by);
        QTest::mouseRelease(SH, Qt::LeftButton, {}, grip + by);
        QCOMPARE(a->geometry(), control);
    }

    void notResizable()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        SH->AttachControl(a);
        // With resizing off, a press on a grip moves the control: +20 takes it from x 50 to 70
        // with its size unchanged.
        SH->SetResizable(false);
        QTest::mouseMove(SH, QPoint(101, 22));
        QCOMPARE(SH->cursor().shape(), Qt::ArrowCursor);
        QTest::mousePress(SH, Qt::LeftButton, {}, QPoint(101, 22));
        QTest::mouseMove(SH, QPoint(121, 22));
        QTest::mouseRelease(SH, Qt::LeftButton, {}, QPoint(121, 22));
        QCOMPARE(a->geometry(), QRect(70, 60, 100, 40)); // moved, not sized
    }

    void lockedSelectsButNeverMoves()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        SH->AttachControl(a);
        SH->SetLocked(true);
        QSignalSpy down(SH, &TVelStretchHandle::OnMouseDown);
        // A locked handle still reports the press, so selection can follow, but it starts no drag;
        // the arrow key after it is ignored as well.
        QTest::mousePress(SH, Qt::LeftButton, {}, QPoint(40, 20));
        QVERIFY(!SH->Dragging());
        QCOMPARE(down.count(), 1);
        QTest::mouseMove(SH, QPoint(80, 40));
        QTest::mouseRelease(SH, Qt::LeftButton, {}, QPoint(80, 40));
        QTest::keyClick(SH, Qt::Key_Right);
        QCOMPARE(a->geometry(), QRect(50, 60, 100, 40));
    }

    void arrowKeys()
    {
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        TVelCDImageElement *b = Element(QRect(200, 150, 20, 20));
        SH->AttachControl(a);
        SH->AttachControl(b);
        QSignalSpy keys(SH, &TVelStretchHandle::OnKeyDown);
        QTest::keyClick(SH, Qt::Key_Right);
        QTest::keyClick(SH, Qt::Key_Right);
        QTest::keyClick(SH, Qt::Key_Up);
        QTest::keyClick(SH, Qt::Key_Down);
        QTest::keyClick(SH, Qt::Key_Down);
        QTest::keyClick(SH, Qt::Key_Left);
        QTest::keyClick(SH, Qt::Key_Delete);
        QTest::keyClick(SH, Qt::Key_Tab);
        // Right twice, Up once, Down twice and Left once come to +1, +1, and both held controls
        // move by that.
        QCOMPARE(a->pos(), QPoint(51, 61));
        QCOMPARE(b->pos(), QPoint(201, 151));
        // Every key is passed on through OnKeyDown, including Delete and Tab, which move nothing;
        // the first argument is the key.
        QCOMPARE(keys.count(), 8);
        QCOMPARE(keys[6][0].toInt(), int(Qt::Key_Delete));
        QCOMPARE(keys[7][0].toInt(), int(Qt::Key_Tab));
    }

    void pressesOffHeldControlsGoBeneath()
    {
        // Two held controls far apart; between them lie another element and
        // bare panel.
        TVelCDImageElement *a = Element(QRect(50, 60, 40, 40));
        TVelCDImageElement *b = Element(QRect(300, 300, 40, 40));
        TVelCDImageElement *c = Element(QRect(150, 150, 40, 40));
        SH->AttachControl(a);
        SH->AttachControl(b);
        SH->raise();
        QSignalSpy cDown(c, &TVelCDImageElement::OnMouseDown);
        QSignalSpy handleDown(SH, &TVelStretchHandle::OnMouseDown);

        // (250, 250) lies inside the handle's bounds but on neither a nor b, so the press goes to
        // the panel and the selection stays as it was.
        QTest::mouseClick(SH, Qt::LeftButton, {}, QPoint(250, 250) - SH->pos());
        QCOMPARE(panel->presses, QList<QPoint>{QPoint(250, 250)});
        QCOMPARE(SH->ChildCount(), 2);

        QTest::mousePress(SH, Qt::LeftButton, {}, QPoint(160, 170) - SH->pos());
        QCOMPARE(cDown.count(), 1);
        // c receives the press in its own coordinates, (160, 170) - (150, 150), and the handle
        // does not report it as its own.
        QCOMPARE(cDown[0][3].toPoint(), QPoint(10, 20));
        QCOMPARE(handleDown.count(), 0);
        // The element beneath is now the selection, and a drag moves it.
        QCOMPARE(SH->ChildCount(), 1);
        QCOMPARE(SH->Child(0), c);
        QTest::mouseRelease(SH, Qt::LeftButton, {}, QPoint(160, 170) - SH->pos());
        Press(QPoint(160, 170));
        Move(QPoint(170, 175));
        Move(QPoint(180, 190));
        Release(QPoint(180, 190));
        // The drag through the window from (160, 170) to (180, 190) moves c by +20, +20.
        QCOMPARE(c->pos(), QPoint(170, 170));
    }

    void pressSelectsThenDrags()
    {
        // The press reaches the element, its owner attaches it, and the moves
        // that follow come to the handle.
        TVelCDImageElement *a = Element(QRect(50, 60, 100, 40));
        Press(QPoint(60, 70));
        QCOMPARE(SH->Child(0), a);
        // After the press the handle holds the mouse grab, so the moves that follow reach it and
        // not the element.
        QCOMPARE(QWidget::mouseGrabber(), SH);
        // The drag starts with the first move, measured from the press: the
        // pixels before the first move count too.
        Move(QPoint(62, 72));
        QVERIFY(SH->Dragging());
        Move(QPoint(90, 90));
        Release(QPoint(90, 90));
        // The drag is measured from the press at (60, 70), so +30, +20 takes a from (50, 60) to
        // (80, 80).
        QCOMPARE(a->pos(), QPoint(80, 80));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);

        // A click that selects without dragging lets the mouse go at once.
        TVelCDImageElement *b = Element(QRect(250, 250, 40, 40));
        Press(QPoint(260, 260));
        Release(QPoint(260, 260));
        QCOMPARE(SH->Child(0), b);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(b->pos(), QPoint(250, 250));
    }

    void innerControlIsSelected()
    {
        TVelCDImageElement *big = Element(QRect(50, 60, 300, 200));
        TVelCDImageElement *small = Element(QRect(100, 100, 30, 30));
        TVelCDImageElement *edge = Element(QRect(300, 100, 50, 30)); // shares the right edge
        SH->AttachControl(big);
        QSignalSpy smallDown(small, &TVelCDImageElement::OnMouseDown);
        // small lies strictly inside the held big, so a press on it goes to small, which becomes
        // the selection; with no move it stays where it was.
        QTest::mousePress(SH, Qt::LeftButton, {}, QPoint(110, 110) - SH->pos());
        QCOMPARE(SH->ChildCount(), 1);
        QCOMPARE(SH->Child(0), small);
        QCOMPARE(smallDown.count(), 1);
        QTest::mouseRelease(SH, Qt::LeftButton, {}, QPoint(110, 110) - SH->pos());
        QCOMPARE(small->pos(), QPoint(100, 100));

        SH->DetachAll();
        SH->AttachControl(big);
        // edge ends at x 350, the same right edge as big, so it does not count as inside: the
        // click keeps big held and edge does not move.
        QTest::mouseClick(SH, Qt::LeftButton, {}, QPoint(320, 110) - SH->pos());
        QCOMPARE(SH->Child(0), big);
        QCOMPARE(edge->pos(), QPoint(300, 100));
    }
};

TARVIK_TEST_MAIN(TestTVelStretchHandle)
#include "test_TVelStretchHandle.moc"
