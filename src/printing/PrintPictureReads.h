#pragma once
// The pictures a print job reads, in the order it reads them. A rehearsal
// of the job on a job that draws nothing (TRehearsalJob) lists them; the job
// itself then finds each picture decoded ahead of it, several at a time on
// the machine's cores, and decoded once however often it prints (the
// positions of a label sheet share one picture, which a PDF then stores
// once). What is decoded ahead stays within a memory budget and is let go
// after its last use.

#include "PrintJob.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class TPrintPictureReads
{
public:
    struct TRequest {
        QString Path;
        QSize Need; // device pixels of the rectangle the picture covers
        bool operator==(const TRequest &o) const { return Path == o.Path && Need == o.Need; }
    };

    // The rehearsal: every Read is noted and gives a null picture.
    void StartRecording() { FRecording = true; }
    bool Recording() const { return FRecording; }
    const QList<TRequest> &Requests() const { return FRequests; }

    // The job's own run reads in the rehearsed order; a read off that order
    // is simply decoded on the spot.
    void Plan(const QList<TRequest> &requests);

    // The picture at `path` for a rectangle of `need` device pixels (see
    // ReadPrintPicture); null when it cannot be read.
    QImage Read(const QString &path, QSize need);

    // The most the pictures decoded ahead may take, estimated from the
    // sizes they are decoded for.
    static constexpr qint64 AheadBudgetBytes = qint64(256) << 20;

private:
    void DecodeAhead(qsizetype from);
    bool UsedAfter(const TRequest &request, qsizetype from) const;

    bool FRecording = false;
    QList<TRequest> FRequests; // noted in the rehearsal
    QList<TRequest> FPlan;
    qsizetype FNext = 0;
    QHash<TRequest, QImage> FAhead;
};

size_t qHash(const TPrintPictureReads::TRequest &request, size_t seed = 0);

// A job that draws nothing and begins no job, with the sheet, margins and
// resolution of the job it rehearses for: pictures are asked for at
// exactly the sizes the real run asks for them.
class TRehearsalJob : public TPrintJob
{
public:
    explicit TRehearsalJob(TPrintJob &real) : FReal(real), FOrientation(real.Orientation()) {}

    TPrinterMargins GetPrinterMargins() override;
    void SetOrientation(QPageLayout::Orientation orientation) override { FOrientation = orientation; }
    QPageLayout::Orientation Orientation() const override { return FOrientation; }
    void SetCopies(int) override {}
    int ResolutionX() const override { return FReal.ResolutionX(); }
    int ResolutionY() const override { return FReal.ResolutionY(); }
    QPageSize Paper() const override { return FReal.Paper(); }
    bool OffersPaper(const QPageSize &paper) const override { return FReal.OffersPaper(paper); }
    bool SetPaper(const QPageSize &) override { return false; }
    void BeginJob(const QString &) override {}
    void NewPage() override {}
    void EndJob() override {}

protected:
    void DoDraw(const TDrawStep &) override {}
    void DoAbort() override {}

private:
    TPrintJob &FReal;
    QPageLayout::Orientation FOrientation;
};
