// Selecting elements: by click, Shift or Ctrl click, rubber band; select
// none; re-selecting after a change; the handle's own events.

#include "TfrmTarvik.h"

#include "TTextBox.h"

#include "TSelectionRect.h"
#include "TSurfacePanel.h"
#include "TVelWinSpinEdit.h"
#include "VelCDImageElement.h"
#include "TVelStretchHandle.h"
#include "VelRotateLabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>

#include <utility>

// Treats the children attached to SH as the selection and keeps the property panel in step with
// it. VelRotateLabelMouseDown is the one way an element joins. A plain click replaces the
// selection and shows the element's fields; a Shift or Ctrl click extends it and disables the
// fields a multi-picture or mixed selection cannot use. ReselectAll and the rubber band feed
// elements through it as Shift clicks with SuppressHistory raised, so a batch records no snapshot
// per element. The band starts on a surface press or on a fitted picture, follows the pointer in
// RectSel and, on release, selects what lies strictly inside.
bool TfrmTarvik::HasSelection() const
{
    return SH && SH->HasChildren();
}

QList<QWidget *> TfrmTarvik::Selection() const
{
    QList<QWidget *> list;
    // With SH null the list is empty; null children are left out.
    if (!SH)
        return list;
    for (int i = 0; i < SH->ChildCount(); ++i)
        if (QWidget *c = SH->Child(i))
            list << c;
    return list;
}

TfrmTarvik::TSelectionKind TfrmTarvik::SelectionKind() const
{
    const QList<QWidget *> sel = Selection();
    if (sel.isEmpty())
        return skNone;
    int texts = 0, others = 0;
    for (QWidget *w : sel)
        (qobject_cast<TVelRotateLabel *>(w) ? texts : others)++;
    if (texts > 0 && others > 0)
        return skMixed;
    return texts > 0 ? skTexts : skImages;
}

