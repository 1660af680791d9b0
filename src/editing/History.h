#pragma once
// The undo history: snapshots of the document's elements, taken before
// changes, as many steps back as the "Undo steps" preference allows (three
// by default); every step undone can be redone until the document changes
// again. The buffers only hold state; the main window takes the snapshots
// (RecordHistory), rebuilds the elements from what Undo and Redo hand back,
// and sets the two commands' enabled states from CanUndo and CanRedo.
//
// Snapshots are taken on every press on an element, whether a change
// follows or not: a snapshot equal to the state the history stands on is no
// new step, so clicks alone neither use the steps up nor throw away what can
// be redone. Whether a change followed is seen at the next Undo or Redo,
// which are given the elements as they are then.
//
// A snapshot is the element part of a document record (the 101 text slots
// and the 51 image slots), kept as records in memory rather than as packed
// bytes: the elements' captions are Unicode, and packing them into the
// record's single-byte code page would turn every character the code page
// lacks into '?' on each undo, even when the undone change never touched
// that text. Colours, the format version and the reserved string are no part
// of the history.

#include "CDDataTypes.h"

#include <array>
#include <optional>
#include <vector>

struct TElementSnapshot {
    std::array<TTextElementRecord, TextSlotCount> Texts;
    std::array<TImageElementRecord, ImageSlotCount> Images;

    // The element slots of a filled document record (FillDocumentRecord).
    static TElementSnapshot Of(const TDocumentRecord &record);
    // Writes the element slots into `record`; its colours, format version and
    // reserved string stay as they are.
    void CopyTo(TDocumentRecord &record) const;

    bool operator==(const TElementSnapshot &) const = default;
};

class THistory
{
public:
    static constexpr int DefaultSteps = 3;
    static constexpr int MinSteps = 3;
    static constexpr int MaxSteps = 100;

    // How many steps Undo can go back (brought into MinSteps..MaxSteps);
    // fewer than held drops the oldest.
    void SetSteps(int steps);
    int Steps() const { return FSteps; }

    // A snapshot of the elements taken before a change. Equal to the state
    // the history stands on, it changes nothing; otherwise it becomes the
    // newest step, the steps that could be redone are dropped and the oldest
    // step falls off when there are more than Steps().
    void RecordHistory(const TElementSnapshot &snapshot);

    // The state one step back, to rebuild the document from; `current` (the
    // elements as they are now) can be redone. Nothing when there is no step
    // back.
    std::optional<TElementSnapshot> Undo(const TElementSnapshot &current);

    // The state the last undo replaced, when the elements are still as that
    // undo (or the redo after it) left them (`current`); a document changed
    // since drops the steps that could be redone, and nothing comes back.
    std::optional<TElementSnapshot> Redo(const TElementSnapshot &current);

    // The elements as the document rebuilt them from what Undo or Redo
    // handed back (texts renumbered, sizes through the screen's pixels):
    // the state the history now stands on, which later snapshots are
    // compared with.
    void Restored(const TElementSnapshot &rebuilt);

    // Whether Undo and Redo may bring something back (Redo still checks that
    // the document is unchanged).
    bool CanUndo() const { return FAt > 0 || FRecorded; }
    bool CanRedo() const { return FAt + 1 < int(FStates.size()); }

    // New and Open: everything emptied, both commands unavailable.
    void Clear();

private:
    void DropOldest();

    // States oldest first. FStates[FAt] is the state the history stands on:
    // the newest snapshot, or what the last undo or redo restored. Those
    // after it can be redone.
    std::vector<TElementSnapshot> FStates;
    int FAt = -1;
    // A snapshot was taken since the last undo or redo: a change may have
    // followed it, which Undo takes back.
    bool FRecorded = false;
    int FSteps = DefaultSteps;
};

// The "Undo steps" preference ("UndoSteps" among the preferences): a stored
// value outside MinSteps..MaxSteps, or none, reads as the nearest end or
// the default.
int ReadUndoSteps();
void WriteUndoSteps(int steps);

// How the elements come back from a snapshot.
struct TTextRestore {
    int RecordSlot;       // slot of the text in the snapshot
    int NewSlot;          // slot it is created in
    TSurfaceCode Surface; // surface it goes on (undo shows its page first)
};

struct THistoryRebuild {
    // Image slots to rebuild, each in its own slot, from slot 0 upward; the
    // stacking is restored after them.
    std::vector<int> ImageSlots;
    // Texts in the order they are created. Each goes into the first free
    // text slot of the emptied document, so texts are renumbered from slot 0
    // upward in their old order.
    std::vector<TTextRestore> Texts;
};

// Slots without a text, and images without a file, do not come back.
THistoryRebuild RebuildOrder(const TElementSnapshot &snapshot);

// The page a redo leaves shown: the front cover when it was shown before the
// redo, the inside cover otherwise.
TSurfaceCode RedoVisibleSurface(TSurfaceCode shownBefore);
