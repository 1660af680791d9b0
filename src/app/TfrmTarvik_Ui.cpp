// Building the main window's components: menus, toolbar, property panel,
// cover view, status bar, and the connections of their widgets.

#include "TfrmTarvik.h"

#include "TShape.h"
#include "TVelStretchHandle.h"
#include "TSurfacePanel.h"
#include "TVelDragDrop.h"
#include "TVelFontCombo.h"
#include "TVelPickColor.h"
#include "TTextBox.h"
#include "TVelWinSpinEdit.h"
#include "uResource.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Tool buttons tell their command's hint in the status bar while the mouse
// is over them; the menu items of the same commands leave the status bar's
// own text, as the status tip of an action would not.
class TButtonHints : public QObject
{
public:
    using QObject::QObject;

protected:
    // Runs for every watched tool button, not only the one under the mouse. It turns the toolbar
    // action's tooltip into a status tip event and sends it to the button. Qt passes that event up
    // to the main window, which shows it in the status bar. The hint appears only while the
    // pointer is over the button.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only Enter and Leave are handled, and only on a QToolButton that has a default action.
        // Any other widget or event passes through untouched.
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            if (auto *button = qobject_cast<QToolButton *>(watched); button && button->defaultAction()) {
                // On Enter the text is the action's tooltip. On Leave it is an empty string, which
                // clears the status bar's temporary message again.
                QStatusTipEvent tip(event->type() == QEvent::Enter ? button->defaultAction()->toolTip() : QString());
                QCoreApplication::sendEvent(button, &tip);
            }
        // The event is never consumed here, so the button still receives its Enter and Leave and
        // draws its hover look as usual.
        return QObject::eventFilter(watched, event);
    }
};

// Builds a checkable, auto-raised 16-by-16 icon button parented to the given widget. The icon name
// picks a resource path, e.g. "bold" becomes ":/icons/bold.svg". The caller places the button in a
// layout.
QToolButton *makeToggle(QWidget *parent, const char *name, const QString &icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
    b->setIconSize(QSize(16, 16));
    return b;
}

} // namespace

// Each menu is added with an empty title and is known only by its object name. Every mnu* action
// must already exist when this runs, because the menus are filled by pointer.
void TfrmTarvik::createMenus()
{
    QMenuBar *bar = menuBar();
    mnuFile = bar->addMenu(QString());
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->addAction(mnuNew);
    mnuFile->addAction(mnuOpen);
    mnuFile->addAction(mnuOpenSample);
    mnuFile->addAction(mnuSave);
    mnuFile->addAction(mnuSaveAs);
    mnuFile->addSeparator();
    mnuFile->addAction(mnuPrinterSetup);
    mnuFile->addAction(mnuPrintPreview);
    mnuFile->addAction(mnuPrint);
    mnuFile->addAction(mnuExportPdf);
    mnuFile->addSeparator();
    // Preferences is a submenu of File, and Metrics is nested one level further inside
    // Preferences.
    mnuPreferences = mnuFile->addMenu(QString());
    mnuPreferences->setObjectName(QStringLiteral("mnuPreferences"));
    mnuMetrics = mnuPreferences->addMenu(QString());
    mnuMetrics->setObjectName(QStringLiteral("mnuMetrics"));
    mnuMetrics->addAction(mnuCm);
    mnuMetrics->addAction(mnuInches);
    mnuPreferences->addAction(mnuDefaultstyles);
    mnuPreferences->addAction(mnuReassociate);
    mnuPreferences->addAction(mnuRoundLabel);
    mnuPreferences->addAction(mnuUndoSteps);
    createLanguageMenu();
    mnuFile->addSeparator();
    mnuFile->addAction(mnuExit);

    mnuEdit = bar->addMenu(QString());
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEdit->addAction(mnuUndo);
    mnuEdit->addAction(mnuRedo);
    mnuEdit->addSeparator();
    mnuEdit->addAction(mnuCut);
    mnuEdit->addAction(mnuCopy);
    mnuEdit->addAction(mnuPaste);
    mnuEdit->addAction(mnuDelete);
    mnuEdit->addSeparator();
    mnuEdit->addAction(mnuBringtofront);
    mnuEdit->addAction(mnuSendtoBack);
    mnuEdit->addAction(mnuAlign);
    mnuEdit->addAction(mnuLockcomponents);
    mnuEdit->addAction(mnuSelectnone);
    mnuEdit->addSeparator();
    mnuEdit->addAction(mnuUseTarvikWizard);

    mnuInsert = bar->addMenu(QString());
    mnuInsert->setObjectName(QStringLiteral("mnuInsert"));
    mnuInsert->addAction(mnuInsertText);
    mnuInsert->addAction(mnuInsertImage);

    mnuAlignment = bar->addMenu(QString());
    mnuAlignment->setObjectName(QStringLiteral("mnuAlignment"));
    mnuHorizontally = mnuAlignment->addMenu(QString());
    mnuHorizontally->setObjectName(QStringLiteral("mnuHorizontally"));
    mnuHorizontally->addAction(mnuLeft);
    mnuHorizontally->addAction(mnuCenter);
    mnuHorizontally->addAction(mnuRight);
    mnuVertically = mnuAlignment->addMenu(QString());
    mnuVertically->setObjectName(QStringLiteral("mnuVertically"));
    mnuVertically->addAction(mnuTop);
    mnuVertically->addAction(mnuMiddle);
    mnuVertically->addAction(mnuBottom);

    mnuHelp = bar->addMenu(QString());
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->addAction(mnuContents);
    mnuHelp->addAction(mnuIndex);
    mnuHelp->addSeparator();
    mnuHelp->addAction(mnuAbout);

    // Context menu for the surfaces, kept outside the menu bar and owned by the window. Delete,
    // Align, Bring to front and Send to back are the same action objects as in Edit, so enabling
    // or disabling one of them affects both menus. Cut, Copy and Paste use their own mnuPop*
    // actions instead.
    txtMenu = new QMenu(this);
    txtMenu->setObjectName(QStringLiteral("txtMenu"));
    txtMenu->addAction(mnuPopCut);
    txtMenu->addAction(mnuPopCopy);
    txtMenu->addAction(mnuPopPaste);
    txtMenu->addAction(mnuDelete);
    txtMenu->addSeparator();
    txtMenu->addAction(mnuAlign);
    txtMenu->addAction(mnuBringtofront);
    txtMenu->addAction(mnuSendtoBack);
}

