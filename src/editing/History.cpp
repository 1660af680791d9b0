/*
 * Holds the undo history as a list of element snapshots with a cursor on the state the document
 * stands on. RecordHistory, Undo and Redo move the cursor and trim the list to the step limit.
 * RebuildOrder and RedoVisibleSurface tell the caller how to rebuild the elements and which page
 * to show. The step limit is stored as a preference, clamped both when read and when written.
 */
#include "History.h"

#include "TVKRegistry.h"

#include <algorithm>

TElementSnapshot TElementSnapshot::Of(const TDocumentRecord &record)
{
    return TElementSnapshot{record.Texts, record.Images};
}

void TElementSnapshot::CopyTo(TDocumentRecord &record) const
{
    record.Texts = Texts;
    record.Images = Images;
}

void THistory::SetSteps(int steps)
{
    FSteps = std::clamp(steps, MinSteps, MaxSteps);
    DropOldest();
}

void THistory::DropOldest()
{
    // One state more than the steps: the newest may be the one undo starts from.
    const int keep = FSteps + 1;
    // The min with FAt always keeps the current state and those after it. Example: 3 steps, five
    // states, FAt 4: extra is 1, and FAt becomes 3.
    const int extra = std::min(int(FStates.size()) - keep, FAt);
    if (extra <= 0)
        return;
    FStates.erase(FStates.begin(), FStates.begin() + extra);
    FAt -= extra;
}

void THistory::RecordHistory(const TElementSnapshot &snapshot)
{
    FRecorded = true;
    // An equal snapshot still sets FRecorded but adds no state; otherwise resize drops the states
    // that could be redone.
    if (FAt >= 0 && FStates[FAt] == snapshot)
        return;
    FStates.resize(FAt + 1);
    FStates.push_back(snapshot);
    FAt = int(FStates.size()) - 1;
    DropOldest();
}

std::optional<TElementSnapshot> THistory::Undo(const TElementSnapshot &current)
{
    if (FAt < 0)
        return std::nullopt;
    FRecorded = false;
    // Example: with a single recorded state and a changed document, the push makes FAt 1, and the
    // recorded state is returned.
    if (FStates[FAt] != current) {
        // Changed since the history's state: that state is one step back.
        FStates.resize(FAt + 1);
        FStates.push_back(current);
        FAt = int(FStates.size()) - 1;
        DropOldest();
    }
    // The cursor is on the oldest state, with nothing before it.
    if (FAt == 0)
        return std::nullopt;
    return FStates[--FAt];
}

std::optional<TElementSnapshot> THistory::Redo(const TElementSnapshot &current)
{
    if (!CanRedo())
        return std::nullopt;
    // A changed document loses its redo states here but keeps FRecorded, so Undo can still take
    // the change back.
    if (FStates[FAt] != current) {
        FStates.resize(FAt + 1);
        return std::nullopt;
    }
    FRecorded = false;
    return FStates[++FAt];
}

void THistory::Restored(const TElementSnapshot &rebuilt)
{
    if (FAt >= 0)
        FStates[FAt] = rebuilt;
}

void THistory::Clear()
{
    FStates.clear();
    FAt = -1;
    FRecorded = false;
}

THistoryRebuild RebuildOrder(const TElementSnapshot &snapshot)
{
    THistoryRebuild plan;
    for (int i = 0; i < ImageSlotCount; ++i)
        if (snapshot.Images[i].isUsed())
            plan.ImageSlots.push_back(i);
    for (int i = 0; i < TextSlotCount; ++i) {
        const TTextElementRecord &t = snapshot.Texts[i];
        if (t.isUsed())
            plan.Texts.push_back({i, int(plan.Texts.size()), t.SurfaceIndex});
    }
    return plan;
}

TSurfaceCode RedoVisibleSurface(TSurfaceCode shownBefore)
{
    // Every surface but Front, Inside included, gives Inside.
    return shownBefore == TSurfaceCode::Front ? TSurfaceCode::Front : TSurfaceCode::Inside;
}

namespace {
const QString UndoStepsKey = QStringLiteral("Preferences");
const QString UndoStepsName = QStringLiteral("UndoSteps");
} // namespace

int ReadUndoSteps()
{
    const int steps = TVKRegistry::ReadRegInteger(QString(), UndoStepsKey, UndoStepsName, THistory::DefaultSteps);
    return std::clamp(steps, THistory::MinSteps, THistory::MaxSteps);
}

void WriteUndoSteps(int steps)
{
    TVKRegistry::WriteRegInteger(QString(), UndoStepsKey, UndoStepsName,
                                 std::clamp(steps, THistory::MinSteps, THistory::MaxSteps));
}
