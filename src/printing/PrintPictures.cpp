/*
 * Sizes and reads pictures for printing through the shared ReadPicture loader, tells a JPEG by its
 * file extension, and chooses the part of a picture stretched over its rectangle, including one
 * cover's half of a picture spanning two.
 */
#include "PrintPictures.h"

#include "CDDataTypes.h"
#include "PictureCrop.h"
#include "VelImgUtils.h"

#include <QFileInfo>

QSize PrintPictureSize(QSize picture, QSize need)
{
    return CoveringPictureSize(picture, need);
}

QImage ReadPrintPicture(const QString &path, QSize need, QString *error)
{
    return ReadPicture(path, [need](QSize full) { return PrintPictureSize(full, need); }, error);
}

bool IsJpegPicture(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"jpg" || suffix == u"jpeg" || suffix == u"jpe" || suffix == u"jfif";
}

QRect PrintSourceRect(QSize picture, QSize target, const TImageElementRecord &image, bool keepProportions)
{
    if (keepProportions && image.FitStyle != fsNone)
        return CenterCropRect(picture, QSizeF(target));
    return QRect(QPoint(0, 0), picture);
}

QRect HalfSourceRect(const QRect &whole, int half)
{
    // An odd width leaves its last column on neither half: width 201 gives w 100, front columns
    // 100 to 199, inside 0 to 99.
    const int w = whole.width() / 2;
    if (half == 1)
        return QRect(whole.left() + w, whole.top(), w, whole.height());
    return QRect(whole.left(), whole.top(), w, whole.height());
}
