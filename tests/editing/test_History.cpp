// The undo history's buffers and commands, and which elements a snapshot
// brings back into which slots.

#include "History.h"

#include "TestSupport.h"

namespace {

// A document state named by one letter: a single text with that letter.
// "_" is a document without elements, which is a snapshot all the same.
TElementSnapshot State(const QString &name)
{
    TElementSnapshot s;
    if (name != QLatin1String("_"))
        s.Texts[0].Text = name;
    return s;
}

QString NameOf(const std::optional<TElementSnapshot> &s)
{
    if (!s)
        return QStringLiteral("-");
    return s->Texts[0].Text.isEmpty() ? QStringLiteral("_") : s->Texts[0].Text;
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    // The document starts as state A. Each step: "X" changes it to X (a
    // snapshot is taken first, as every command does); "." is a click that
    // takes a snapshot and changes nothing; "u=Y" undoes and must bring
    // back Y, "r=Y" redoes ("-": nothing comes back); "!" empties the
    // history as New and Open do; "#N" sets N undo steps. Before every undo
    // the command's enabled state must match whether it brings something
    // back; Redo must be enabled when it does.
    void sequences_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("three steps back, then disabled") << "B C D u=C u=B u=A u=-";
        QTest::newRow("the oldest step falls off") << "B C D E u=D u=C u=B u=-";
        QTest::newRow("every step undone is redone") << "B C D u=C u=B u=A r=B r=C r=D r=-";
        QTest::newRow("undo after redo goes one step back") << "B C D u=C r=D u=C u=B";
        QTest::newRow("a change after undo drops the redo") << "B C u=B X r=- u=B u=A u=-";
        QTest::newRow("clicks are no steps") << "B . . . C . . u=B u=A u=-";
        QTest::newRow("a click after undo keeps the redo") << "B C u=B . . r=C r=-";
        QTest::newRow("a change after a click after undo drops it") << "B C u=B . X r=- u=B";
        QTest::newRow("undo used up, then a new change") << "B u=A u=- C u=A u=-";
        QTest::newRow("an empty document is a state") << "_ B u=_ u=A r=_ r=B";
        QTest::newRow("nothing to undo at start") << "u=- r=-";
        QTest::newRow("New and Open empty everything") << "B C u=B ! r=- u=-";
        QTest::newRow("ten steps") << "#10 B C D E F G H I J K L u=K u=J u=I u=H u=G u=F u=E u=D u=C u=B u=-";
        QTest::newRow("fewer steps drop the oldest") << "#10 B C D E F #3 u=E u=D u=C u=-";
        QTest::newRow("steps kept between 3 and 100") << "#1 B C D E u=D u=C u=B u=-";
    }

