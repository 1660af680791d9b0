#include "PrintPictureReads.h"

#include "PrintPictures.h"

#include <QtConcurrent/QtConcurrentMap>

size_t qHash(const TPrintPictureReads::TRequest &request, size_t seed)
{
    return qHashMulti(seed, request.Path, request.Need.width(), request.Need.height());
}

namespace {

// A picture is decoded for at least the size it covers and, a JPEG reduced
// by its decoder in steps of two, for less than twice that each way.
qint64 EstimatedBytes(QSize need)
{
    return qint64(need.width()) * need.height() * 4 * 4;
}

} // namespace

void TPrintPictureReads::Plan(const QList<TRequest> &requests)
{
    FPlan = requests;
    FNext = 0;
    FAhead.clear();
}

bool TPrintPictureReads::UsedAfter(const TRequest &request, qsizetype from) const
{
    for (qsizetype i = from; i < FPlan.size(); ++i)
        if (FPlan[i] == request)
            return true;
    return false;
}

void TPrintPictureReads::DecodeAhead(qsizetype from)
{
    // The pictures next in the plan, each once, while the budget lasts (the
    // first one whatever its size).
    QList<TRequest> batch;
    qint64 bytes = 0;
    for (qsizetype i = from; i < FPlan.size(); ++i) {
        const TRequest &r = FPlan[i];
        if (FAhead.contains(r) || batch.contains(r))
            continue;
        bytes += EstimatedBytes(r.Need);
        if (!batch.isEmpty() && bytes > AheadBudgetBytes)
            break;
        batch << r;
    }
    const QList<QImage> pictures = QtConcurrent::blockingMapped(
        batch, [](const TRequest &r) { return ReadPrintPicture(r.Path, r.Need); });
    for (qsizetype i = 0; i < batch.size(); ++i)
        FAhead.insert(batch[i], pictures[i]);
}

QImage TPrintPictureReads::Read(const QString &path, QSize need)
{
    const TRequest request{path, need};
    if (FRecording) {
        FRequests << request;
        return {};
    }
    if (FNext >= FPlan.size() || !(FPlan[FNext] == request))
        return ReadPrintPicture(path, need);
    const qsizetype at = FNext++;
    if (!FAhead.contains(request))
        DecodeAhead(at);
    const QImage picture = FAhead.value(request);
    if (!UsedAfter(request, FNext))
        FAhead.remove(request);
    return picture;
}

TPrinterMargins TRehearsalJob::GetPrinterMargins()
{
    return FReal.GetPrinterMargins();
}
