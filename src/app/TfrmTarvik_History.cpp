// Undo and redo: snapshots of the elements and the rebuild from one.

#include "TfrmTarvik.h"

#include "DocumentSlots.h"
#include "TSurfacePanel.h"
#include "VelCDImageElement.h"
#include "TVelStretchHandle.h"
#include "VelRotateLabel.h"

#include "TfrmUndoSteps.h"

#include <QAction>
#include <QFileInfo>
#include <QTabWidget>

// The snapshot is taken from a fresh record, so DocumentRecord itself is left as it is.
TElementSnapshot TfrmTarvik::CurrentSnapshot() const
{
    TDocumentRecord record;
    FillDocumentRecord(record);
    return TElementSnapshot::Of(record);
}

// FInStep keeps whether a step was already open; only the outermost step takes a snapshot and sets
// the flag.
TfrmTarvik::THistoryStep::THistoryStep(TfrmTarvik &window)
    : FInStep(window.FInHistoryStep)
{
    if (window.FInHistoryStep)
        return; // the outer step has its snapshot
    window.RecordHistory();
    window.FInHistoryStep = true;
}

void TfrmTarvik::RecordHistory()
{
    if (FInHistoryStep)
        return;
    History.RecordHistory(CurrentSnapshot());
    // Counts every snapshot taken.
    ++HistorySnapshots;
    UpdateCommandStates();
}

// The pictures are built first, with a finder that keeps a stored path only while the file exists;
// the texts then follow in the plan's order with RestoringHistory set, so InsertTextElement keeps
// each record's own surface.
void TfrmTarvik::rebuildFromRecord(bool showEachTextSurface)
{
    const TElementSnapshot snapshot = TElementSnapshot::Of(DocumentRecord);
    const THistoryRebuild plan = RebuildOrder(snapshot);
    // A picture that can no longer be read is left out, without questions.
    BuildImages([](const QString &stored) { return QFileInfo::exists(stored) ? stored : QString(); });

    const QScopedValueRollback<bool> restoring(RestoringHistory, true);
    for (const TTextRestore &t : plan.Texts) {
        if (showEachTextSurface)
            ShowSurface(t.Surface);
        InsertTextElement(snapshot.Texts[t.RecordSlot]);
        // InsertTextElement leaves each new text selected; this clears the selection again before
        // the next one.
        pnlFrontCoverClick();
    }
}

void TfrmTarvik::mnuUndoClick()
{
    if (!History.CanUndo())
        return;
    // The current state is handed over so that it can be redone; no snapshot means there is
    // nothing to go back to.
    const std::optional<TElementSnapshot> s = History.Undo(CurrentSnapshot());
    if (!s) {
        // Nothing changed since the last step: no step is left.
        UpdateCommandStates();
        return;
    }
    ClearDocumentRecord(DocumentRecord);
    ClearElements();
    s->CopyTo(DocumentRecord);
    {
        const QScopedValueRollback<bool> suppressed(SuppressHistory, true);
        // With history suppressed, the rebuild's own inserts record no steps.
        rebuildFromRecord(true);
    }
    // The history is told what was actually rebuilt, for comparison with later changes.
    History.Restored(CurrentSnapshot());
    UpdateCommandStates();
    Modified = true;
}

void TfrmTarvik::mnuRedoClick()
{
    if (!History.CanRedo())
        return;
    const std::optional<TElementSnapshot> s = History.Redo(CurrentSnapshot());
    if (!s) {
        // The document changed since the undo: nothing is left to redo.
        UpdateCommandStates();
        return;
    }
    // The surface shown before the redo decides which surface is shown after it.
    const TSurfaceCode shown = SurfaceCodeOf(ActiveSurfacePanel());
    {
        const QScopedValueRollback<bool> suppressed(SuppressHistory, true);
        ClearElements();
        s->CopyTo(DocumentRecord);
        rebuildFromRecord(false);
    }
    ShowSurface(RedoVisibleSurface(shown));
    History.Restored(CurrentSnapshot());
    UpdateCommandStates();
    Modified = true;
}

void TfrmTarvik::mnuUndoStepsClick()
{
    // The dialog edits the number of steps kept; a cancel leaves that number as it was.
    TfrmUndoSteps dialog(History.Steps(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    History.SetSteps(dialog.Steps());
    UpdateCommandStates();
}
