/*
 * A dialog for printing round labels. It holds the labels per sheet (1 to MaxLabelsPerPage), each
 * position's margins in the unit chosen, an optional preset label sheet, the border box and the
 * Print boxes. Each time it is shown it refills from the document's settings. Choosing a preset
 * refills the fields from that preset, while a margin or count typed by hand only switches the
 * combo to Custom. FSheet (the preset index, -1 for Custom) and FFilledX/FFilledY (the margins
 * last filled in) are shared by the fill, read and print steps. Print stores the settings, hides
 * the dialog, prints on the sheet's paper and closes.
 */
#include "TfrmPrintLabel.h"
#include "ui_TfrmPrintLabel.h"

#include "PlainText.h"
#include "PrintJob.h"
#include "PrintRun.h"
#include "TVKRegistry.h"
#include "uResource.h"

#include <QIcon>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Str(id) when the resource has text for it, otherwise the English text given here.
QString StrOr(int id, const QString &english)
{
    const QString text = Str(id);
    return text.isEmpty() ? english : text;
}

const QColor EnabledCaption(0, 0, 128);
const QColor DisabledCaption(128, 128, 128);

} // namespace

TfrmPrintLabel::TfrmPrintLabel(TPrintJob &printer, TCoverDocument &document, bool useInches,
                               const QList<TLabelSheetPreset> &presets, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , ui(new Ui::TfrmPrintLabel)
    , FPrinter(printer)
    , FDocument(document)
    , FUseInches(useInches)
    , FPresets(presets)
{
    ui->setupUi(this);
    PlainText::MakeLabelsPlain(this);
    setObjectName(QStringLiteral("TfrmPrintLabel"));
    FGroups = {ui->grpLabel1, ui->grpLabel2, ui->grpLabel3};
    FPrintBoxes = {ui->rbPrintLabel1, ui->rbPrintLabel2, ui->rbPrintLabel3};
    FXFields = {ui->SpinXMargin1, ui->SpinXMargin2, ui->SpinXMargin3};
    FYFields = {ui->SpinYMargin1, ui->SpinYMargin2, ui->SpinYMargin3};

    // The picture grows with the screen's resolution.
    const QScreen *screen = this->screen();
    // At 96 logical dots per inch or less the picture is 64 pixels wide; at 144 the scale is 1.5
    // and it is 96 pixels.
    const double scale = screen ? std::max(1.0, screen->logicalDotsPerInch() / 96.0) : 1.0;
    const int side = int(std::lround(64 * scale));
    ui->imgPrinting->setPixmap(QIcon(QStringLiteral(":/icons/print.svg")).pixmap(side, side));

    ui->SpinLabelPerPage->setDecimals(0);
    ui->SpinLabelPerPage->setIncrement(1);
    ui->SpinLabelPerPage->setMinValue(1);
    ui->SpinLabelPerPage->setMaxValue(MaxLabelsPerPage);
    // Settings hold margins in inches; the fields show them multiplied by this factor for the unit
    // chosen, and ReadFields divides by it again.
    const double f = UnitFactor();
    for (int i = 0; i < MaxLabelsPerPage; ++i) {
        for (TVelWinSpinEdit *spin : {FXFields[size_t(i)], FYFields[size_t(i)]}) {
            spin->setDecimals(2);
            spin->setIncrement(FUseInches ? 0.01 : 0.1);
            spin->setMinValue(0);
            // The largest margin is the largest sheet's long side, shown in the chosen unit.
            spin->setMaxValue(TVKRegistry::MaxSheetInches * f);
            // A margin typed by hand makes the sheet a custom one.
            connect(spin, &TVelWinSpinEdit::changed, this, [this] {
                // The blocker keeps cmbLabelSheetChange from refilling the fields from the cover's
                // settings over the typed value. FSheet is left as it was, so the chosen sheet's
                // paper and label size still apply.
                const QSignalBlocker block(ui->cmbLabelSheet);
                ui->cmbLabelSheet->setCurrentIndex(0);
                ShowSheetInfo();
            });
        }
        // Unchecking every box does not disable Print again; btnPrintClick then does nothing.
        connect(FPrintBoxes[size_t(i)], &QCheckBox::clicked, this, [this] { ui->btnPrint->setEnabled(true); });
    }

    // Entry 0 is Custom, and its text is set in LocalizeForm. Preset i is entry i + 1, which is
    // why the index is reduced by one elsewhere.
    ui->cmbLabelSheet->addItem(QString());
    for (const TLabelSheetPreset &p : FPresets) {
        QString text = p.Name;
        if (!p.Description.isEmpty())
            text += QStringLiteral(" \u2013 ") + p.Description;
        ui->cmbLabelSheet->addItem(text);
    }

    connect(ui->SpinLabelPerPage, &TVelWinSpinEdit::changed, this, [this] {
        SpinLabelPerPageChange();
        const QSignalBlocker block(ui->cmbLabelSheet);
        ui->cmbLabelSheet->setCurrentIndex(0);
        ShowSheetInfo();
    });
    connect(ui->cmbLabelSheet, &QComboBox::currentIndexChanged, this, &TfrmPrintLabel::cmbLabelSheetChange);
    // The sheet's own label size or the cover's: the margins follow.
    connect(ui->chkSheetLabelSize, &QCheckBox::toggled, this, [this] {
        // With a preset chosen, its margins are recomputed for the diameter now in force. With
        // Custom, only the sheet information is refreshed.
        const int index = ui->cmbLabelSheet->currentIndex();
        if (index > 0)
            FillPresetFields(FPresets[index - 1]);
        ShowSheetInfo();
    });
    connect(ui->btnPrint, &QPushButton::clicked, this, &TfrmPrintLabel::btnPrintClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnPreview, &QPushButton::clicked, this, [this] {
        if (!Preview)
            return;
        // A copy of the document with the fields applied, so that previewing leaves the document's
        // settings and the stored settings untouched.
        TCoverDocument shown = FDocument;
        ReadFields(shown.Settings);
        const TPaperScope paper(FPrinter, SheetPaper());
        Preview(shown, ShownOptions());
    });
    // Print stays disabled until a Print box is clicked.
    ui->btnPrint->setEnabled(false);
    ui->btnPrint->setDefault(true);
    FormActivate();
}

TfrmPrintLabel::~TfrmPrintLabel()
{
    delete ui;
}

void TfrmPrintLabel::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TfrmPrintLabel::FormActivate()
{
    LocalizeForm();
    const TCoverSettings &s = FDocument.Settings;
    {
        const QSignalBlocker block(ui->cmbLabelSheet);
        // Blocked so that cmbLabelSheetChange does not fill the fields a second time; FSheet is
        // reset by hand just below.
        ui->cmbLabelSheet->setCurrentIndex(0);
    }
    FSheet = -1;
    FillFields(s.LabelsPerPage, s.LabelXMargin, s.LabelYMargin);
    // Only a preset whose label size differs from the cover's shows this box again.
    ui->chkSheetLabelSize->setVisible(false);
    for (QCheckBox *box : FPrintBoxes)
        box->setChecked(false);
    ui->btnPreview->setEnabled(bool(Preview));
    ShowSheetInfo();
}

void TfrmPrintLabel::LocalizeForm()
{
    ApplyFormCharset(Str(10), this);
    setWindowTitle(Str(6550));
    ui->lblLabelPerPage->setText(Str(6560));
    const int groupIds[] = {6570, 6580, 6590};
    const QString unit = Str(FUseInches ? 6130 : 6120);
    const QList<QLabel *> units = {ui->lblUdm1, ui->lblUdm2, ui->lblUdm3, ui->lblUdm4, ui->lblUdm5, ui->lblUdm6};
    for (QLabel *l : units)
        l->setText(unit);
    const QList<QLabel *> across = {ui->lblXMargin1, ui->lblXMargin2, ui->lblXMargin3};
    const QList<QLabel *> down = {ui->lblYMargin1, ui->lblYMargin2, ui->lblYMargin3};
    for (int i = 0; i < MaxLabelsPerPage; ++i) {
        FGroups[size_t(i)]->setTitle(Str(groupIds[i]));
        FPrintBoxes[size_t(i)]->setText(Str(6600));
        across[i]->setText(Str(6060));
        down[i]->setText(Str(6070));
    }
    ui->chkPrintBorder->setText(StrOr(6610, QStringLiteral("Print the &border of the label")));
    ui->btnPrint->setText(Str(6100));
    ui->btnCancel->setText(Str(6110));
    ui->btnPreview->setText(StrOr(6185, QStringLiteral("Pre&view...")));
    ui->lblLabelSheet->setText(StrOr(6620, QStringLiteral("Label &sheet:")));
    // Makes the label's & mnemonic move the focus to the combo.
    ui->lblLabelSheet->setBuddy(ui->cmbLabelSheet);
    ui->cmbLabelSheet->setItemText(0, StrOr(6630, QStringLiteral("Custom")));
}

void TfrmPrintLabel::SetPositionEnabled(int position, bool enabled)
{
    QGroupBox *group = FGroups[size_t(position)];
    group->setEnabled(enabled);
    // Disabling a Print box keeps its check mark: a checked position still
    // prints.
    FPrintBoxes[size_t(position)]->setEnabled(enabled);
    // The caption colour is set in every colour group, because a disabled box draws from the
    // Disabled group and the window may be either active or inactive.
    QPalette palette = group->palette();
    const QColor caption = enabled ? EnabledCaption : DisabledCaption;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(g, QPalette::WindowText, caption);
    group->setPalette(palette);
}

void TfrmPrintLabel::SpinLabelPerPageChange()
{
    // For example, n = 2 enables positions 1 and 2 and greys position 3. Position 1 is always
    // enabled.
    const int n = int(std::lround(ui->SpinLabelPerPage->value()));
    SetPositionEnabled(0, true);
    SetPositionEnabled(1, n >= 2);
    SetPositionEnabled(2, n >= 3);
}

void TfrmPrintLabel::FillFields(int labelsPerPage, const std::array<float, 3> &x, const std::array<float, 3> &y)
{
    const double f = UnitFactor();
    ui->SpinLabelPerPage->setValueSilently(std::clamp(labelsPerPage, 1, MaxLabelsPerPage));
    // The exact inch values are kept so that ReadFields can tell a field left as filled from one
    // that was edited.
    FFilledX = x;
    FFilledY = y;
    for (int i = 0; i < MaxLabelsPerPage; ++i) {
        FXFields[size_t(i)]->setValueSilently(x[size_t(i)] * f);
        FYFields[size_t(i)]->setValueSilently(y[size_t(i)] * f);
    }
    SpinLabelPerPageChange();
}

void TfrmPrintLabel::cmbLabelSheetChange(int index)
{
    const TCoverSettings &s = FDocument.Settings;
    // The sheet chosen here stays the sheet printed on (its paper, its
    // label size) when its margins are corrected by hand afterwards.
    FSheet = index - 1;
    if (index <= 0) {
        ui->chkSheetLabelSize->setVisible(false);
        FillFields(s.LabelsPerPage, s.LabelXMargin, s.LabelYMargin);
    } else {
        // A sheet of labels of another size offers its own size, taken
        // unless the user says otherwise.
        const TLabelSheetPreset &p = FPresets[index - 1];
        // Blocked so that setChecked does not run the toggled handler, which would fill the fields
        // a second time. The box is checked before FillPresetFields so that TakesSheetSize sees
        // it. When the sizes match, the box is hidden and the cover's diameter is used instead.
        const QSignalBlocker block(ui->chkSheetLabelSize);
        ui->chkSheetLabelSize->setVisible(SizeDiffers(p));
        ui->chkSheetLabelSize->setChecked(true);
        ui->chkSheetLabelSize->setText(Str(10400).arg(Length(p.OuterDiameter), Length(p.InnerDiameter)));
        FillPresetFields(p);
    }
    ShowSheetInfo();
}

bool TfrmPrintLabel::SizeDiffers(const TLabelSheetPreset &p) const
{
    // Differences below what the fields show are no difference.
    const TCoverSettings &s = FDocument.Settings;
    // 0.005 cm is about 0.00197 in, so a difference of 0.001 in counts as none.
    constexpr double Shown = 0.005 / 2.54; // half of the last centimetre decimal, inches
    return std::abs(p.OuterDiameter - s.OuterDiameter) >= Shown || std::abs(p.InnerDiameter - s.InnerDiameter) >= Shown;
}

bool TfrmPrintLabel::TakesSheetSize() const
{
    // isHidden rather than isVisible, so the answer also holds before the dialog itself has been
    // shown.
    return FSheet >= 0 && !ui->chkSheetLabelSize->isHidden() && ui->chkSheetLabelSize->isChecked();
}

void TfrmPrintLabel::FillPresetFields(const TLabelSheetPreset &p)
{
    // The label printed lies on the middle of each of the sheet's labels:
    // the sheet's own size fits them exactly, the cover's is centred.
    const float diameter = TakesSheetSize() ? p.OuterDiameter : FDocument.Settings.OuterDiameter;
    // Margins that place a label of this diameter on the middle of each of the sheet's labels.
    FillFields(p.LabelsPerPage, p.XMarginFor(diameter), p.YMarginFor(diameter));
}

std::optional<QPageSize> TfrmPrintLabel::SheetPaper() const
{
    if (FSheet < 0)
        return std::nullopt;
    // This can still be empty when the preset names no paper.
    return FPresets[FSheet].PaperSize();
}

QString TfrmPrintLabel::Length(float inches) const
{
    const QString unit = Str(FUseInches ? 6130 : 6120);
    // The value in the chosen unit with two decimals, followed by the unit's name.
    return QStringLiteral("%1 %2").arg(QString::number(inches * UnitFactor(), 'f', 2), unit);
}

void TfrmPrintLabel::ShowSheetInfo()
{
    // With Custom the line is empty, and it is kept visible only when there are presets to choose
    // from.
    if (FSheet < 0) {
        ui->lblSheetInfo->clear();
        ui->lblSheetInfo->setVisible(!FPresets.isEmpty());
        return;
    }
    const TLabelSheetPreset &p = FPresets[FSheet];
    QString info = StrOr(6640, QStringLiteral("Labels of %1 with a hole of %2."))
                       .arg(Length(p.OuterDiameter), Length(p.InnerDiameter));
    if (SizeDiffers(p) && !TakesSheetSize())
        info += QLatin1Char(' ')
            + StrOr(6650, QStringLiteral("This cover's label of %1 is centred on them."))
                  .arg(Length(FDocument.Settings.OuterDiameter));
    // A sheet made for another paper prints on it, or says it cannot.
    if (const std::optional<QPageSize> paper = p.PaperSize()) {
        const QPageSize now = FPrinter.Paper();
        // A note is added only when the printer's paper is unknown or differs from the sheet's.
        // The note then says either that the sheet's paper is taken, or that it cannot be and
        // names the current paper.
        if (!now.isValid() || !now.isEquivalentTo(*paper)) {
            if (FPrinter.OffersPaper(*paper))
                info += QLatin1Char(' ') + Str(10401).arg(p.PaperName());
            else
                info += QLatin1Char(' ') + Str(10402).arg(p.PaperName(), PaperDisplayName(now));
        }
    }
    ui->lblSheetInfo->setText(info);
    ui->lblSheetInfo->setVisible(true);
}

void TfrmPrintLabel::ReadFields(TCoverSettings &s) const
{
    const double f = UnitFactor();
    s.LabelsPerPage = std::clamp(int(std::lround(ui->SpinLabelPerPage->value())), 1, MaxLabelsPerPage);
    // The diameters change only when the preset's own size was taken. Otherwise the cover's size
    // stays, centred by the margins.
    if (TakesSheetSize()) {
        const TLabelSheetPreset &p = FPresets[FSheet];
        s.OuterDiameter = p.OuterDiameter;
        s.InnerDiameter = p.InnerDiameter;
    }
    // A margin left as the dialog filled it in keeps every digit it had
    // (a preset's 4.75 cm, a stored 0.2 in), not its rounded text.
    const auto margin = [f](const TVelWinSpinEdit *spin, float filled) {
        const double v = spin->exactValue();
        // An untouched field returns its filled value itself, avoiding the rounding of a divide
        // back. An edited value is converted to inches and clamped to 0 through MaxSheetInches.
        return v == filled * f ? filled : float(std::clamp(v / f, 0.0, TVKRegistry::MaxSheetInches));
    };
    for (int i = 0; i < MaxLabelsPerPage; ++i) {
        s.LabelXMargin[size_t(i)] = margin(FXFields[size_t(i)], FFilledX[size_t(i)]);
        s.LabelYMargin[size_t(i)] = margin(FYFields[size_t(i)], FFilledY[size_t(i)]);
    }
}

TLabelPrintOptions TfrmPrintLabel::ShownOptions() const
{
    TLabelPrintOptions o;
    for (int i = 0; i < MaxLabelsPerPage; ++i)
        o.Positions[size_t(i)] = FPrintBoxes[size_t(i)]->isChecked();
    o.Border = ui->chkPrintBorder->isChecked();
    // The bleed of the print options, which this dialog is opened from.
    o.BleedMm = ReadPrintBleed();
    return o;
}

void TfrmPrintLabel::btnPrintClick()
{
    const TLabelPrintOptions options = ShownOptions();
    // With nothing checked the dialog stays open and nothing is stored.
    if (std::find(options.Positions.begin(), options.Positions.end(), true) == options.Positions.end())
        return;

    TCoverSettings &s = FDocument.Settings;
    // The copy taken before reading lets the diameters be written only when a preset's size
    // replaced them.
    const TCoverSettings before = s;
    ReadFields(s);
    // The seven settings are stored; a margin left as shown is stored as
    // it was read, to the last digit, not as its rounded text.
    using TVKRegistry::WriteLabelSetting;
    WriteLabelSetting(QStringLiteral("NumberPerPage"), s.LabelsPerPage);
    // The sheet's label size is stored as Set round label stores it.
    if (s.OuterDiameter != before.OuterDiameter || s.InnerDiameter != before.InnerDiameter) {
        WriteLabelSetting(QStringLiteral("RoundLabel"), s.OuterDiameter);
        WriteLabelSetting(QStringLiteral("InnerCircle"), s.InnerDiameter);
    }
    for (int i = 0; i < MaxLabelsPerPage; ++i) {
        // Keys XMargin0 to XMargin2 and YMargin0 to YMargin2, one pair for each position.
        WriteLabelSetting(QStringLiteral("XMargin%1").arg(i), s.LabelXMargin[size_t(i)]);
        WriteLabelSetting(QStringLiteral("YMargin%1").arg(i), s.LabelYMargin[size_t(i)]);
    }
    WritePrintedLabels(options.Positions);

    // The dialog is hidden while the job runs. The guard below accepts it on a normal return and
    // when an exception passes.
    hide();
    // The dialog closes afterwards whatever happened, also when an error
    // passes through to the program's error report.
    const auto close = qScopeGuard([this] { accept(); });
    // The sheet's paper is handed to TPaperScope over the printer while the labels are printed.
    // The outcome and any error go to RunPrint, with LogError.
    RunPrint(parentWidget(), FPrinter, [&] {
        const TPaperScope paper(FPrinter, SheetPaper());
        TLabelPrinter printer(FPrinter, FDocument);
        return printer.PrintLabels(options);
    }, LogError);
}
