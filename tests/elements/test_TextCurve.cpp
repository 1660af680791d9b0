// Text along the disc's rim: the layout (where each letter sits, which way
// it faces, a text too long for its circle), and the text element on a real
// round-label panel (its box, its drawing at any zoom, a drag around the
// circle, a click on the letters and beside them).

#include "TestSupport.h"
#include "TextCurveDrawing.h"
#include "VelMeasureRoutines.h"
#include "VelRotateLabel.h"

#include <QPainter>
#include <QSignalSpy>

#include <cmath>
#include <numbers>

namespace {

constexpr float Disc = 4.6f; // inches: a 117 mm label

// A label panel that counts the presses reaching it.
class TPanel : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

TTextDrawing Curved(const QString &text, TCurveKind kind, float turn = 0, float radius = 0)
{
    TTextDrawing d;
    d.Text = text;
    d.PointSize = 18;
    d.Curve = TTextCurve{kind, turn, radius};
    d.DiscDiameterInches = Disc;
    return d;
}

double Distance(QPointF p)
{
    return std::hypot(p.x(), p.y());
}

// Bounding box of the pixels that are not white.
QRect InkBox(const QImage &img)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestTextCurve : public QObject
{
    Q_OBJECT
    std::unique_ptr<TPanel> panel;

    TVelRotateLabel *NewLabel(const QString &caption, TCurveKind kind)
    {
        auto *e = new TVelRotateLabel(panel.get());
        e->SetCaption(caption);
        e->SetRealFontSize(18);
        e->SetAutoSize(true);
        e->SetTransparent(true);
        e->SetFontColor(clBlack);
        e->SetCurve(TTextCurve{kind, 0, 0});
        e->show();
        return e;
    }

private slots:
    void initTestCase() { VelMeasureRoutines::SetScreenPPI(96); }
    void init()
    {
        panel = std::make_unique<TPanel>();
        panel->resize(442, 442);
        SetLabelDiscDiameter(panel.get(), Disc);
    }
    void cleanup() { panel.reset(); }

    // Along the top the letters run left to right over the upper arc with
    // their tops outward; along the bottom left to right under the lower
    // arc, upright. Either way the outer edge is 2 mm inside the rim and
    // the text is centred on the top or the bottom.
    void lettersFollowTheRim_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addRow("top") << int(ckTop);
        QTest::addRow("bottom") << int(ckBottom);
    }
    void lettersFollowTheRim()
    {
        QFETCH(int, kind);
        const bool top = kind == ckTop;
        const TCurvedTextLayout l = LayoutCurvedText(Curved(QStringLiteral("ABCDEFGH"), TCurveKind(kind)));
        QCOMPARE(int(l.Graphemes.size()), 8);
        const double rim = (Disc / 2 - 2 / 25.4) * TextBlockReferencePpi;
        QVERIFY(qAbs(l.OuterRadius - rim) < 0.01);
        for (size_t i = 0; i < l.Graphemes.size(); ++i) {
            const TCurvedTextLayout::TGrapheme &g = l.Graphemes[i];
            QVERIFY(top ? g.At.y() < 0 : g.At.y() > 0);
            // the baseline: the letters' tops reach the rim along the top,
            // their feet along the bottom
            QVERIFY(qAbs(Distance(g.At) - (top ? rim - l.Ascent : rim - l.Descent)) < 1e-6 * rim);
            if (i > 0)
                QVERIFY(g.At.x() > l.Graphemes[i - 1].At.x()); // read left to right
        }
        // centred: the middle letters sit either side of the vertical
        QVERIFY(l.Graphemes[3].At.x() < 0 && l.Graphemes[4].At.x() > 0);
        QVERIFY(l.Graphemes[3].Rotation * l.Graphemes[4].Rotation < 0);
        // upright on the page near the middle, turned as the rim turns
        QVERIFY(qAbs(l.Graphemes[3].Rotation) < 10);
        QVERIFY(top ? l.Graphemes[0].Rotation < 0 : l.Graphemes[0].Rotation > 0);
        // the letters' cells reach the outer edge, their corners hardly past it
        const double reach = std::max({qAbs(l.Bounds.left()), qAbs(l.Bounds.right()),
                                       qAbs(top ? l.Bounds.top() : l.Bounds.bottom())});
        QVERIFY(reach >= rim - 1 && reach <= rim * 1.01);
    }