// The toolbar is fixed in place and shows icons only. Its buttons come from ToolbarButtons in list
// order, and each button gets its entry's name and the shared hint filter.
void TfrmTarvik::createToolbar()
{
    TarvikDock = addToolBar(QString());
    TarvikDock->setObjectName(QStringLiteral("TarvikDock"));
    TarvikDock->setIconSize(QSize(22, 22));
    TarvikDock->setMovable(false);
    TarvikDock->setFloatable(false);
    TarvikDock->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Flat buttons packed closely, so the whole bar fits the 800-pixel window.
    TarvikDock->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 1px; }"
                                             "QToolButton { padding: 1px; margin: 0px; }"));
    // One filter serves every button. Its parent is the toolbar, so it is destroyed along with the
    // toolbar.
    auto *hints = new TButtonHints(TarvikDock);
    for (const TToolButtonDef &def : ToolbarButtons()) {
        // A separator entry has a null name as well as a null action. Continuing here means no
        // name is ever made from a null pointer.
        if (!def.Action) {
            TarvikDock->addSeparator();
            continue;
        }
        TarvikDock->addAction(def.Action);
        // widgetForAction returns the button the toolbar created for this action. It can do so
        // only after addAction, which is why the object name and the filter go on the button
        // rather than on the action.
        QWidget *button = TarvikDock->widgetForAction(def.Action);
        button->setObjectName(QLatin1String(def.Name));
        button->installEventFilter(hints);
    }
}

// Entries hold a name, an action and a third value that createToolbar never reads. The list order
// alone sets the button order, e.g. btnCopy comes before btnCut although its third value is
// larger. btnSelect, btnZoomIn, btnZoomOut and btnEditWizard hold actions that none of the menus
// built here contain.
std::vector<TfrmTarvik::TToolButtonDef> TfrmTarvik::ToolbarButtons() const
{
    // Left to right; an entry without an action is a separator.
    return {
        {"btnNew", mnuNew, 1000}, {"btnOpen", mnuOpen, 1010}, {"btnSave", mnuSave, 1020},
        {"btnPrint", mnuPrint, 1030}, {nullptr, nullptr, 0},
        {"btnInsertText", mnuInsertText, 1040}, {"btnImage", mnuInsertImage, 1050}, {"btnUndo", mnuUndo, 1055},
        {"btnCopy", mnuCopy, 1070}, {"btnCut", mnuCut, 1060}, {"btnPaste", mnuPaste, 1080},
        {"btnDelete", mnuDelete, 1090}, {nullptr, nullptr, 0},
        {"btnSelect", btnSelect, 1100}, {"btnSelectNone", mnuSelectnone, 1110}, {"btnZoomIn", btnZoomIn, 1140},
        {"btnZoomOut", btnZoomOut, 1150}, {"btnBringToFront", mnuBringtofront, 1120},
        {"btnSendToBack", mnuSendtoBack, 1130}, {nullptr, nullptr, 0},
        {"btnLeft", mnuLeft, 1160}, {"btnCenter", mnuCenter, 1170}, {"btnRight", mnuRight, 1180},
        {"btnTop", mnuTop, 1190}, {"btnMiddle", mnuMiddle, 1200}, {"btnBottom", mnuBottom, 1210},
        {nullptr, nullptr, 0},
        {"btnEditWizard", btnEditWizard, 1215}, {"btnWizard", mnuUseTarvikWizard, 1220},
        {"btnHelp", mnuContents, 1250},
    };
}

