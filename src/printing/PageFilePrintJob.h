#pragma once
// A printer whose sheets become picture files, one file a sheet: SVG
// drawings at true size (width and height in millimetres, texts kept as
// text, pictures embedded at the job's resolution) or PNG pictures at a
// chosen resolution, which the file records. In a drawing each element is
// clipped to its surface as on paper: Qt's SVG writer leaves clipping out,
// so the steps drawn under one clip are written as a group of their own
// with an SVG clip path, and a picture keeps only the part its surface
// shows. Like the PDF printer it has no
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
#include <optional>

class QBuffer;
class QImage;
class QPaintDevice;
class QSvgGenerator;

enum class TPageFileFormat { Svg, Png };

// PNG resolutions the export takes, pixels per inch.
constexpr int MinPngDpi = 72;
constexpr int MaxPngDpi = 1200;
constexpr int DefaultPngDpi = 300;

// One part of a sheet's drawing: what QSvgGenerator wrote for a run of
// drawing steps, and the rectangle (drawing units) they are clipped to.
struct TSvgLayer {
    std::optional<QRect> Clip;
    QByteArray Svg;
};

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
    void startSvgLayer(const std::optional<QRect> &clip);
    void finishSvgLayer(bool last);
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
    // The drawing of the current sheet so far, one layer a run of steps
    // under the same clip; FSvg writes the last one.
    QList<TSvgLayer> FSvgLayers;
    std::optional<QRect> FSvgClip;
    bool FSvgDrawn = false;
};

// The layers of a sheet as one drawing: the first layer's size, title and
// description; then each layer's content in order, a clipped one inside a
// group with its clip path. Names the layers define (gradients, patterns)
// are told apart, and the drawing declares SVG 1.1, which has clip paths.
// Empty on failure, with *error saying why.
QByteArray ComposeSvgLayers(const QList<TSvgLayer> &layers, QString *error);

// What QSvgGenerator wrote for a sheet, made right for other programs: the
// sheet's exact size in millimetres and in drawing units (`viewBox`; Qt
// writes both rounded), the title escaped as XML, pictures drawn smoothly,
// and the pictures whose `jpeg` entry (in drawing order) is true embedded as
// JPEG instead of PNG. `title` plain text.
QByteArray FinishSvgPage(const QByteArray &svg, const QString &title, QSizeF sizeMm, QSizeF viewBox,
                         const QList<bool> &jpeg);
