/*
 * Fills a spin box with the given step count. OK reads the box, stores the number with
 * WriteUndoSteps, keeps it for Steps() and accepts. Cancel rejects and leaves FSteps at the given
 * number.
 */
#include "TfrmUndoSteps.h"
#include "ui_TfrmUndoSteps.h"

#include "History.h"
#include "uResource.h"

TfrmUndoSteps::TfrmUndoSteps(int steps, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , ui(new Ui::TfrmUndoSteps)
    , FSteps(steps)
{
    ui->setupUi(this);
    ApplyFormCharset(Str(10), this);
    setWindowTitle(Str(10605));
    ui->lblUndoSteps->setText(Str(10610));
    // the buttons of the label dialog, the same words
    ui->btnOk->setText(Str(7140));
    ui->btnCancel->setText(Str(7050));
    // The range is set before the value because setValue clamps to the range in force. For
    // example, a given 500 above MaxSteps shows as MaxSteps.
    ui->SpinUndoSteps->setRange(THistory::MinSteps, THistory::MaxSteps);
    ui->SpinUndoSteps->setValue(steps);

    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmUndoSteps::btnOkClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmUndoSteps::~TfrmUndoSteps()
{
    delete ui;
}

void TfrmUndoSteps::btnOkClick()
{
    // A number typed but not yet taken by the box counts.
    ui->SpinUndoSteps->interpretText();
    FSteps = ui->SpinUndoSteps->value();
    WriteUndoSteps(FSteps);
    accept();
}
