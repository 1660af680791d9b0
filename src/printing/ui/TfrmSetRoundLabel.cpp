/*
 * Edits a round label's outer and inner diameters, which arrive in inches and are shown in the
 * current unit within fixed bounds. OK converts them back, clamps them, writes both to the label
 * settings and keeps them in FOuter and FInner. Reset only puts the standard label's sizes in the
 * fields, and nothing is stored until OK.
 */
#include "TfrmSetRoundLabel.h"
#include "ui_TfrmSetRoundLabel.h"

#include "PlainText.h"
#include "TVKRegistry.h"
#include "uPrintRoundLabel.h"
#include "uResource.h"

#include <algorithm>

namespace {

QString StrOr(int id, const QString &english)
{
    const QString text = Str(id);
    return text.isEmpty() ? english : text;
}

// The standard CD label.
constexpr double StandardOuterCm = 11.5;
constexpr double StandardInnerCm = 4.5;

} // namespace

TfrmSetRoundLabel::TfrmSetRoundLabel(float outerDiameter, float innerDiameter, bool useInches, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , ui(new Ui::TfrmSetRoundLabel)
    , FOuter(outerDiameter)
    , FInner(innerDiameter)
    , FUseInches(useInches)
{
    ui->setupUi(this);
    PlainText::MakeLabelsPlain(this);
    setObjectName(QStringLiteral("TfrmSetRoundLabel"));
    LocalizeForm();

    const double f = UnitFactor();
    const QString unit = Str(FUseInches ? 6130 : 6120);
    ui->lblUdm1->setText(unit);
    ui->lblUdm2->setText(unit);
    for (TVelWinSpinEdit *spin : {ui->SpinOuter, ui->SpinInner}) {
        spin->setDecimals(2);
        spin->setIncrement(FUseInches ? 0.01 : 0.1);
        // Bounds are kept in centimetres: L cm is L / 2.54 inches, times the factor, so in
        // centimetres the limit is L itself.
        spin->setMaxValue(MaxLabelDiameterCm / 2.54 * f);
    }
    // A label smaller than a centimetre cannot be printed; a label without
    // a hole can.
    ui->SpinOuter->setMinValue(MinLabelDiameterCm / 2.54 * f);
    ui->SpinInner->setMinValue(0);
    // Filled silently so that exactValue returns the diameters unrounded when OK is pressed
    // without edits.
    ui->SpinOuter->setValueSilently(FOuter * f);
    ui->SpinInner->setValueSilently(FInner * f);

    connect(ui->btnReset, &QPushButton::clicked, this, &TfrmSetRoundLabel::btnResetClick);
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmSetRoundLabel::btnOkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSetRoundLabel::~TfrmSetRoundLabel()
{
    delete ui;
}

void TfrmSetRoundLabel::LocalizeForm()
{
    ApplyFormCharset(Str(10), this);
    setWindowTitle(Str(7100));
    ui->lblOuterCircle->setText(StrOr(7110, QStringLiteral("Outer circle diameter")));
    ui->lblInnerCircle->setText(StrOr(7120, QStringLiteral("Inner circle diameter")));
    ui->btnReset->setText(StrOr(7130, QStringLiteral("&Reset")));
    ui->btnOk->setText(Str(7140));
    ui->btnCancel->setText(Str(7050));
}

void TfrmSetRoundLabel::btnResetClick()
{
    const double f = UnitFactor();
    // In inches 11.5 / 2.54 gives 4.528, shown as 4.53; in centimetres the fields show 11.5 and
    // 4.5.
    ui->SpinOuter->setValueSilently(StandardOuterCm / 2.54 * f);
    ui->SpinInner->setValueSilently(StandardInnerCm / 2.54 * f);
}

void TfrmSetRoundLabel::btnOkClick()
{
    // Taken as typed, within the lengths a label can have; the hole is not
    // checked against the label.
    const double f = UnitFactor();
    // The inches in one centimetre, used to turn the centimetre bounds into inches.
    const double cm = 1 / 2.54;
    // A diameter left as shown keeps every digit it had.
    const auto diameter = [f](const TVelWinSpinEdit *spin, float held, double least, double most) {
        const double v = spin->exactValue();
        // A changed value is turned back to inches and clamped to the same bounds the fields have.
        return v == held * f ? held : float(std::clamp(v / f, least, most));
    };
    FOuter = diameter(ui->SpinOuter, FOuter, MinLabelDiameterCm * cm, MaxLabelDiameterCm * cm);
    FInner = diameter(ui->SpinInner, FInner, 0.0, MaxLabelDiameterCm * cm);
    // Both diameters are written whether or not they changed.
    TVKRegistry::WriteLabelSetting(QStringLiteral("RoundLabel"), FOuter);
    TVKRegistry::WriteLabelSetting(QStringLiteral("InnerCircle"), FInner);
    accept();
}