// Builds the Text tab from top to bottom: the text, line alignment and spacing, the text box, the
// font, the angle, the curve, the background and the style. It returns an unparented page, which
// becomes owned by the tab widget it is added to.
QWidget *TfrmTarvik::createTextPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabText"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);

    lblText = new QLabel(page);
    // The field is connected as a QPlainTextEdit in connectWidgets. The buddy lets the label's
    // mnemonic move focus into it.
    txtText = new TTextBox(page);
    txtText->setObjectName(QStringLiteral("txtText"));
    lblText->setBuddy(txtText);
    v->addWidget(lblText);
    v->addWidget(txtText);

    // the lines' alignment and spacing
    auto *lines = new QHBoxLayout;
    lines->setSpacing(2);
    btnLinesLeft = makeToggle(page, "btnLinesLeft", QStringLiteral("text-lines-left"));
    btnLinesCenter = makeToggle(page, "btnLinesCenter", QStringLiteral("text-lines-center"));
    btnLinesRight = makeToggle(page, "btnLinesRight", QStringLiteral("text-lines-right"));
    // The exclusive group makes the three toggles behave like radio buttons: one stays checked,
    // and clicking the checked one does not uncheck it.
    auto *lineAlignment = new QButtonGroup(page);
    lineAlignment->setExclusive(true);
    for (QToolButton *b : {btnLinesLeft, btnLinesCenter, btnLinesRight}) {
        lineAlignment->addButton(b);
        lines->addWidget(b);
    }
    // Left is the starting choice. setChecked does not emit clicked, so this initial setting
    // triggers none of the repaint handlers.
    btnLinesLeft->setChecked(true);
    lines->addStretch();
    v->addLayout(lines);
    auto *spacing = new QHBoxLayout;
    lblLineSpacing = new QLabel(page);
    lblLineSpacing->setObjectName(QStringLiteral("lblLineSpacing"));
    SpinLineSpacing = new TVelWinSpinEdit(page);
    SpinLineSpacing->setObjectName(QStringLiteral("SpinLineSpacing"));
    // One decimal with a 0.1 step. The range comes from TTextBlock's limits, and the value starts
    // at 1.0.
    SpinLineSpacing->setDecimals(1);
    SpinLineSpacing->setIncrement(0.1);
    SpinLineSpacing->setMinValue(TTextBlock::MinLineSpacing);
    SpinLineSpacing->setMaxValue(TTextBlock::MaxLineSpacing);
    SpinLineSpacing->setValueSilently(1.0);
    lblLineSpacing->setBuddy(SpinLineSpacing);
    spacing->addWidget(lblLineSpacing);
    spacing->addWidget(SpinLineSpacing);
    spacing->addStretch();
    v->addLayout(spacing);

    // the box the lines are set in, and Shrink to fit
    grpTextBox = new QGroupBox(page);
    grpTextBox->setObjectName(QStringLiteral("grpTextBox"));
    auto *box = new QGridLayout(grpTextBox);
    box->setContentsMargins(6, 6, 6, 6);
    box->setSpacing(4);
    lblBoxWidth = new QLabel(grpTextBox);
    lblBoxHeight = new QLabel(grpTextBox);
    SpinBoxWidth = new TVelWinSpinEdit(grpTextBox);
    SpinBoxWidth->setObjectName(QStringLiteral("SpinBoxWidth"));
    SpinBoxHeight = new TVelWinSpinEdit(grpTextBox);
    SpinBoxHeight->setObjectName(QStringLiteral("SpinBoxHeight"));
    // Both box spins share the range 0 to 99.
    for (TVelWinSpinEdit *spin : {SpinBoxWidth, SpinBoxHeight}) {
        spin->setMinValue(0);
        spin->setMaxValue(99);
    }
    lblBoxWidth->setBuddy(SpinBoxWidth);
    lblBoxHeight->setBuddy(SpinBoxHeight);
    box->addWidget(lblBoxWidth, 0, 0);
    box->addWidget(SpinBoxWidth, 0, 1);
    box->addWidget(lblBoxHeight, 1, 0);
    box->addWidget(SpinBoxHeight, 1, 1);
    chkShrinkToFit = new QCheckBox(grpTextBox);
    chkShrinkToFit->setObjectName(QStringLiteral("chkShrinkToFit"));
    // The checkbox spans both columns of the third row, under the two spins.
    box->addWidget(chkShrinkToFit, 2, 0, 1, 2);
    v->addWidget(grpTextBox);

    grpFont = new QGroupBox(page);
    grpFont->setObjectName(QStringLiteral("grpFont"));
    auto *g = new QGridLayout(grpFont);
    g->setContentsMargins(6, 6, 6, 6);
    g->setSpacing(4);
    cmbFontName = new TVelFontCombo(grpFont);
    cmbFontName->setObjectName(QStringLiteral("cmbFontName"));
    // The font combo fills all five columns of row 0. Row 1 is split, with the size taking columns
    // 0–1 and the colour taking columns 2–4.
    g->addWidget(cmbFontName, 0, 0, 1, 5);
    cmbFontSize = new QComboBox(grpFont);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    // The size field is editable but uses NoInsert, so a typed size such as 13 is applied without
    // being added to the preset list.
    cmbFontSize->setEditable(true);
    cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    for (int s : {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cmbFontSize->addItem(QString::number(s));
    cmbFontSize->setMaximumWidth(64);
    g->addWidget(cmbFontSize, 1, 0, 1, 2);
    shColor = new TVelPickColor(grpFont);
    shColor->setObjectName(QStringLiteral("shColor"));
    g->addWidget(shColor, 1, 2, 1, 3);
    btnBold = makeToggle(grpFont, "btnBold", QStringLiteral("bold"));
    btnItalic = makeToggle(grpFont, "btnItalic", QStringLiteral("italic"));
    btnUnderline = makeToggle(grpFont, "btnUnderline", QStringLiteral("underline"));
    btnStrikeout = makeToggle(grpFont, "btnStrikeout", QStringLiteral("strikeout"));
    auto *styles = new QHBoxLayout;
    styles->setSpacing(2);
    for (QToolButton *b : {btnBold, btnItalic, btnUnderline, btnStrikeout})
        styles->addWidget(b);
    styles->addStretch();
    g->addLayout(styles, 2, 0, 1, 5);
    v->addWidget(grpFont);

    lblAngle = new QLabel(page);
    lblAngle->setObjectName(QStringLiteral("lblAngle"));
    v->addWidget(lblAngle);
    auto *angles = new QGridLayout;
    angles->setSpacing(2);
    // The four radio buttons are the page's only radio children. Qt's auto-exclusivity therefore
    // keeps just one of them checked, and none is checked at the start. Their degree texts are
    // fixed and are not translated.
    rb0 = new QRadioButton(QStringLiteral("0°"), page);
    rb90 = new QRadioButton(QStringLiteral("90°"), page);
    rb180 = new QRadioButton(QStringLiteral("180°"), page);
    rb270 = new QRadioButton(QStringLiteral("270°"), page);
    rb0->setObjectName(QStringLiteral("rb0"));
    rb90->setObjectName(QStringLiteral("rb90"));
    rb180->setObjectName(QStringLiteral("rb180"));
    rb270->setObjectName(QStringLiteral("rb270"));
    angles->addWidget(rb0, 0, 0);
    angles->addWidget(rb90, 0, 1);
    angles->addWidget(rb180, 1, 0);
    angles->addWidget(rb270, 1, 1);
    v->addLayout(angles);

    // along the round label's rim
    auto *curve = new QGridLayout;
    curve->setSpacing(4);
    lblCurve = new QLabel(page);
    lblCurve->setObjectName(QStringLiteral("lblCurve"));
    cmbCurve = new QComboBox(page);
    cmbCurve->setObjectName(QStringLiteral("cmbCurve"));
    lblCurve->setBuddy(cmbCurve);
    lblCurveRadius = new QLabel(page);
    lblCurveRadius->setObjectName(QStringLiteral("lblCurveRadius"));
    SpinCurveRadius = new TVelWinSpinEdit(page);
    SpinCurveRadius->setObjectName(QStringLiteral("SpinCurveRadius"));
    // Two decimals. No range is set on this spin here.
    SpinCurveRadius->setDecimals(2);
    lblCurveRadius->setBuddy(SpinCurveRadius);
    curve->addWidget(lblCurve, 0, 0);
    curve->addWidget(cmbCurve, 0, 1);
    curve->addWidget(lblCurveRadius, 1, 0);
    curve->addWidget(SpinCurveRadius, 1, 1);
    // Column 1 takes the spare width, so the combo and the spin stretch while the labels keep
    // their width.
    curve->setColumnStretch(1, 1);
    v->addLayout(curve);

    auto *back = new QHBoxLayout;
    lblBackGround = new QLabel(page);
    lblBackGround->setObjectName(QStringLiteral("lblBackGround"));
    shBackColor = new TVelPickColor(page);
    shBackColor->setObjectName(QStringLiteral("shBackColor"));
    back->addWidget(lblBackGround);
    back->addWidget(shBackColor);
    back->addStretch();
    v->addLayout(back);
    chkTransparent = new QCheckBox(page);
    chkTransparent->setObjectName(QStringLiteral("chkTransparent"));
    v->addWidget(chkTransparent);

    cmbApplyStyle = new QComboBox(page);
    cmbApplyStyle->setObjectName(QStringLiteral("cmbApplyStyle"));
    v->addWidget(cmbApplyStyle);
    // The final stretch pushes every field to the top of the page.
    v->addStretch();
    return page;
}

// Builds the Image tab, unparented, the same way the Text tab is built: name, fit, size with
// proportions, and a reset button.
QWidget *TfrmTarvik::createImagePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabImage"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);

    lblImageName = new QLabel(page);
    v->addWidget(lblImageName);
    auto *name = new QHBoxLayout;
    txtImageName = new QLineEdit(page);
    txtImageName->setObjectName(QStringLiteral("txtImageName"));
    // The name can only be changed through the "..." button. The window's event filter also
    // swallows Enter in this field.
    txtImageName->setReadOnly(true);
    btnChangeImage = new QToolButton(page);
    btnChangeImage->setObjectName(QStringLiteral("btnChangeImage"));
    btnChangeImage->setText(QStringLiteral("..."));
    name->addWidget(txtImageName);
    name->addWidget(btnChangeImage);
    v->addLayout(name);

    lblFit = new QLabel(page);
    v->addWidget(lblFit);
    cmbFitTo = new QComboBox(page);
    cmbFitTo->setObjectName(QStringLiteral("cmbFitTo"));
    v->addWidget(cmbFitTo);

    grpPictureSize = new QGroupBox(page);
    grpPictureSize->setObjectName(QStringLiteral("grpPictureSize"));
    auto *f = new QFormLayout(grpPictureSize);
    f->setContentsMargins(6, 6, 6, 6);
    lblImgWidth = new QLabel(grpPictureSize);
    lblimgHeight = new QLabel(grpPictureSize);
    SpinImgWidth = new TVelWinSpinEdit(grpPictureSize);
    SpinImgWidth->setObjectName(QStringLiteral("SpinImgWidth"));
    SpinImgHeight = new TVelWinSpinEdit(grpPictureSize);
    SpinImgHeight->setObjectName(QStringLiteral("SpinImgHeight"));
    f->addRow(lblImgWidth, SpinImgWidth);
    f->addRow(lblimgHeight, SpinImgHeight);
    chkProportions = new QCheckBox(grpPictureSize);
    chkProportions->setObjectName(QStringLiteral("chkProportions"));
    // Proportions start checked.
    chkProportions->setChecked(true);
    f->addRow(chkProportions);
    v->addWidget(grpPictureSize);

    btnBackToOriginalSize = new QToolButton(page);
    btnBackToOriginalSize->setObjectName(QStringLiteral("btnBackToOriginalSize"));
    btnBackToOriginalSize->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Expanding horizontally lets this text-only tool button span the page like a push button.
    btnBackToOriginalSize->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    v->addWidget(btnBackToOriginalSize);
    v->addStretch();
    return page;
}

