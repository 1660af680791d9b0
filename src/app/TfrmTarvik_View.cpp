// The cover view: laying out the four surfaces at the zoom, the zoom
// commands, the visible surface.

#include "TfrmTarvik.h"

#include "VelRotateLabel.h"

#include "TTextBox.h"

#include "SurfaceGeometry.h"
#include "TShape.h"
#include "TSurfacePanel.h"
#include "VelMeasureRoutines.h"
#include "uResource.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace VelMeasureRoutines;

void TfrmTarvik::DisegnaCopertina(TSurfacePanel *panel, TShape *shadow, TViewFit fit, float height, float width)
{
    const int w = InchesToScreenPixels(width, FZoom);
    const int h = InchesToScreenPixels(height, FZoom);
    // All sheets have the size of the tab shown (the tabs not shown keep
    // an old size until they are shown); a surface larger than that makes
    // its sheet grow, and the tab scrolls.
    const QSize tab = pagCover->currentWidget()->size();
    const QSize sheet(std::max(tab.width(), w + 8), std::max(tab.height(), h + 15 + 8));
    panel->parentWidget()->resize(sheet);
    const QPoint pos = CenteredPanelPos(sheet, QSize(w, h));
    shadow->setGeometry(pos.x() + 4, pos.y() + 4, w, h);
    panel->setGeometry(pos.x(), pos.y(), w, h);
    panel->raise();

    const TSurfaceLayout layout = SurfaceLayout(CoverSettings, FZoom);
    if (panel == pnlBackCover) {
        panel->lineLeft()->setGeometry(layout.LineLeftX, 0, 1, h);
        panel->lineRight()->setGeometry(layout.LineRightX, 0, 1, h);
    } else if (panel == pnlRoundLabel) {
        panel->innerCircle()->setGeometry(layout.InnerOffset, layout.InnerOffset, layout.InnerCircle,
                                          layout.InnerCircle);
        panel->outerCircle()->setGeometry(0, 0, layout.OuterCircle, layout.OuterCircle);
        SetLabelDiscDiameter(panel, width);
    }

    // A surface that does not fit the view makes the view zoom out, step by
    // step, until it fits or the zoom reaches its bottom.
    if (isActiveWindow() && fit == TViewFit::ZoomOutToFit
        && (h > pagCover->height() || w > pagCover->width()))
        ZoomView(TZoomStep::Out);
}

void TfrmTarvik::LayoutAllSurfaces(TViewFit fit)
{
    const TCoverSettings &s = CoverSettings;
    DisegnaCopertina(pnlFrontCover, ShadowFrontCover, fit, s.FrontHeight, s.FrontWidth);
    DisegnaCopertina(pnlInsideCover, shadowInsideCover, fit, s.InsideHeight, s.InsideWidth);
    DisegnaCopertina(pnlBackCover, ShadowBackCover, fit, s.BackHeight, s.BackWidth);
    DisegnaCopertina(pnlRoundLabel, ShadowRoundLabel, fit, s.OuterDiameter, s.OuterDiameter);
}

void TfrmTarvik::ZoomView(TZoomStep step)
{
    pnlFrontCoverClick();
    const std::optional<float> zoom = SteppedZoom(FZoom, step);
    if (!zoom)
        return;
    FZoom = *zoom;

    // The covers keep the new zoom; the label, the largest surface, zooms
    // further out while it does not fit.
    const TCoverSettings &s = CoverSettings;
    DisegnaCopertina(pnlFrontCover, ShadowFrontCover, TViewFit::KeepZoom, s.FrontHeight, s.FrontWidth);
    DisegnaCopertina(pnlInsideCover, shadowInsideCover, TViewFit::KeepZoom, s.InsideHeight, s.InsideWidth);
    DisegnaCopertina(pnlBackCover, ShadowBackCover, TViewFit::KeepZoom, s.BackHeight, s.BackWidth);
    DisegnaCopertina(pnlRoundLabel, ShadowRoundLabel, TViewFit::ZoomOutToFit, s.OuterDiameter, s.OuterDiameter);
    RezoomElements();
    SBPanel1->setText(ZoomText());
}

