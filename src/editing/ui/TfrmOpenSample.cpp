/*
 * Builds a list with one item per given sample, showing its preview icon and title and giving its
 * path as the tooltip. The rows are added in the same order as FSamples, so a row number is also
 * an index into FSamples, and SelectedPath relies on that. The Open button, or activating an item,
 * accepts the dialog only when the current row maps to a non-empty path. With no samples, no row
 * is current and Open stays disabled.
 */
#include "TfrmOpenSample.h"
#include "ui_TfrmOpenSample.h"

#include "PictureLimits.h"
#include "uResource.h"

#include <QImageReader>
#include <QListWidgetItem>
#include <QPushButton>

namespace {

// A preview picture, read as untrusted (a bounded decode) and shown at the
// list's icon size; a null icon when it cannot be read.
QIcon PreviewIcon(const QString &path, QSize size)
{
    // An empty preview path gives a null icon without opening a reader.
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // Only the header's size is read before any pixels are decoded. A size that is unknown, or
    // that PictureSizeAllowed refuses, gives a null icon.
    const QSize full = reader.size();
    if (!full.isValid() || !PictureSizeAllowed(full))
        return {};
    // Only larger pictures are scaled down, keeping their proportions. For example, 400 x 200 in a
    // 64 x 64 icon decodes at 64 x 32, while smaller pictures keep their own size.
    if (full.width() > size.width() || full.height() > size.height())
        reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

TfrmOpenSample::TfrmOpenSample(const QList<SampleCovers::TSample> &samples, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui::TfrmOpenSample)
    , FSamples(samples)
{
    ui->setupUi(this);
    ApplyFormCharset(Str(10), this);
    setWindowTitle(Str(12155));
    ui->lblSamples->setText(Str(12165));
    ui->lblHint->setText(Str(12160));
    ui->btnOpen->setText(Str(12166));
    ui->btnCancel->setText(Str(7050));
    // titles and file names are shown as they are, never as markup
    ui->lblHint->setTextFormat(Qt::PlainText);

    for (const SampleCovers::TSample &s : FSamples) {
        auto *item = new QListWidgetItem(PreviewIcon(s.Preview, ui->lstSamples->iconSize()), s.Title);
        item->setToolTip(s.Path);
        ui->lstSamples->addItem(item);
    }
    if (ui->lstSamples->count() > 0)
        ui->lstSamples->setCurrentRow(0);
    ui->btnOpen->setEnabled(ui->lstSamples->count() > 0);

    connect(ui->btnOpen, &QPushButton::clicked, this, &TfrmOpenSample::btnOpenClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->lstSamples, &QListWidget::itemActivated, this, &TfrmOpenSample::btnOpenClick);
}

TfrmOpenSample::~TfrmOpenSample()
{
    delete ui;
}

QString TfrmOpenSample::SelectedPath() const
{
    const int row = ui->lstSamples->currentRow();
    // A current row of -1 (none) or one past FSamples gives an empty path.
    return row >= 0 && row < FSamples.size() ? FSamples[row].Path : QString();
}

void TfrmOpenSample::btnOpenClick()
{
    // A sample whose path is empty leaves the dialog open.
    if (!SelectedPath().isEmpty())
        accept();
}