// Seven colour pickers, each with a label, in one form. The three arrays are parallel, so index i
// names, labels and stores the same row.
QWidget *TfrmTarvik::createColorsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabColors"));
    auto *f = new QFormLayout(page);
    f->setContentsMargins(6, 8, 6, 6);
    f->setVerticalSpacing(8);
    const char *names[7] = {"shColorFront", "shColorInside", "shColorBack", "shColorLeft",
                            "shColorRight", "shColorLabel", "shColorLines"};
    const char *labels[7] = {"lblFrontColor", "lblInsideColor", "lblBackColor", "lblLeftColor",
                             "lblRightColor", "lblLabelColor", "lblLinesColor"};
    TVelPickColor **pickers[7] = {&shColorFront, &shColorInside, &shColorBack, &shColorLeft,
                                  &shColorRight, &shColorLabel, &shColorLines};
    // pickers holds the addresses of the member pointers, so each assignment through it fills the
    // member itself. The row order must match the colours array in connectWidgets.
    for (int i = 0; i < 7; ++i) {
        *pickers[i] = new TVelPickColor(page);
        (*pickers[i])->setObjectName(QLatin1String(names[i]));
        colorLabels[i] = new QLabel(page);
        colorLabels[i]->setObjectName(QLatin1String(labels[i]));
        f->addRow(colorLabels[i], *pickers[i]);
    }
    return page;
}

