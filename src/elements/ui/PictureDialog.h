#pragma once
// The one dialog that chooses picture files: Insert image, a picture's
// change of file, Insert background picture and the wizard's three
// pictures. It offers PictureNameFilters (VelImgUtils.h), "All pictures"
// first, and is named "dlgOpenPicture".

#include <QStringList>

class QWidget;

// The files chosen (at most one unless multiple), or none on Cancel.
QStringList ChoosePictureFiles(QWidget *parent, const QString &title, const QString &startDir, bool multiple);
