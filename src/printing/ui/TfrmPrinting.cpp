/*
 * Runs the print options dialog. The check boxes, case size and bleed are read from the stored
 * preferences and written back on each user change. The margins and copies come from the held
 * options that the caller passes by reference, and FormActivate refills them from those options on
 * each showing, in the current unit. Preview and Print both read the fields through ShownOptions,
 * which converts back to inches. Print first checks the margins against the printer, then stores
 * any changed margins, updates the held options and prints with the dialog hidden.
 */
#include "TfrmPrinting.h"
#include "ui_TfrmPrinting.h"

#include "CalibrationSheet.h"
#include "MessageBoxes.h"
#include "PlainText.h"
#include "PrintJob.h"
#include "PrintRun.h"
#include "TVKRegistry.h"
#include "uResource.h"

#include <QIcon>
#include <QScopeGuard>
#include <QScreen>

#include <cmath>

namespace {

// Falls back to the English text when Str gives an empty string for the id.
QString StrOr(int id, const QString &english)
{
    const QString text = Str(id);
    return text.isEmpty() ? english : text;
}

} // namespace

TfrmPrinting::TfrmPrinting(TPrintJob &printer, const TCoverDocument &document, TCoverPrintOptions &held,
                           bool useInches, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , ui(new Ui::TfrmPrinting)
    , FPrinter(printer)
    , FDocument(document)
    , FHeld(held)
    , FUseInches(useInches)
{
    ui->setupUi(this);
    PlainText::MakeLabelsPlain(this);
    setObjectName(QStringLiteral("TfrmPrinting"));

    using namespace TVKRegistry;
    // A preference counts as on only when it reads back as the text "1"; an empty or other value
    // leaves the box unchecked.
    ui->chkPortrait->setChecked(ReadPreference(prPrintPortrait) == QLatin1String("1"));
    ui->chkPrintSeparationLines->setChecked(ReadPreference(prPrintSeparationLines) == QLatin1String("1"));
    ui->chkPrintCuttingGuides->setChecked(ReadPreference(prPrintCuttingGuides) == QLatin1String("1"));
    // Connected to clicked, which Qt emits only for user action, so the setChecked calls above do
    // not write back what was just read.
    auto store = [](TPreference pref, bool on) { WritePreference(pref, on ? QStringLiteral("1") : QStringLiteral("0")); };
    connect(ui->chkPortrait, &QCheckBox::clicked, this, [store](bool on) { store(prPrintPortrait, on); });
    connect(ui->chkPrintSeparationLines, &QCheckBox::clicked, this,
            [store](bool on) { store(prPrintSeparationLines, on); });
    connect(ui->chkPrintCuttingGuides, &QCheckBox::clicked, this,
            [store](bool on) { store(prPrintCuttingGuides, on); });
    // The case size and the bleed are stored as they change, as the other
    // options are.
    ui->chkCaseSize->setChecked(ReadPrintCaseSize());
    connect(ui->chkCaseSize, &QCheckBox::clicked, this, [](bool on) { WritePrintCaseSize(on); });
    // The bleed is in millimetres whatever the unit, in half-millimetre steps from 0 to
    // MaxBleedMm; filling it silently keeps the stored value from being written straight back.
    ui->SpinBleed->setDecimals(1);
    ui->SpinBleed->setIncrement(0.5);
    ui->SpinBleed->setMinValue(0);
    ui->SpinBleed->setMaxValue(MaxBleedMm);
    ui->SpinBleed->setValueSilently(ReadPrintBleed());
    connect(ui->SpinBleed, &TVelWinSpinEdit::changed, this, [this] { WritePrintBleed(ui->SpinBleed->value()); });

    // The picture grows with the screen's resolution.
    const QScreen *screen = this->screen();
    // 96 dpi counts as scale 1 and nothing smaller is used; at 144 dpi the scale is 1.5 and the
    // icon 96 pixels square.
    const double scale = screen ? std::max(1.0, screen->logicalDotsPerInch() / 96.0) : 1.0;
    const int side = int(std::lround(64 * scale));
    ui->imgPrinting->setPixmap(QIcon(QStringLiteral(":/icons/print.svg")).pixmap(side, side));

    // Margins in the current unit, with two decimals (a tenth of a
    // millimetre in centimetres).
    for (TVelWinSpinEdit *spin : {ui->SpinXMargin, ui->SpinYMargin}) {
        spin->setDecimals(2);
        spin->setIncrement(FUseInches ? 0.01 : 0.1);
    }
    ui->SpinCopies->setDecimals(0);
    ui->SpinCopies->setIncrement(1);

    connect(ui->SpinCopies, &TVelWinSpinEdit::changed, this, &TfrmPrinting::SpinCopiesChange);
    connect(ui->btnPrint, &QPushButton::clicked, this, &TfrmPrinting::btnPrintClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnPreview, &QPushButton::clicked, this, &TfrmPrinting::btnPreviewClick);
    // The callbacks are public members the caller may set after construction, so they are tested
    // at click time rather than here.
    connect(ui->btnPrintSetup, &QPushButton::clicked, this, [this] {
        if (PrinterSetup)
            PrinterSetup();
    });
    connect(ui->btnPrintLabel, &QPushButton::clicked, this, [this] {
        if (PrintLabel)
            PrintLabel();
    });
    connect(ui->btnCalibration, &QPushButton::clicked, this, &TfrmPrinting::btnCalibrationClick);
    ui->btnPrint->setDefault(true);
    // showEvent repeats this, so callbacks set after construction still enable their buttons
    // before the dialog appears.
    FormActivate();
}

TfrmPrinting::~TfrmPrinting()
{
    delete ui;
}

void TfrmPrinting::showEvent(QShowEvent *event)
{
    // Each showing resets the choice to all covers and the margins and copies to the held values,
    // dropping edits left from an earlier cancelled showing.
    FormActivate();
    QDialog::showEvent(event);
}

void TfrmPrinting::FormActivate()
{
    LocalizeForm();
    ui->rbPrintAll->setChecked(true);
    // Held margins are inches; in centimetres 0.25 in becomes 0.635, shown as 0.64, while
    // exactValue keeps 0.635.
    const double f = UnitFactor();
    ui->SpinXMargin->setValueSilently(FHeld.XMargin * f);
    ui->SpinYMargin->setValueSilently(FHeld.YMargin * f);
    const QString unit = Str(FUseInches ? 6130 : 6120);
    ui->lblUdm1->setText(unit);
    ui->lblUdm2->setText(unit);
    ui->SpinCopies->setValueSilently(FHeld.Copies);
    ui->btnPrintLabel->setEnabled(bool(PrintLabel));
    ui->btnPreview->setEnabled(bool(Preview));
}

void TfrmPrinting::LocalizeForm()
{
    ApplyFormCharset(Str(10), this);
    setWindowTitle(Str(6000));
    const std::pair<QAbstractButton *, int> captions[] = {
        {ui->rbPrintAll, 6010}, {ui->rbPrintFrontInside, 6020}, {ui->rbPrintFront, 6030},
        {ui->rbPrintInside, 6040}, {ui->rbPrintBack, 6050}, {ui->rbPrintFrontBack, 6055},
        {ui->btnPrintSetup, 6090}, {ui->btnPrint, 6100}, {ui->btnCancel, 6110},
        {ui->chkPortrait, 6150}, {ui->chkPrintSeparationLines, 6160}, {ui->chkPrintCuttingGuides, 6170},
        {ui->btnPrintLabel, 6180},
    };
    for (const auto &[button, id] : captions)
        button->setText(Str(id));
    ui->lblHorizontalMargins->setText(Str(6060));
    ui->lblVerticalMargins->setText(Str(6070));
    ui->lblCopies->setText(Str(6080));
    ui->chkCaseSize->setText(StrOr(11000, QStringLiteral("Cut at the &jewel case's size")));
    ui->lblBleed->setText(StrOr(11010, QStringLiteral("&Bleed")));
    ui->lblBleedUnit->setText(StrOr(11020, QStringLiteral("mm")));
    // The preview is this program's own; a language module may not know it.
    ui->btnPreview->setText(StrOr(6185, QStringLiteral("Pre&view...")));
    ui->btnCalibration->setText(StrOr(6190, QStringLiteral("Print a &calibration sheet")));
}

double TfrmPrinting::UnitFactor() const
{
    return FUseInches ? 1.0 : 2.54;
}

// An empty field is left alone so the user can clear it while typing; a value under 1 becomes 1
// silently, so changed is not emitted and this handler is not re-entered.
void TfrmPrinting::SpinCopiesChange()
{
    if (!ui->SpinCopies->cleanText().isEmpty() && ui->SpinCopies->value() < 1)
        ui->SpinCopies->setValueSilently(1);
}

// Falls through to pkAll when no other button is checked, which covers rbPrintAll.
TPrintKind TfrmPrinting::CheckedKind() const
{
    if (ui->rbPrintFrontInside->isChecked())
        return pkFrontInside;
    if (ui->rbPrintFront->isChecked())
        return pkFront;
    if (ui->rbPrintInside->isChecked())
        return pkInside;
    if (ui->rbPrintBack->isChecked())
        return pkBack;
    if (ui->rbPrintFrontBack->isChecked())
        return pkFrontAndBack;
    return pkAll;
}

TCoverPrintOptions TfrmPrinting::ShownOptions() const
{
    const double f = UnitFactor();
    // A margin left as shown is the one held, to the last digit, not the
    // rounded text.
    const auto margin = [f](const TVelWinSpinEdit *spin, float held) {
        const double v = spin->exactValue();
        return v == held * f ? held : float(v / f);
    };
    TCoverPrintOptions o;
    o.XMargin = margin(ui->SpinXMargin, FHeld.XMargin);
    o.YMargin = margin(ui->SpinYMargin, FHeld.YMargin);
    o.Copies = int(std::lround(ui->SpinCopies->value()));
    o.Portrait = ui->chkPortrait->isChecked();
    o.SeparationLines = ui->chkPrintSeparationLines->isChecked();
    o.CuttingGuides = ui->chkPrintCuttingGuides->isChecked();
    o.CaseSize = ui->chkCaseSize->isChecked();
    o.BleedMm = BoundedBleedMm(ui->SpinBleed->value());
    return o;
}

void TfrmPrinting::btnPrintClick()
{
    const double f = UnitFactor();
    const TPrinterMargins m = FPrinter.GetPrinterMargins();
    // Both fields are checked before anything is said; a margin inside the
    // printer's unprintable strip becomes that strip plus 0.04 inch.
    bool ok = true;
    // In centimetres with a 0.17 in left strip, 0.3 cm is 0.118 in, under the strip, so the field
    // becomes 2.54 × 0.21 = 0.533 cm and the error is shown.
    if (ui->SpinXMargin->exactValue() / f < m.Left) {
        ui->SpinXMargin->setValueSilently(f * (m.Left + 0.04));
        ok = false;
    }
    if (ui->SpinYMargin->exactValue() / f < m.Top) {
        ui->SpinYMargin->setValueSilently(f * (m.Top + 0.04));
        ok = false;
    }
    // Nothing is stored or printed; the corrected values stay in the fields for the next press.
    if (!ok) {
        MessageBoxes::ShowError(this, Str(6140));
        return;
    }

    const TCoverPrintOptions shown = ShownOptions();
    // Only a margin the user changed is stored again.
    if (shown.XMargin != FHeld.XMargin)
        TVKRegistry::WriteLabelSetting(QStringLiteral("XPrinterMargin"), shown.XMargin);
    if (shown.YMargin != FHeld.YMargin)
        TVKRegistry::WriteLabelSetting(QStringLiteral("YPrinterMargin"), shown.YMargin);
    // FHeld is the caller's object, so it holds the margins and copies used here once exec
    // returns, also when printing fails.
    FHeld.XMargin = shown.XMargin;
    FHeld.YMargin = shown.YMargin;
    FHeld.Copies = shown.Copies;
    hide();
    // The dialog closes afterwards whatever happened, also when an error
    // passes through to the program's error report.
    const auto close = qScopeGuard([this] { accept(); });
    RunCoverPrint(parentWidget(), FPrinter, FDocument, shown, CheckedKind(), LogError);
}

void TfrmPrinting::btnPreviewClick()
{
    if (Preview)
        Preview(CheckedKind(), ShownOptions());
}

void TfrmPrinting::btnCalibrationClick()
{
    // The dialog stays open: the margins are corrected in it once the
    // sheet is measured.
    RunPrint(parentWidget(), FPrinter, [this] { return PrintCalibrationSheet(FPrinter); }, LogError);
}