// Builds the three-tab property panel and the separate position box. Neither pagEdit nor
// pnlPosition gets a parent here.
void TfrmTarvik::createPropertyPanel()
{
    pagEdit = new QTabWidget;
    pagEdit->setObjectName(QStringLiteral("pagEdit"));
    tabText = createTextPage();
    TabImage = createImagePage();
    TabColors = createColorsPage();
    // Tabs are added in the order Text, Image, Colors, all with empty titles.
    pagEdit->addTab(tabText, QString());
    pagEdit->addTab(TabImage, QString());
    pagEdit->addTab(TabColors, QString());

    pnlPosition = new QWidget;
    pnlPosition->setObjectName(QStringLiteral("pnlPosition"));
    auto *pl = new QVBoxLayout(pnlPosition);
    pl->setContentsMargins(0, 0, 0, 0);
    grpPosition = new QGroupBox(pnlPosition);
    grpPosition->setObjectName(QStringLiteral("grpPosition"));
    auto *g = new QFormLayout(grpPosition);
    g->setContentsMargins(6, 6, 6, 6);
    SpinX = new TVelWinSpinEdit(grpPosition);
    SpinX->setObjectName(QStringLiteral("SpinX"));
    SpinY = new TVelWinSpinEdit(grpPosition);
    SpinY->setObjectName(QStringLiteral("SpinY"));
    // The X and Y row labels are fixed strings, not translated.
    g->addRow(QStringLiteral("X:"), SpinX);
    g->addRow(QStringLiteral("Y:"), SpinY);
    pl->addWidget(grpPosition);
}

