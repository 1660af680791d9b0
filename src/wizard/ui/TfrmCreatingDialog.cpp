/*
 * Shows a stay-on-top wait window while a cover is built. When shown, it centres itself on the
 * primary screen and starts a 500 ms timer. On each tick the label's text switches between navy
 * and the window's own background colour, so it blinks. Hiding the window stops the timer.
 */
#include "TfrmCreatingDialog.h"
#include "ui_TfrmCreatingDialog.h"

#include "PlainText.h"
#include "uResource.h"

#include <QApplication>
#include <QScreen>

TfrmCreatingDialog::TfrmCreatingDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(new Ui::TfrmCreatingDialog)
{
    ui->setupUi(this);
    PlainText::MakeLabelsPlain(this);
    setCursor(Qt::WaitCursor);
    // Each timeout flips FHighlighted once, so the text is visible for 500 ms and then invisible
    // for 500 ms.
    FBlink.setInterval(500);
    connect(&FBlink, &QTimer::timeout, this, &TfrmCreatingDialog::Blink);
}

TfrmCreatingDialog::~TfrmCreatingDialog()
{
    delete ui;
}

void TfrmCreatingDialog::LocalizeForm()
{
    setWindowTitle(QApplication::applicationDisplayName());
    ui->lblCreating->setText(Str(5580));
}

void TfrmCreatingDialog::showEvent(QShowEvent *event)
{
    LocalizeForm();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Every showing starts visible, so the label is readable from the first paint rather than
    // after the first tick.
    FHighlighted = true;
    PaintLabel();
    FBlink.start();
    QDialog::showEvent(event);
}

void TfrmCreatingDialog::hideEvent(QHideEvent *event)
{
    FBlink.stop();
    QDialog::hideEvent(event);
}

void TfrmCreatingDialog::Blink()
{
    FHighlighted = !FHighlighted;
    PaintLabel();
}

void TfrmCreatingDialog::PaintLabel()
{
    QPalette p = ui->lblCreating->palette();
    // The text is painted in the window's colour instead of hiding the label, so the label keeps
    // its place and nothing around it moves.
    p.setColor(QPalette::WindowText, FHighlighted ? QColor(0, 0, 128) : palette().color(QPalette::Window));
    ui->lblCreating->setPalette(p);
}