QString TfrmTarvik::ZoomText() const
{
    const float percent = FZoom * 100.0f;
    return Str(txZoom) + QString::number(static_cast<double>(percent), 'f', 0) + QStringLiteral(" %");
}

TSurfacePanel *TfrmTarvik::ActiveSurfacePanel() const
{
    QWidget *tab = pagCover->currentWidget();
    if (tab == TabInsideCover)
        return pnlInsideCover;
    if (tab == tabBackCover)
        return pnlBackCover;
    if (tab == TabLabel)
        return pnlRoundLabel;
    return pnlFrontCover;
}

void TfrmTarvik::SetCoverPage(QWidget *tab)
{
    // The page-change handling follows the user's choice of tab; the
    // program showing a surface itself does not trigger it.
    const QSignalBlocker blocker(pagCover);
    pagCover->setCurrentWidget(tab);
}

void TfrmTarvik::ShowSurface(TSurfaceCode code)
{
    switch (code) {
    case TSurfaceCode::Front:
        SetCoverPage(TabFrontCover);
        break;
    case TSurfaceCode::Inside:
        SetCoverPage(TabInsideCover);
        break;
    case TSurfaceCode::Back:
        SetCoverPage(tabBackCover);
        break;
    case TSurfaceCode::RoundLabel:
        SetCoverPage(TabLabel);
        break;
    }
}

void TfrmTarvik::pagCoverChange()
{
    pnlFrontCoverClick();
    RefitFrontInsideImages();
    if (pagCover->currentWidget() == tabBackCover) {
        pnlBackCover->lineLeft()->raise();
        pnlBackCover->lineRight()->raise();
    }
}

bool TfrmTarvik::eventFilter(QObject *watched, QEvent *event)
{
    // The front cover's tab following the window lays the surfaces out and
    // zooms out when one does not fit; another tab, shown in a window that
    // changed size meanwhile, only centres them again.
    if (event->type() == QEvent::Resize && isVisible()) {
        if (watched == TabFrontCover)
            FormResize();
        else if (watched == pagCover->currentWidget())
            LayoutAllSurfaces(TViewFit::KeepZoom);
    }
    if (menuHelpFilter(watched, event))
        return true;
    if (watched == txtText && event->type() == QEvent::ShortcutOverride) {
        // Ctrl+Z undoes the last element change wherever the focus is, and
        // the clipboard keys are the window's commands, which look at the
        // field themselves: the field's own handling must not take the keys
        // first.
        const auto *key = static_cast<QKeyEvent *>(event);
        for (QKeySequence::StandardKey k : {QKeySequence::Undo, QKeySequence::Copy, QKeySequence::Cut,
                                            QKeySequence::Paste})
            if (key->matches(k)) {
                event->ignore();
                return true;
            }
        // Redo as well, under each of its keys (Ctrl+Y, Ctrl+Shift+Z).
        for (const QKeySequence &redo : mnuRedo->shortcuts())
            if (QKeySequence(key->keyCombination()) == redo) {
                event->ignore();
                return true;
            }
    }
    if (watched == txtText || watched == txtImageName) {
        // Enter is swallowed in both fields; releasing it in the text field
        // moves the next text one line down.
        // Ctrl+Enter and Shift+Enter are the text box's new line.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *keyEvent = static_cast<QKeyEvent *>(event);
            const int key = keyEvent->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                const bool press = event->type() == QEvent::KeyPress;
                if (watched == txtText && press && TTextBox::IsNewLineKey(key, keyEvent->modifiers())) {
                    FEnterDown = false;
                    return QMainWindow::eventFilter(watched, event);
                }
                if (watched == txtText && press && !keyEvent->isAutoRepeat())
                    FEnterDown = true;
                if (!press && watched == txtText && FEnterDown && !keyEvent->isAutoRepeat()) {
                    FEnterDown = false;
                    txtTextKeyUp(key);
                }
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