// Builds one scrolling tab per surface, with tabs at the bottom. The table below ties each surface
// code to its names and to the member pointers the loop fills.
void TfrmTarvik::createCoverView()
{
    pagCover = new QTabWidget;
    pagCover->setObjectName(QStringLiteral("pagCover"));
    pagCover->setTabPosition(QTabWidget::South);
    pagCover->setDocumentMode(true);

    struct Surface {
        const char *tab;
        const char *panel;
        const char *shadow;
        TSurfaceCode code;
        QWidget **tabPtr;
        TSurfacePanel **panelPtr;
        TShape **shadowPtr;
    };
    // Table order is tab order: front, inside, back, round label.
    const Surface surfaces[] = {
        {"TabFrontCover", "pnlFrontCover", "ShadowFrontCover", TSurfaceCode::Front, &TabFrontCover,
         &pnlFrontCover, &ShadowFrontCover},
        {"TabInsideCover", "pnlInsideCover", "shadowInsideCover", TSurfaceCode::Inside, &TabInsideCover,
         &pnlInsideCover, &shadowInsideCover},
        {"tabBackCover", "pnlBackCover", "ShadowBackCover", TSurfaceCode::Back, &tabBackCover,
         &pnlBackCover, &ShadowBackCover},
        {"TabLabel", "pnlRoundLabel", "ShadowRoundLabel", TSurfaceCode::RoundLabel, &TabLabel,
         &pnlRoundLabel, &ShadowRoundLabel},
    };
    for (const Surface &s : surfaces) {
        // Each tab scrolls, so a surface zoomed beyond the view can still be
        // reached; while it fits, the sheet is exactly the tab's size.
        auto *page = new QScrollArea;
        page->setObjectName(QLatin1String(s.tab));
        page->setFrameShape(QFrame::NoFrame);
        // With widgetResizable off, the sheet keeps the size DisegnaCopertina gives it: at least
        // the tab's size, and larger when the zoomed surface needs more.
        page->setWidgetResizable(false);
        auto *sheet = new QWidget;
        sheet->setObjectName(QLatin1String(s.tab) + QStringLiteral("Sheet"));
        page->setWidget(sheet);
        // The shadow is created first and the panel is raised above it. DisegnaCopertina places
        // the shadow 4 pixels right of and below the panel, so only its edge shows.
        auto *shadow = new TShape(TShape::Rectangle, sheet);
        shadow->setObjectName(QLatin1String(s.shadow));
        // the toolkit's shadow grey, RGB 128, 128, 128 (Qt::gray is lighter)
        shadow->setPenColor(QColor(128, 128, 128));
        shadow->setBrushColor(QColor(128, 128, 128));
        auto *panel = new TSurfacePanel(s.code, sheet);
        panel->setObjectName(QLatin1String(s.panel));
        panel->raise();
        *s.tabPtr = page;
        *s.panelPtr = panel;
        *s.shadowPtr = shadow;
        // addTab takes ownership of the scroll area, together with its sheet, shadow and panel.
        pagCover->addTab(page, QString());
    }
}

