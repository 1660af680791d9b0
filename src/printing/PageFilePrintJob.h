#pragma once
// A printer whose sheets become picture files, one file a sheet: SVG
// drawings at true size (width and height in millimetres, texts kept as
// text, pictures embedded at the job's resolution) or PNG pictures at a
// chosen resolution, which the file records. Like the PDF printer it has no
// unprintable strip and takes every job of a run into the same set of
// sheets; the files are written only by Commit() after the last job, all of
// them or none, so an aborted or failed run leaves what was there before.
//
// One sheet is written as the file named; more sheets as NAME-1.svg,
// NAME-2.svg and so on (PageFileNames).

#include "PrintJob.h"

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QSize>
#include <QStringList>

#include <memory>

class QBuffer;
class QImage;
class QPaintDevice;
class QSvgGenerator;

enum class TPageFileFormat { Svg, Png };

// PNG resolutions the export takes, pixels per inch.
constexpr int MinPngDpi = 72;
constexpr int MaxPngDpi = 1200;
constexpr int DefaultPngDpi = 300;

class TPageFilePrintJob : public TPrintJob
{
public:
    TPageFilePrintJob(const QString &fileName, TPageFileFormat format, const QPageSize &paper, int dpi);
    ~TPageFilePrintJob() override;

    TPrinterMargins GetPrinterMargins() override;
    void SetOrientation(QPageLayout::Orientation orientation) override;
    QPageLayout::Orientation Orientation() const override { return FOrientation; }
    void SetCopies(int) override {}
    int ResolutionX() const override { return FDpi; }
    int ResolutionY() const override { return FDpi; }
    QPageSize Paper() const override { return FPaper; }
    bool OffersPaper(const QPageSize &) const override { return true; }
    // The sheets of the jobs that follow; the sheets already drawn keep theirs.
    bool SetPaper(const QPageSize &paper) override;
    void BeginJob(const QString &title) override;
    void NewPage() override;
    void EndJob() override;
    void PaintPicture(QPainter &painter, const QRect &rect, const QImage &picture, const QRect &source,
                      bool fromJpeg) override;

    // Writes the files. Throws ETarvikError naming the file and the cause
    // when it cannot; nothing was printed when no job ever began.
    void Commit();
    int PageCount() const { return int(FPages.size()); }
    // The files Commit wrote.
    const QStringList &FilesWritten() const { return FWritten; }

    // The files of `pages` sheets for `fileName`: the name itself for one
    // sheet; otherwise the name with "-1", "-2", ... before its extension.
    static QStringList PageFileNames(const QString &fileName, int pages);

protected:
    void DoDraw(const TDrawStep &step) override;
    void DoAbort() override;

private:
    struct TSvgPicture {
        QSize Size;
        bool Jpeg = false;
    };

    void startPage();
    void finishPage();
    void endPainting();
    [[noreturn]] void fail(const QString &why) const;

    QString FFileName;
    TPageFileFormat FFormat;
    QPageSize FPaper;
    int FDpi;
    QString FTitle;
    QPageLayout::Orientation FOrientation = QPageLayout::Portrait;
    QPageLayout::Orientation FPageOrientation = QPageLayout::Portrait;
    bool FInJob = false;
    QList<QByteArray> FPages;
    QStringList FWritten;

    std::unique_ptr<QImage> FImage;
    std::unique_ptr<QBuffer> FBuffer;
    std::unique_ptr<QSvgGenerator> FSvg;
    std::unique_ptr<QPainter> FPainter;
    QList<TSvgPicture> FSvgPictures; // those drawn on the current sheet, in order
};

// What QSvgGenerator wrote for a sheet, made right for other programs: the
// sheet's exact size in millimetres and in drawing units (`viewBox`; Qt
// writes both rounded), the title escaped as XML, pictures drawn smoothly,
// and the pictures whose `jpeg` entry (in drawing order) is true embedded as
// JPEG instead of PNG. `title` plain text.
QByteArray FinishSvgPage(const QByteArray &svg, const QString &title, QSizeF sizeMm, QSizeF viewBox,
                         const QList<bool> &jpeg);