void TfrmTarvik::setPanelEnabled(QWidget *tab, bool enabled)
{
    tab->setEnabled(enabled);
    // Only direct children are set; deeper widgets follow their parent's enabled state.
    for (QWidget *child : tab->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

void TfrmTarvik::pnlFrontCoverClick()
{
    if (HasSelection()) {
        SH->DetachAll();
        SH->SetResizable(false);
    }
    // Besides emptying the fields, this undoes what a multi-selection disabled: X, Y and both tabs
    // are enabled again, and ShowCurveProperties(nullptr) disables the curve box.
    EmptyTxtInfos();
    EmptyImgInfos();
    SpinX->setEnabled(true);
    SpinY->setEnabled(true);
    setPanelEnabled(TabImage, true);
    setPanelEnabled(tabText, true);
    ShowCurveProperties(nullptr);
}

void TfrmTarvik::VelRotateLabelMouseDown(QWidget *element, Qt::MouseButton, Qt::KeyboardModifiers shift)
{
    // The guard stops the Show and Empty writes below from being applied back to the selection.
    const QScopedValueRollback<bool> updating(PanelUpdating, true);
    if (!SuppressHistory)
        RecordHistory();
    // Shift or Ctrl extends the selection only when something is already selected; on an empty
    // selection it acts as a plain click.
    const bool extend = HasSelection() && (shift & (Qt::ShiftModifier | Qt::ControlModifier));
    if (HasSelection() && !extend)
        pnlFrontCoverClick();

    SH->AttachControl(element);
    SH->SetLocked(mnuLockcomponents->isChecked());
    SH->SetResizable(false);

    // A texts-only selection keeps the fields already shown. Pictures alone empty and disable the
    // image tab and X/Y; a mix empties and disables both tabs.
    if (extend) {
        switch (SelectionKind()) {
        case skImages:
            pagEdit->setCurrentWidget(TabImage);
            EmptyImgInfos();
            setPanelEnabled(TabImage, false);
            SpinX->setEnabled(false);
            SpinY->setEnabled(false);
            break;
        case skMixed:
            EmptyImgInfos();
            EmptyTxtInfos();
            setPanelEnabled(TabImage, false);
            setPanelEnabled(tabText, false);
            SpinX->setEnabled(false);
            SpinY->setEnabled(false);
            break;
        default:
            break;
        }
    } else if (auto *img = qobject_cast<TVelCDImageElement *>(element)) {
        SH->SetResizable(true);
        img->SetMaintainAspectRatio(chkProportions->isChecked());
        // A picture fitted to a surface is locked whatever the lock command says.
        if (img->FitStyle() != fsNone)
            SH->SetLocked(true);
        ShowImageProperties(img);
    } else if (auto *text = qobject_cast<TVelRotateLabel *>(element)) {
        ShowTextProperties(text);
        txtText->setFocus();
        text->raise();
        SH->BringChildrenToFront();
    }
    SH->update();
}

void TfrmTarvik::ReselectAll()
{
    if (!HasSelection())
        return;
    const QScopedValueRollback<bool> suppressed(SuppressHistory, true);
    const QList<QWidget *> sel = Selection();
    // The old panel is repainted before the selection is let go.
    if (QWidget *panel = sel.first()->parentWidget())
        panel->update();
    pnlFrontCoverClick();
    // After pnlFrontCoverClick the selection is empty, so the first replayed element acts as a
    // plain click that shows its properties, and the rest extend the selection.
    for (QWidget *w : sel)
        VelRotateLabelMouseDown(w, Qt::LeftButton, Qt::ShiftModifier);
}

// --- rubber band -------------------------------------------------------------

void TfrmTarvik::pnlFrontCoverMouseDown(TSurfacePanel *panel, QMouseEvent *event)
{
    if (!btnSelect->isChecked())
        return;
    // A press on the bare surface is not a click on a fitted picture.
    FBandPicture = nullptr;
    StartRubberBand(panel, panel->mapFromGlobal(event->globalPosition().toPoint()));
}

void TfrmTarvik::StartRubberBand(TSurfacePanel *panel, QPoint start)
{
    // pnlFrontCoverMouseUp pops every override cursor on release.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    RubberBandStart = start;
    RubberBandActive = true;
    // RectSel moves onto the surface that was pressed and starts at zero size.
    RectSel->setParent(panel);
    RectSel->setGeometry(QRect(RubberBandStart, QSize(0, 0)));
    // The drag belongs to the surface whatever the press landed on (a
    // fitted picture, the handle): its moves and its release come here.
    panel->grabMouse();
}

bool TfrmTarvik::StartBandOnFittedPicture(TVelCDImageElement *image, Qt::MouseButton button, QPoint panelPoint)
{
    // In rectangular-selection mode a picture fitted to a whole surface is
    // the surface's background: a drag on it draws the band.
    if (!btnSelect->isChecked() || button != Qt::LeftButton || image->FitStyle() == fsNone)
        return false;
    // Only a picture whose parent is a surface panel can start a band.
    auto *panel = qobject_cast<TSurfacePanel *>(image->parentWidget());
    if (!panel)
        return false;
    pnlFrontCoverClick();
    StartRubberBand(panel, panelPoint);
    // a click that draws no band selects the picture after all
    FBandPicture = image;
    return true;
}

void TfrmTarvik::pnlFrontCoverMouseMove(TSurfacePanel *panel, QMouseEvent *event)
{
    if (!btnSelect->isChecked() || !RubberBandActive)
        return;
    const QPoint p = panel->mapFromGlobal(event->globalPosition().toPoint());
    // The band is normalised for any drag direction: dragging from (50,40) to (20,70) gives x 20,
    // y 40, 30 by 30.
    RectSel->setGeometry(std::min(RubberBandStart.x(), p.x()), std::min(RubberBandStart.y(), p.y()),
                         std::abs(p.x() - RubberBandStart.x()), std::abs(p.y() - RubberBandStart.y()));
    RectSel->show();
    RectSel->raise();
}

void TfrmTarvik::pnlFrontCoverMouseUp(TSurfacePanel *panel, QMouseEvent *)
{
    if (panel && QWidget::mouseGrabber() == panel)
        panel->releaseMouse();
    if (!btnSelect->isChecked())
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (!RubberBandActive)
        return;
    RubberBandActive = false;
    // RectSel is shown only by a move, so a release without one counts as a plain click.
    const bool drawn = RectSel->isVisible();
    RectSel->hide();
    pnlFrontCoverClick();
    const QPointer<TVelCDImageElement> clicked = std::exchange(FBandPicture, nullptr);
    if (!drawn && clicked) {
        VelRotateLabelMouseDown(clicked, Qt::LeftButton, Qt::NoModifier);
        return;
    }
    QWidget *bandPanel = RectSel->parentWidget();
    if (!bandPanel)
        return;
    const QRect band = RectSel->geometry();
    // Each edge strictly inside the band.
    auto inside = [&band](const QRect &r) {
        // Elements touching or crossing the band's edges are left out.
        return r.left() > band.left() && r.top() > band.top() && r.right() < band.right()
            && r.bottom() < band.bottom();
    };
    QList<QWidget *> picked;
    // Texts are collected before pictures, so they are attached first.
    for (QObject *o : bandPanel->children())
        if (auto *t = qobject_cast<TVelRotateLabel *>(o); t && t->isVisible() && inside(t->geometry()))
            picked << t;
    for (QObject *o : bandPanel->children())
        if (auto *img = qobject_cast<TVelCDImageElement *>(o); img && img->isVisible() && inside(img->geometry()))
            picked << img;
    // The first picked element enters as a plain click, because the selection was emptied above.
    const QScopedValueRollback<bool> suppressed(SuppressHistory, true);
    for (QWidget *w : picked)
        VelRotateLabelMouseDown(w, Qt::LeftButton, Qt::ShiftModifier);
}

// --- the handle's events -------------------------------------------------------

void TfrmTarvik::shMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    if (button != Qt::LeftButton)
        return;
    // A press on a picture fitted to a whole surface may start a rubber band.
    const QList<QWidget *> sel = Selection();
    if (sel.size() == 1)
        if (auto *img = qobject_cast<TVelCDImageElement *>(sel.first()))
            if (StartBandOnFittedPicture(img, button, SH->mapToParent(pos)))
                return;
    // Any other left press takes a history snapshot first.
    RecordHistory();
}

void TfrmTarvik::shMouseUp()
{
    if (!HasSelection())
        return;
    SH->update();
    // Any release with a selection sets Modified, whether or not anything moved.
    Modified = true;
}

void TfrmTarvik::shKeyDown(int key)
{
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
        mnuPopDeleteClick();
}