// Three labels. Panel 0 takes the spare width, while panels 1 and 2 are permanent on the right.
// Only panel 0 is hidden while a toolbar hint is shown as a temporary message.
void TfrmTarvik::createStatusBar()
{
    QStatusBar *sb = statusBar();
    sb->setObjectName(QStringLiteral("SB"));
    sb->setSizeGripEnabled(true);
    SBPanel0 = new QLabel(sb);
    SBPanel0->setObjectName(QStringLiteral("SBPanel0"));
    SBPanel0->setMinimumWidth(100);
    SBPanel1 = new QLabel(sb);
    SBPanel1->setObjectName(QStringLiteral("SBPanel1"));
    // wide enough for the language's longest zoom text, three digits
    const QString widestZoom = Str(2610) + QStringLiteral("888 %");
    // Width is the measured text plus 16, but never below 90. For example, text measuring 80
    // pixels gives 96, and text measuring 60 gives 90.
    SBPanel1->setFixedWidth(std::max(90, SBPanel1->fontMetrics().horizontalAdvance(widestZoom) + 16));
    SBPanel1->setAlignment(Qt::AlignCenter);
    SBPanel2 = new QLabel(sb);
    SBPanel2->setObjectName(QStringLiteral("SBPanel2"));
    // Panel 2 has a fixed width of 50.
    SBPanel2->setFixedWidth(50);
    sb->addWidget(SBPanel0, 1);
    sb->addPermanentWidget(SBPanel1);
    sb->addPermanentWidget(SBPanel2);
}

