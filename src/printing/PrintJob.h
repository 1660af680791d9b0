#pragma once
// A printer as cover and label printing see it: a sheet with an unprintable
// strip along each edge, an orientation, a copy count, and print jobs made of
// pages. Pages are drawn in device pixels with the origin at the top-left
// corner of the printable area, y growing downward.
//
// Drawing goes through Draw() one step at a time. A job that paints straight
// onto its device runs the step at once; a job for a real printer keeps the
// steps of a job and paints them when the job ends, so that an aborted job
// never reaches the spooler. Before every step the job calls BetweenSteps,
// where the caller lets the abort button be clicked; once the job is aborted
// no step is drawn any more.
//
//     job.SetOrientation(QPageLayout::Landscape);
//     job.BeginJob(title);
//     job.Draw([](QPainter &p) { p.fillRect(...); });
//     job.NewPage();
//     ...
//     job.EndJob();

#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QImage;
class QPainter;
class QRect;

// The sheet held upright, in inches.
struct TPrinterMargins {
    float Left = 0;        // unprintable strip at the left edge
    float Top = 0;         // at the top edge
    float Right = 0;       // at the right edge
    float Bottom = 0;      // at the bottom edge
    float PaperHeight = 0; // physical sheet
    float PaperWidth = 0;
};

// The margins of a page layout turned upright: the layout's page size and
// printable area, measured as if its orientation were portrait.
TPrinterMargins PrinterMarginsOf(const QPageLayout &layout);

using TDrawStep = std::function<void(QPainter &)>;

class TPrintJob
{
public:
    virtual ~TPrintJob() = default;

    // GetPrinterMargins: switches the printer to portrait, then describes
    // the sheet held upright.
    virtual TPrinterMargins GetPrinterMargins() = 0;
    virtual void SetOrientation(QPageLayout::Orientation orientation) = 0;
    virtual QPageLayout::Orientation Orientation() const = 0;
    // Throws ETarvikError "Could not set printer copies" when the printer
    // cannot take a copy count.
    virtual void SetCopies(int copies) = 0;
    // The paper of the sheets. OffersPaper: whether the printer can take
    // `paper`; SetPaper asks for it for the jobs that follow, answering
    // whether the printer took it (a printer that cannot change its paper
    // keeps it and answers false).
    virtual QPageSize Paper() const = 0;
    virtual bool OffersPaper(const QPageSize &paper) const = 0;
    virtual bool SetPaper(const QPageSize &paper) = 0;

    // Pixels per inch of the page, across and down.
    virtual int ResolutionX() const = 0;
    virtual int ResolutionY() const = 0;

    // A failure throws ETarvikError.
    virtual void BeginJob(const QString &title) = 0;
    virtual void NewPage() = 0;
    virtual void EndJob() = 0;
    // Discards the job being spooled; nothing more is drawn until the next
    // run clears the state (ClearAborted).
    void AbortJob();

    // Runs one drawing step on the current page (see the top of this file),
    // clipped to the clip rectangle while one is set.
    void Draw(const TDrawStep &step);

    // The rectangle (device pixels of the page) that the drawing steps given
    // from now on are clipped to, or none. Printing sets it to an element's
    // surface while it draws the element, so nothing reaches beyond the
    // surface, as on screen (TSurfaceClip).
    void SetClip(const std::optional<QRect> &clip) { FClip = clip; }
    const std::optional<QRect> &Clip() const { return FClip; }

    // PrintAborted: set by AbortJob, cleared when a cover job or a label run
    // starts.
    bool PrintAborted() const { return FAborted; }
    void ClearAborted() { FAborted = false; }

    // Called before every drawing step; may call AbortJob.
    std::function<void()> BetweenSteps;

    // Paints `source` of the picture stretched over `rect`, inside a drawing
    // step. A job that writes a file may keep a picture read from a JPEG
    // file as JPEG there; the others simply draw it.
    virtual void PaintPicture(QPainter &painter, const QRect &rect, const QImage &picture, const QRect &source,
                              bool fromJpeg);

protected:
    virtual void DoDraw(const TDrawStep &step) = 0;
    virtual void DoAbort() = 0;

private:
    bool FAborted = false;
    std::optional<QRect> FClip;
};

// Puts `job` on `paper` for the scope's lifetime when it offers that paper,
// then back on the paper it had: a label sheet made for another paper prints
// on its own, and the printer stays as the user set it up.
class TPaperScope
{
public:
    TPaperScope(TPrintJob &job, const std::optional<QPageSize> &paper);
    ~TPaperScope();
    TPaperScope(const TPaperScope &) = delete;
    TPaperScope &operator=(const TPaperScope &) = delete;

private:
    TPrintJob &FJob;
    std::optional<QPageSize> FPrevious;
};

// Clips the drawing of `job` to `rect` for the scope's lifetime (inside any
// clip already set), then puts the earlier clip back.
class TSurfaceClip
{
public:
    TSurfaceClip(TPrintJob &job, const QRect &rect);
    ~TSurfaceClip();
    TSurfaceClip(const TSurfaceClip &) = delete;
    TSurfaceClip &operator=(const TSurfaceClip &) = delete;

private:
    TPrintJob &FJob;
    std::optional<QRect> FPrevious;
};
