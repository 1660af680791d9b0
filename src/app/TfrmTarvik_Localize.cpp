// The main window's texts from the string table: captions of menus, labels
// and tabs, hints of the toolbar's buttons and of the panel's fields, the
// entries of the fit list.

#include "TfrmTarvik.h"

#include "TTextBox.h"

#include "TVelFontCombo.h"
#include "TVelPickColor.h"
#include "TVelWinSpinEdit.h"
#include "uResource.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

// Fills the main window's texts from the string table through Str ids: menu and label captions
// from one table, tooltips and status tips of toolbar actions and panel widgets, tab titles, and
// the items of the curve and fit combo boxes. Captions go through a type switch, so one table
// serves actions, menus, labels, group boxes, check boxes and tool buttons. Both combo boxes are
// emptied and refilled, and each keeps the index it had before, so a chosen curve or fit survives
// the new texts.
void TfrmTarvik::LocalizeMainWindow()
{
    ApplyFormCharset(Str(10), this);
    struct Caption {
        QObject *target;
        int id;
    };
    // Picks the setter by the object's runtime type. qobject_cast yields null on a mismatch, so
    // the first matching branch wins, and a target of any other type, a radio button for example,
    // silently keeps its text.
    auto setText = [](QObject *o, const QString &text) {
        if (auto *a = qobject_cast<QAction *>(o))
            a->setText(text);
        else if (auto *m = qobject_cast<QMenu *>(o))
            m->setTitle(text);
        else if (auto *l = qobject_cast<QLabel *>(o))
            l->setText(text);
        else if (auto *g = qobject_cast<QGroupBox *>(o))
            g->setTitle(text);
        else if (auto *c = qobject_cast<QCheckBox *>(o))
            c->setText(text);
        else if (auto *b = qobject_cast<QToolButton *>(o))
            b->setText(text);
    };
    // Some ids serve two targets: the popup's cut, copy and paste reuse the Edit menu's 205, 210
    // and 215, and the box and picture size labels share 2110 and 2120.
    const Caption captions[] = {
        {mnuFile, 100}, {mnuNew, 105}, {mnuOpen, 110}, {mnuOpenSample, 12150}, {mnuSave, 115}, {mnuSaveAs, 120},
        {mnuPrinterSetup, 125}, {mnuPrint, 130}, {mnuPrintPreview, 131}, {mnuExportPdf, 132}, {mnuPreferences, 135}, {mnuMetrics, 140}, {mnuCm, 145},
        {mnuInches, 150}, {mnuDefaultstyles, 155}, {mnuReassociate, 160}, {mnuRoundLabel, 170}, {mnuUndoSteps, 10600},
        {mnuExit, 195}, {mnuUndo, 197}, {mnuRedo, 198}, {mnuEdit, 200}, {mnuCut, 205}, {mnuCopy, 210},
        {mnuPaste, 215}, {mnuDelete, 220}, {mnuBringtofront, 230}, {mnuSendtoBack, 235}, {mnuAlign, 240},
        {mnuLockcomponents, 245}, {mnuSelectnone, 250}, {mnuUseTarvikWizard, 255}, {mnuInsert, 300},
        {mnuInsertText, 305}, {mnuInsertImage, 310}, {mnuAlignment, 400}, {mnuHorizontally, 405},
        {mnuLeft, 410}, {mnuCenter, 415}, {mnuRight, 420}, {mnuVertically, 425}, {mnuTop, 430},
        {mnuMiddle, 435}, {mnuBottom, 440}, {mnuHelp, 600}, {mnuContents, 605}, {mnuIndex, 610},
        {mnuAbout, 630}, {mnuPopCut, 205}, {mnuPopCopy, 210}, {mnuPopPaste, 215},
        {lblText, 1510}, {lblLineSpacing, 10800}, {grpTextBox, 10805}, {lblBoxWidth, 2110},
        {lblBoxHeight, 2120}, {chkShrinkToFit, 10810}, {grpFont, 1520}, {lblAngle, 1530}, {lblBackGround, 1540}, {chkTransparent, 1550},
        {lblCurve, 12100}, {lblCurveRadius, 12104},
        {grpPosition, 1900}, {lblImageName, 2010}, {lblFit, 2020}, {grpPictureSize, 2100},
        {lblImgWidth, 2110}, {lblimgHeight, 2120}, {chkProportions, 2130}, {btnBackToOriginalSize, 2140},
        {colorLabels[0], 2310}, {colorLabels[1], 2320}, {colorLabels[2], 2330}, {colorLabels[3], 2340},
        {colorLabels[4], 2350}, {colorLabels[5], 2360}, {colorLabels[6], 2370},
    };
    for (const Caption &c : captions)
        setText(c.target, Str(c.id));
    mnuOpenSample->setStatusTip(Str(12151));
    // Commands of this program that a language module may not name yet.
    if (mnuPrintPreview->text().isEmpty())
        mnuPrintPreview->setText(QStringLiteral("Print Pre&view..."));
    if (mnuExportPdf->text().isEmpty())
        mnuExportPdf->setText(QStringLiteral("E&xport..."));

    // A tool button shows its command's hint as tooltip, and in the status
    // bar while the mouse is over it. The commands only the toolbar has are
    // never in a menu, so their text is the hint too.
    for (const TToolButtonDef &def : ToolbarButtons()) {
        // Definitions without an action are skipped.
        if (!def.Action)
            continue;
        def.Action->setToolTip(Str(def.HintId));
        // Only an action whose object name equals the definition's Name has its text replaced; any
        // other keeps the caption set from the table above.
        if (def.Action->objectName() == QLatin1String(def.Name))
            def.Action->setText(Str(def.HintId));
    }

    // One id feeds both the tooltip and the status tip; the angle label and its four radio buttons
    // share 1780.
    const Caption widgetHints[] = {
        {txtText, 1700}, {cmbFontName, 1710}, {cmbFontSize, 1720}, {shColor, 1730}, {btnBold, 1740},
        {btnItalic, 1750}, {btnUnderline, 1760}, {btnStrikeout, 1770}, {lblAngle, 1780}, {rb0, 1780},
        {rb90, 1780}, {rb180, 1780}, {rb270, 1780}, {chkTransparent, 1800}, {shBackColor, 1810},
        {cmbApplyStyle, 1820}, {btnLinesLeft, 10815}, {btnLinesCenter, 10820}, {btnLinesRight, 10825},
        {SpinLineSpacing, 10830}, {chkShrinkToFit, 10835}, {txtImageName, 2200}, {btnChangeImage, 2205}, {cmbFitTo, 2210},
        {chkProportions, 2240}, {btnBackToOriginalSize, 2250}, {cmbCurve, 12105}, {SpinCurveRadius, 12106},
    };
    for (const Caption &h : widgetHints) {
        // This is a static_cast, not a qobject_cast, so each target in this table must be a
        // QWidget.
        auto *w = static_cast<QWidget *>(h.target);
        w->setToolTip(Str(h.id));
        w->setStatusTip(Str(h.id));
    }

    txtText->setPlaceholderText(Str(10840));
    // Tabs are found by their page widget, so reordering the pages keeps each title on its own
    // page.
    pagEdit->setTabText(pagEdit->indexOf(tabText), Str(1500));
    pagEdit->setTabText(pagEdit->indexOf(TabImage), Str(2000));
    pagEdit->setTabText(pagEdit->indexOf(TabColors), Str(2300));
    pagCover->setTabText(pagCover->indexOf(TabFrontCover), Str(2500));
    pagCover->setTabText(pagCover->indexOf(TabInsideCover), Str(2510));
    pagCover->setTabText(pagCover->indexOf(tabBackCover), Str(2520));
    pagCover->setTabText(pagCover->indexOf(TabLabel), Str(2525));

    // The index is saved before clear, which leaves the box empty with index -1; the restore turns
    // -1 into 0, so a box that was empty starts on its first entry.
    const int curve = cmbCurve->currentIndex();
    cmbCurve->clear();
    // Three entries, ids 12101 to 12103. ShowCurveProperties selects an entry by int(TCurveKind),
    // so their order must follow that enum.
    for (int id = 12101; id <= 12103; ++id)
        cmbCurve->addItem(Str(id));
    cmbCurve->setCurrentIndex(curve < 0 ? 0 : curve);

    // The fit list is refilled in its fixed order, whatever it showed before.
    const int fit = cmbFitTo->currentIndex();
    cmbFitTo->clear();
    // Seven entries: 2030, 2040 and so on up to 2090. ShowImageProperties selects the entry whose
    // index is the element's FitStyle, so this order must follow it.
    for (int id = 2030; id <= 2090; id += 10)
        cmbFitTo->addItem(Str(id));
    cmbFitTo->setCurrentIndex(fit < 0 ? 0 : fit);

    // The status panel is refreshed only when SBPanel1 exists.
    if (SBPanel1)
        SBPanel1->setText(ZoomText());
}