    // A text longer than its circle is squeezed into 340 degrees: its end
    // never reaches its beginning, and no letter sits on another.
    void longTextIsSqueezed()
    {
        const QString text = QString(QStringLiteral("A very long title that goes round ")).repeated(4);
        const TCurvedTextLayout l = LayoutCurvedText(Curved(text, ckTop, 0, 1.0f));
        QVERIFY(l.SpanDegrees <= TTextCurve::MaxSpanDegrees + 0.01);
        QVERIFY(l.SpanDegrees > TTextCurve::MaxSpanDegrees - 5);
        QVERIFY(l.Graphemes.front().Squeeze < 0.6);
        const double r = Distance(l.Graphemes.front().At);
        for (size_t i = 1; i < l.Graphemes.size(); ++i) {
            const TCurvedTextLayout::TGrapheme &a = l.Graphemes[i - 1], &b = l.Graphemes[i];
            // neighbours at least half their squeezed widths apart along the circle
            const double chord = std::hypot(b.At.x() - a.At.x(), b.At.y() - a.At.y());
            QVERIFY(chord >= (a.Width + b.Width) / 2 * a.Squeeze * 0.98 * (r - l.Ascent) / r - 1);
        }
        const double gap = std::hypot(l.Graphemes.front().At.x() - l.Graphemes.back().At.x(),
                                      l.Graphemes.front().At.y() - l.Graphemes.back().At.y());
        QVERIFY(gap > l.Graphemes.front().Width * l.Graphemes.front().Squeeze);
        // a short text keeps its letters as they are
        QCOMPARE(LayoutCurvedText(Curved(QStringLiteral("Short"), ckTop)).Graphemes.front().Squeeze, 1.0);
    }

    // Several lines follow inward along the top and outward along the
    // bottom, as they read; the turn and the distance are the user's.
    void linesTurnAndDistance()
    {
        const TCurvedTextLayout top = LayoutCurvedText(Curved(QStringLiteral("One\nTwo"), ckTop));
        QVERIFY(Distance(top.Graphemes[3].At) < Distance(top.Graphemes[0].At));
        const TCurvedTextLayout bottom = LayoutCurvedText(Curved(QStringLiteral("One\nTwo"), ckBottom));
        QVERIFY(Distance(bottom.Graphemes[3].At) > Distance(bottom.Graphemes[0].At));

        const TTextDrawing turned = Curved(QStringLiteral("Side"), ckTop, 90, 1.5f);
        const QPointF middle = CurvedTextMiddle(turned, 96, 96);
        QVERIFY(middle.x() < -100 && qAbs(middle.y()) < 1); // a quarter turn: at the left
        QCOMPARE(LayoutCurvedText(turned).OuterRadius, 1.5 * TextBlockReferencePpi);
        // the turn that brings the middle toward a point, both kinds
        QCOMPARE(CurveTurnToward(TTextCurve{ckTop, 0, 0}, QPointF(100, 0)), -90.0f);
        QCOMPARE(CurveTurnToward(TTextCurve{ckBottom, 0, 0}, QPointF(100, 0)), 90.0f);
        QCOMPARE(CurveTurnToward(TTextCurve{ckBottom, 0, 0}, QPointF(0, -100)), 180.0f);
        // damaged values from a file become sane ones
        const TTextCurve sane = SaneTextCurve(TTextCurve{TCurveKind(7), 1e30f, -1});
        QCOMPARE(sane, TTextCurve{});
        QCOMPARE(SaneTextCurve(TTextCurve{ckTop, 540, 99}), (TTextCurve{ckTop, 180, 0}));
        QCOMPARE(SaneTextCurve(TTextCurve{ckTop, std::nanf(""), std::nanf("")}), (TTextCurve{ckTop, 0, 0}));
    }