// Every create* method must have run, and SH and DragDrop must exist, before this is called, since
// each connect needs a live sender.
void TfrmTarvik::connectWidgets()
{
    connect(btnChangeImage, &QToolButton::clicked, this, &TfrmTarvik::btnChangeImageClick);
    // Fit To reacts both to a user choice (activated, which fires even when the same item is
    // picked again) and to any index change, including one made by code.
    connect(cmbApplyStyle, &QComboBox::activated, this, &TfrmTarvik::cmbApplyStyleClick);
    connect(cmbFitTo, &QComboBox::activated, this, &TfrmTarvik::cmbFitToClick);
    connect(cmbFitTo, &QComboBox::currentIndexChanged, this, &TfrmTarvik::cmbFitToChange);
    connect(btnBackToOriginalSize, &QToolButton::clicked, this, &TfrmTarvik::btnBackToOriginalSizeClick);
    connect(chkProportions, &QCheckBox::clicked, this, &TfrmTarvik::chkProportionsClick);
    connect(SpinImgWidth, &TVelWinSpinEdit::changed, this, &TfrmTarvik::SpinImgWidthChange);
    // Width and height share one handler, as X and Y share SpinXChange below.
    connect(SpinImgHeight, &TVelWinSpinEdit::changed, this, &TfrmTarvik::SpinImgWidthChange);

    connect(pagCover, &QTabWidget::currentChanged, this, &TfrmTarvik::pagCoverChange);
    // tabBarClicked fires before the tab switches, and it passes -1 for a click on the bar outside
    // any tab.
    connect(pagEdit->tabBar(), &QTabBar::tabBarClicked, this, &TfrmTarvik::pagEditChanging);
    // txtMenuPopup runs before each showing of the context menu.
    connect(txtMenu, &QMenu::aboutToShow, this, &TfrmTarvik::txtMenuPopup);

    // the handle
    connect(SH, &TVelStretchHandle::OnMouseDown, this, &TfrmTarvik::shMouseDown);
    // The lambdas drop signal arguments the handlers do not take, such as the key's modifiers.
    connect(SH, &TVelStretchHandle::OnMouseUp, this, [this] { shMouseUp(); });
    connect(SH, &TVelStretchHandle::OnKeyDown, this, [this](int key, Qt::KeyboardModifiers) { shKeyDown(key); });

    // the property panel
    connect(txtText, &QPlainTextEdit::textChanged, this, &TfrmTarvik::txtTextChange);
    // The window filters its own fields. eventFilter handles Enter and the shortcut keys for both
    // of them.
    txtText->installEventFilter(this);
    txtImageName->installEventFilter(this);
    // Each field of the Text tab changes its one property of the selection.
    using F = TPanelField;
    connect(cmbFontName, &TVelFontCombo::fontChanged, this, [this] { RepaintElement(F::FontName); });
    connect(cmbFontSize, &QComboBox::activated, this, [this] { RepaintElement(F::FontSize); });
    // editingFinished fires on Return and on every focus loss. The isModified check skips the
    // repaint when nothing was typed, and the reset keeps a later focus loss from repeating it.
    // Picking from the list goes through activated instead.
    connect(cmbFontSize->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (cmbFontSize->lineEdit()->isModified()) {
            cmbFontSize->lineEdit()->setModified(false);
            RepaintElement(F::FontSize);
        }
    });
    // Every button in this table repaints its one field on clicked, which only user action emits
    // and setChecked does not.
    const std::pair<QAbstractButton *, F> buttons[] = {
        {btnBold, F::Bold}, {btnItalic, F::Italic}, {btnUnderline, F::Underline}, {btnStrikeout, F::Strikeout},
        {rb0, F::Angle0}, {rb90, F::Angle90}, {rb180, F::Angle180}, {rb270, F::Angle270},
        {chkTransparent, F::Transparent},
    };
    for (const auto &[button, field] : buttons)
        connect(button, &QAbstractButton::clicked, this, [this, field = field] { RepaintElement(field); });
    for (QToolButton *b : {btnLinesLeft, btnLinesCenter, btnLinesRight})
        connect(b, &QToolButton::clicked, this, [this] { RepaintElement(F::LineAlignment); });
    connect(SpinLineSpacing, &TVelWinSpinEdit::changed, this, [this] { RepaintElement(F::LineSpacing); });
    connect(SpinBoxWidth, &TVelWinSpinEdit::changed, this, [this] { RepaintElement(F::BoxSize); });
    connect(SpinBoxHeight, &TVelWinSpinEdit::changed, this, [this] { RepaintElement(F::BoxSize); });
    connect(chkShrinkToFit, &QCheckBox::clicked, this, [this] { RepaintElement(F::ShrinkToFit); });
    connect(cmbCurve, &QComboBox::activated, this, [this] { RepaintElement(F::Curve); });
    connect(SpinCurveRadius, &TVelWinSpinEdit::changed, this, [this] { RepaintElement(F::CurveRadius); });
    connect(shColor, &TVelPickColor::changed, this, [this] { RepaintElement(F::FontColor); });
    connect(shBackColor, &TVelPickColor::changed, this, [this] { RepaintElement(F::BackColor); });
    connect(SpinX, &TVelWinSpinEdit::changed, this, &TfrmTarvik::SpinXChange);
    connect(SpinY, &TVelWinSpinEdit::changed, this, &TfrmTarvik::SpinXChange);
    connect(DragDrop, &TVelDragDrop::filesDropped, this, &TfrmTarvik::DragDropFilesDropped);
    // Drops are accepted only after their handler is connected.
    DragDrop->setActive(true);

    // i both indexes this array and is passed to ApplyColor. The values from ciFront to ciLines
    // must therefore run from 0 upward in this array's order.
    const TVelPickColor *colors[] = {shColorFront, shColorInside, shColorBack, shColorLeft, shColorRight,
                                     shColorLabel, shColorLines};
    for (int i = ciFront; i <= ciLines; ++i)
        connect(colors[i], &TVelPickColor::changed, this, [this, i] { ApplyColor(i); });

    // All four panels share the pnlFrontCover* handlers. The panel is captured by value so each
    // handler knows which surface sent the event.
    for (TSurfacePanel *panel : {pnlFrontCover, pnlInsideCover, pnlBackCover, pnlRoundLabel}) {
        connect(panel, &TSurfacePanel::clicked, this, &TfrmTarvik::pnlFrontCoverClick);
        connect(panel, &TSurfacePanel::mouseDown, this,
                [this, panel](QMouseEvent *e) { pnlFrontCoverMouseDown(panel, e); });
        connect(panel, &TSurfacePanel::mouseMove, this,
                [this, panel](QMouseEvent *e) { pnlFrontCoverMouseMove(panel, e); });
        connect(panel, &TSurfacePanel::mouseUp, this, [this, panel](QMouseEvent *e) { pnlFrontCoverMouseUp(panel, e); });
        // pos is relative to the panel, so it is mapped to global coordinates for popup.
        connect(panel, &QWidget::customContextMenuRequested, this,
                [this, panel](const QPoint &pos) { txtMenu->popup(panel->mapToGlobal(pos)); });
    }

    // Each time the application returns to the active state, ApplicationEvents1Activate runs.
    // Every other state is ignored.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            ApplicationEvents1Activate();
    });
}