    void sequences()
    {
        QFETCH(QString, script);
        THistory h;
        QString doc = QStringLiteral("A");
        const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &step : steps) {
            const QString expected = step.section(QLatin1Char('='), 1);
            if (step.startsWith(QLatin1Char('#'))) {
                h.SetSteps(step.mid(1).toInt());
                QVERIFY(h.Steps() >= THistory::MinSteps && h.Steps() <= THistory::MaxSteps);
            } else if (step.startsWith(QLatin1Char('u'))) {
                QVERIFY2(h.CanUndo() == (expected != QLatin1String("-")), qPrintable(step));
                const std::optional<TElementSnapshot> back = h.Undo(State(doc));
                QCOMPARE(NameOf(back), expected);
                if (back) {
                    doc = NameOf(back);
                    h.Restored(State(doc));
                }
            } else if (step.startsWith(QLatin1Char('r'))) {
                if (expected != QLatin1String("-"))
                    QVERIFY2(h.CanRedo(), qPrintable(step));
                const std::optional<TElementSnapshot> back = h.Redo(State(doc));
                QCOMPARE(NameOf(back), expected);
                if (back) {
                    doc = NameOf(back);
                    h.Restored(State(doc));
                }
            } else if (step == QLatin1String("!")) {
                h.Clear();
                QVERIFY(!h.CanUndo() && !h.CanRedo());
            } else if (step == QLatin1String(".")) {
                h.RecordHistory(State(doc));
            } else {
                h.RecordHistory(State(doc));
                QVERIFY2(h.CanUndo(), qPrintable(step));
                doc = step;
            }
        }
    }

    // A document rebuilt by undo is not always the snapshot it came from
    // (texts are renumbered): what it became is what later snapshots are
    // compared with, so a click on it keeps the redo.
    void rebuiltStateIsTheStateStoodOn()
    {
        TElementSnapshot before, after, rebuilt;
        before.Texts[3].Text = QStringLiteral("T");
        after.Texts[3].Text = QStringLiteral("T");
        after.Texts[4].Text = QStringLiteral("U");
        rebuilt.Texts[0].Text = QStringLiteral("T");
        THistory h;
        h.RecordHistory(before);
        QVERIFY(h.Undo(after) == before);
        h.Restored(rebuilt);
        h.RecordHistory(rebuilt); // a click on the rebuilt document
        QVERIFY(h.CanRedo());
        QVERIFY(h.Redo(rebuilt) == after);
    }

    void snapshotsHoldTheElementsOnly()
    {
        TDocumentRecord doc;
        doc.Texts[4].Text = QStringLiteral("Ωmega – Live"); // no code page holds all of it
        doc.Images[2].ImageFileName = QStringLiteral("/pictures/cover.jpg");
        doc.Colors[ciFront] = 0x0000FF;
        const TElementSnapshot snap = TElementSnapshot::Of(doc);

        TDocumentRecord now;
        now.Colors[ciFront] = 0x00FF00; // a colour changed after the snapshot
        now.Texts[0].Text = QStringLiteral("later");
        THistory h;
        h.RecordHistory(snap);
        h.Undo(TElementSnapshot::Of(now))->CopyTo(now);

        QCOMPARE(now.Texts[4].Text, QStringLiteral("Ωmega – Live"));
        QVERIFY(!now.Texts[0].isUsed());
        QCOMPARE(now.Images[2].ImageFileName, QStringLiteral("/pictures/cover.jpg"));
        QCOMPARE(now.Colors[ciFront], TColor(0x00FF00)); // colours are not restored
    }

    void rebuildOrder()
    {
        TElementSnapshot s;
        s.Texts[3].Text = QStringLiteral("Title");
        s.Texts[3].SurfaceIndex = TSurfaceCode::Back;
        s.Texts[5].FontName = QStringLiteral("Arial"); // a record without text is no element
        s.Texts[5].SurfaceIndex = TSurfaceCode::Inside;
        s.Texts[7].Text = QStringLiteral("Artist");
        s.Texts[7].SurfaceIndex = TSurfaceCode::Front;
        s.Images[9].ImageFileName = QStringLiteral("/b.png");
        s.Images[4].WidthInches = 2; // no file: dropped
        s.Images[2].ImageFileName = QStringLiteral("/a.png");

        const THistoryRebuild plan = RebuildOrder(s);
        QCOMPARE(plan.ImageSlots, (std::vector<int>{2, 9}));
        QCOMPARE(plan.Texts.size(), size_t(2));
        QCOMPARE(plan.Texts[0].RecordSlot, 3);
        QCOMPARE(plan.Texts[0].NewSlot, 0);
        QCOMPARE(plan.Texts[0].Surface, TSurfaceCode::Back);
        QCOMPARE(plan.Texts[1].RecordSlot, 7);
        QCOMPARE(plan.Texts[1].NewSlot, 1);
        QCOMPARE(plan.Texts[1].Surface, TSurfaceCode::Front);

        QVERIFY(RebuildOrder(TElementSnapshot()).Texts.empty());
    }

    void redoShowsFrontOrInside()
    {
        QCOMPARE(RedoVisibleSurface(TSurfaceCode::Front), TSurfaceCode::Front);
        QCOMPARE(RedoVisibleSurface(TSurfaceCode::Back), TSurfaceCode::Inside);
        QCOMPARE(RedoVisibleSurface(TSurfaceCode::RoundLabel), TSurfaceCode::Inside);
    }
};

TARVIK_TEST_MAIN(TestHistory)
#include "test_History.moc"