    // On the label panel the element is the curved text's box, drawn by
    // the routine printing shares at every zoom; elsewhere it stays straight.
    void elementIsTheSharedDrawing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("zoom");
        for (int kind : {int(ckTop), int(ckBottom)})
            for (float zoom : {1.0f, 0.5f, 1.5f})
                QTest::addRow("%s at %g", kind == ckTop ? "top" : "bottom", double(zoom)) << kind << zoom;
    }
    void elementIsTheSharedDrawing()
    {
        QFETCH(int, kind);
        QFETCH(float, zoom);
        panel->resize(int(Disc * 96 * zoom) + 2, int(Disc * 96 * zoom) + 2);
        TVelRotateLabel *e = NewLabel(QStringLiteral("Songs of the Rim"), TCurveKind(kind));
        e->Setzoom(zoom);
        QVERIFY(e->IsCurved());
        const double ppi = 96.0 * zoom;
        const QPointF centre(Disc / 2 * ppi, Disc / 2 * ppi);
        const QRectF box = CurvedTextBounds(e->Drawing(), ppi, ppi).translated(centre);
        QVERIFY(qAbs(e->x() - box.left()) <= 1 && qAbs(e->y() - box.top()) <= 1);
        QVERIFY(e->width() >= box.width() && e->width() <= box.width() + 2);
        QVERIFY(qAbs(e->XPosInches() - box.left() / ppi) < 1e-4);
        QVERIFY(kind == ckTop ? box.bottom() < centre.y() : box.top() > centre.y());

        QImage page(panel->size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            p.setRenderHint(QPainter::Antialiasing);
            DrawCurvedText(p, e->Drawing(), centre, ppi, ppi);
        }
        QImage shown(panel->size(), QImage::Format_RGB32);
        shown.fill(Qt::white);
        panel->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRect want = InkBox(page), got = InkBox(shown);
        QVERIFY(!want.isEmpty());
        QVERIFY2(qAbs(want.left() - got.left()) <= 1 && qAbs(want.top() - got.top()) <= 1
                     && qAbs(want.right() - got.right()) <= 1 && qAbs(want.bottom() - got.bottom()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 / %5,%6 %7x%8").arg(want.x()).arg(want.y()).arg(want.width())
                                .arg(want.height()).arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));

        // off the label the same element is a straight line again
        QWidget other;
        e->setParent(&other);
        QVERIFY(!e->IsCurved());
        QCOMPARE(e->Curve().Kind, TCurveKind(kind)); // kept, for a way back
    }

    // A drag moves the text around the circle, at its distance; changes of
    // the text, the font and the disc keep the curve.
    void dragTurnsAboutTheCentre()
    {
        TVelRotateLabel *e = NewLabel(QStringLiteral("Around"), ckTop);
        QSignalSpy moved(e, &TVelRotateLabel::OnChangingPos);
        const QPointF middle = CurvedTextMiddle(e->Drawing(), 96, 96);
        // drag the middle to the right of the centre, at its own distance
        const double r = Distance(middle);
        e->ShiftBounds(int(std::lround(r - middle.x())), int(std::lround(-middle.y())), 0, 0);
        QVERIFY(qAbs(e->Curve().TurnDegrees + 90) < 0.5);
        QVERIFY(moved.count() >= 1);
        const QPointF after = CurvedTextMiddle(e->Drawing(), 96, 96);
        QVERIFY(qAbs(Distance(after) - r) < 0.01);
        QVERIFY(e->x() > Disc / 2 * 96); // the box went right of the centre

        // a move from outside (alignment) turns it as well
        const float turn = e->Curve().TurnDegrees;
        e->move(e->x(), e->y() - 60);
        QVERIFY(e->Curve().TurnDegrees > turn + 10);
        QVERIFY(qAbs(Distance(CurvedTextMiddle(e->Drawing(), 96, 96)) - r) < 0.01);
        // positions typed or read do not move it off its circle
        const QPoint at = e->pos();
        e->SetXPosInches(0.1f);
        QCOMPARE(e->pos(), at);

        const TTextCurve curve = e->Curve();
        e->SetCaption(QStringLiteral("Around the world"));
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        e->SetRealFontSize(24);
        QCOMPARE(e->Curve(), curve);
        SetLabelDiscDiameter(panel.get(), 4.0f); // a smaller label: nearer the centre
        QVERIFY(Distance(CurvedTextMiddle(e->Drawing(), 96, 96)) < r - 20);
    }

    // A click on the letters selects the text; a click in the empty corner
    // of its box reaches the label beneath.
    void clickOnTheLetters()
    {
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        TVelRotateLabel *e = NewLabel(QStringLiteral("WWWWWWWWWWWW"), ckTop);
        QSignalSpy pressed(e, &TVelRotateLabel::OnMouseDown);
        const QPointF centre(Disc / 2 * 96, Disc / 2 * 96);
        const QPoint onLetters = (centre + CurvedTextMiddle(e->Drawing(), 96, 96)).toPoint();
        // through the window, which finds the widget under the pointer
        QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, {}, onLetters);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(panel->presses, 0);
        // the box's lower corner is empty: the arc rises away from it
        const QPoint corner = e->geometry().bottomLeft() + QPoint(2, -2);
        QVERIFY(e->geometry().contains(corner));
        QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, {}, corner);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(panel->presses, 1);
    }
};

TARVIK_TEST_MAIN(TestTextCurve)
#include "test_TextCurve.moc"
