/*
 * An application-modal window shown while a print job runs, with a print icon, a localized caption
 * and an Abort button that aborts the job it was built with and closes the window. The job is held
 * by reference, so it must outlive the dialog.
 */
#include "PrintingDialog.h"
#include "ui_PrintingDialog.h"

#include "PlainText.h"
#include "PrintJob.h"
#include "uResource.h"

#include <QGuiApplication>
#include <QIcon>

TfrmPrintingDialog::TfrmPrintingDialog(TPrintJob &job, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , ui(new Ui::TfrmPrintingDialog)
    , FJob(job)
{
    ui->setupUi(this);
    PlainText::MakeLabelsPlain(this);
    setObjectName(QStringLiteral("TfrmPrintingDialog"));
    // Closing the window, by Abort or in any other way, also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    ui->imgPrinting->setPixmap(QIcon(QStringLiteral(":/icons/print.svg")).pixmap(48, 48));
    connect(ui->btnAbort, &QPushButton::clicked, this, &TfrmPrintingDialog::btnAbortClick);
    LocalizeForm();
}

TfrmPrintingDialog::~TfrmPrintingDialog()
{
    delete ui;
}

void TfrmPrintingDialog::showEvent(QShowEvent *event)
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    LocalizeForm();
    QDialog::showEvent(event);
}

void TfrmPrintingDialog::LocalizeForm()
{
    ApplyFormCharset(Str(10), this);
    ui->lblPrinting->setText(Str(6500));
    ui->btnAbort->setText(Str(6510));
}

void TfrmPrintingDialog::btnAbortClick()
{
    // The job is told first, then the window closes and is deleted.
    FJob.AbortJob();
    close();
}
