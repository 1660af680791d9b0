/*
 * Runs a modal open-file dialog with the picture name filters and returns the chosen paths.
 */
#include "PictureDialog.h"

#include "VelImgUtils.h"

#include <QFileDialog>

QStringList ChoosePictureFiles(QWidget *parent, const QString &title, const QString &startDir, bool multiple)
{
    QFileDialog dialog(parent, title, startDir);
    dialog.setObjectName(QStringLiteral("dlgOpenPicture"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(PictureNameFilters());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    // In single mode only the first selected file is returned; an empty selection stays empty.
    return multiple ? files : files.mid(0, 1);
}
