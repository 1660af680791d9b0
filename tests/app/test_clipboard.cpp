// Cut, copy and paste through the real main window and the application's
// clipboard: the block a selection makes, pasting it on another surface,
// undo steps, the text field's text, and blocks other programs put there.

#include "AppTestSupport.h"
#include "ClipboardBlock.h"
#include "EnglishStrings.h"
#include "TSurfacePanel.h"
#include "TVelStretchHandle.h"
#include "TVelWinSpinEdit.h"
#include "VelCDImageElement.h"
#include "VelMeasureRoutines.h"
#include "VelRotateLabel.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QSet>

#include <bit>
#include <cmath>
#include <cstring>

using AppTest::Action;
using AppTest::Boxes;
using AppTest::Child;

namespace {

// Writes a picture of one flat colour at folder/name and returns that path, so a test can insert a
// real file; QImage::save picks the format from the name's extension, png in every caller here.
QString makePicture(const QString &folder, const QString &name, QSize size, QColor color = Qt::red)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    const QString path = folder + QLatin1Char('/') + name;
    img.save(path);
    return path;
}

// Lists only the direct children of type T on the named surface panel, that is, the elements lying
// on that surface; widgets nested inside an element are not counted.
template <class T>
QList<T *> elementsOn(const TfrmTarvik &w, const char *panel)
{
    return Child<TSurfacePanel>(w, panel)->findChildren<T *>(Qt::FindDirectChildrenOnly);
}

// Clicks two pixels inside the element's top-left corner; Shift or Ctrl in mods makes the click
// add to the selection instead of replacing it.
void clickElement(QWidget *element, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mouseClick(element, Qt::LeftButton, mods, QPoint(2, 2));
}

// Decodes whatever the application clipboard holds at this moment; the result's Status tells a
// readable block from anything else.
ClipboardBlock::TReadResult clipboardBlock()
{
    return ClipboardBlock::ReadMimeData(QApplication::clipboard()->mimeData());
}

// Puts raw bytes on the clipboard under the block's own MIME type only, with no text flavour, as
// another program might; QClipboard takes ownership of the QMimeData.
void putBlock(const QByteArray &block)
{
    auto *mime = new QMimeData;
    mime->setData(ClipboardBlock::MimeType(), block);
    QApplication::clipboard()->setMimeData(mime);
}

// Returns a copy of b with the four bytes at offset replaced by v, so the caller's array is left
// unchanged; offset plus four must lie inside the block.
QByteArray withInt(QByteArray b, int offset, std::int32_t v)
{
    std::memcpy(b.data() + offset, &v, 4); // the test machine is little-endian
    return b;
}

} // namespace

// Each test gets a fresh main window from init, and cleanup destroys it, while the temporary
// folder for pictures lives for the whole run.
class TestClipboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmTarvik> w;
    // Pictures written by makePicture stay here until the test object goes, so pasted elements can
    // still read their files.
    QTemporaryDir dir;

    // A text typed into the panel at (x, y) inches on the visible surface.
    TVelRotateLabel *typeText(const QString &text, double x, double y)
    {
        // The position fields are set before the text, so the element the text creates lands at
        // (x, y); the returned pointer is the first selected element, or null if nothing is
        // selected or that element is not a text.
        w->pnlFrontCoverClick();
        Child<TVelWinSpinEdit>(*w, "SpinX")->setValue(x);
        Child<TVelWinSpinEdit>(*w, "SpinY")->setValue(y);
        Child<TTextBox>(*w, "txtText")->setText(text);
        return qobject_cast<TVelRotateLabel *>(w->Selection().value(0));
    }
    // Makes a 60 by 40 pixel picture named name in the temporary folder and inserts it at (x, y);
    // the returned element is the one in the slot that InsertImageFile reports.
    TVelCDImageElement *insertPicture(const QString &name, double x, double y)
    {
        w->pnlFrontCoverClick();
        Child<TVelWinSpinEdit>(*w, "SpinX")->setValue(x);
        Child<TVelWinSpinEdit>(*w, "SpinY")->setValue(y);
        const int slot = w->InsertImageFile(makePicture(dir.path(), name, QSize(60, 40)));
        return w->ImageSlots[slot];
    }

private slots:
    // A fixed 96 per inch makes inch positions map to the same pixel positions on every machine,
    // so the geometry comparisons below hold.
    void initTestCase() { VelMeasureRoutines::SetScreenPPI(96); }
    void init()
    {
        w = AppTest::makeWindow();
        // Every test starts with an empty clipboard, so no block from an earlier test can be read
        // or pasted.
        QApplication::clipboard()->clear();
    }
    void cleanup() { w.reset(); }

    // Copy takes the elements in the order they were selected.
    void copyTextThenImage()
    {
        TVelRotateLabel *title = typeText(QStringLiteral("Title"), 1.0, 1.0);
        TVelCDImageElement *photo = insertPicture(QStringLiteral("a.png"), 2.0, 2.0);
        // Title is clicked first and the photo is added by Shift-click, so the block should hold
        // the text at position 0 and the picture at position 1.
        clickElement(title);
        clickElement(photo, Qt::ShiftModifier);
        QVERIFY(Action(*w, "mnuCopy")->isEnabled());
        Action(*w, "mnuCopy")->trigger();

        // Each position has both a text and an image record: the kind picks the one that counts
        // and the other stays unused, as the last two record checks show, while the plain-text
        // flavour carries the copied text.
        const ClipboardBlock::TReadResult r = clipboardBlock();
        QCOMPARE(r.Status, ClipboardBlock::TReadResult::Ok);
        QCOMPARE(r.Data.Count, 2);
        QCOMPARE(int(r.Data.Kinds[0]), 0);
        QCOMPARE(int(r.Data.Kinds[1]), 1);
        QCOMPARE(r.Data.Texts[0].Text, QStringLiteral("Title"));
        QCOMPARE(r.Data.Images[1].ImageFileName, photo->ImageFileName());
        QVERIFY(!r.Data.Texts[1].isUsed());
        QVERIFY(!r.Data.Images[0].isUsed());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Title"));
        QCOMPARE(w->Selection().size(), 2); // a copy changes nothing
    }

    // Pasted on another surface: the same coordinates, the first free
    // slots, the picture above that surface's pictures and under the pasted
    // text, all selected, and one undo step that takes it all back.
    void pasteOnAnotherSurface()
    {
        TVelRotateLabel *title = typeText(QStringLiteral("Title"), 1.0, 1.5);
        TVelCDImageElement *photo = insertPicture(QStringLiteral("a.png"), 2.0, 0.5);
        clickElement(photo);
        clickElement(title, Qt::ShiftModifier);
        Action(*w, "mnuCopy")->trigger();

        // The inside surface gets its own text and picture first, each in slot 1, so the pasted
        // ones must take slot 2, the first free ones.
        w->ShowSurface(TSurfaceCode::Inside);
        typeText(QStringLiteral("Inside"), 0.2, 0.2);                      // text slot 1
        TVelCDImageElement *under = insertPicture(QStringLiteral("b.png"), 0.3, 0.3); // image slot 1
        w->pnlFrontCoverClick();
        // Lock components is turned on before the paste; the check below shows the lock still
        // holds once the pasted elements are selected.
        Action(*w, "mnuLockcomponents")->trigger();
        const int snapshots = w->HistorySnapshots;
        Action(*w, "mnuPaste")->trigger();
        QCOMPARE(w->HistorySnapshots, snapshots + 1);
        QVERIFY(w->Modified);

        const QList<TVelRotateLabel *> texts = elementsOn<TVelRotateLabel>(*w, "pnlInsideCover");
        const QList<TVelCDImageElement *> images = elementsOn<TVelCDImageElement>(*w, "pnlInsideCover");
        QCOMPARE(texts.size(), 2);
        QCOMPARE(images.size(), 2);
        // The panel's child order is not assumed here, so the pasted text is found by its caption
        // and the pasted picture as the one that is not under.
        TVelRotateLabel *text = texts.last()->Caption() == QStringLiteral("Title") ? texts.last() : texts.first();
        TVelCDImageElement *image = images.last() == under ? images.first() : images.last();
        QCOMPARE(text->Caption(), QStringLiteral("Title"));
        QCOMPARE(text->ArrayIndex(), 2);
        QCOMPARE(image->ArrayIndex(), 2);
        QCOMPARE(text->pos(), title->pos());
        QCOMPARE(image->geometry(), photo->geometry());
        // Stacking follows the panel's child order, with later children drawn above earlier ones:
        // the pasted picture sits just above the existing picture and below the pasted text.
        QCOMPARE(image->Order(), under->Order() + 1);
        const QObjectList stack = Child<TSurfacePanel>(*w, "pnlInsideCover")->children();
        QVERIFY(stack.indexOf(image) > stack.indexOf(under));
        QVERIFY(stack.indexOf(image) < stack.indexOf(text));
        // The selection keeps the block's order, picture first, as it was copied.
        QCOMPARE(w->Selection(), (QList<QWidget *>{image, text}));
        QVERIFY(Child<TVelStretchHandle>(*w, "SH")->Locked());
        // the copied ones stay where they were
        QCOMPARE(elementsOn<TVelRotateLabel>(*w, "pnlFrontCover").size(), 1);

        // A single undo removes both pasted elements, because the paste made one snapshot.
        Action(*w, "mnuUndo")->trigger();
        QCOMPARE(elementsOn<TVelRotateLabel>(*w, "pnlInsideCover").size(), 1);
        QCOMPARE(elementsOn<TVelCDImageElement>(*w, "pnlInsideCover").size(), 1);
    }

    // A picture fitted to the front cover pastes as a free picture of the
    // same size.
    void fittedPicturePastesFree()
    {
        TVelCDImageElement *photo = insertPicture(QStringLiteral("f.png"), 0.0, 0.0);
        clickElement(photo);
        auto *fit = Child<QComboBox>(*w, "cmbFitTo");
        // Index 1 of the fit list gives fsFront; setting the index alone does not apply it, so the
        // click handler is called as a user's choice would call it.
        fit->setCurrentIndex(1);
        w->cmbFitToClick();
        QCOMPARE(photo->FitStyle(), fsFront);
        Action(*w, "mnuCopy")->trigger();
        w->ShowSurface(TSurfaceCode::Back);
        Action(*w, "mnuPaste")->trigger();

        const QList<TVelCDImageElement *> pasted = elementsOn<TVelCDImageElement>(*w, "pnlBackCover");
        QCOMPARE(pasted.size(), 1);
        // The fit is dropped on paste while the size in inches and in pixels stays that of the
        // fitted picture, and with the free picture selected the fit list goes back to index 0.
        QCOMPARE(pasted[0]->FitStyle(), fsNone);
        QCOMPARE(pasted[0]->WidthInches(), photo->WidthInches());
        QCOMPARE(pasted[0]->size(), photo->size());
        QCOMPARE(w->Selection(), (QList<QWidget *>{pasted[0]})); // one element: selected as by a click
        QCOMPARE(fit->currentIndex(), 0);
    }

    // A block holding one picture many times reads its file once, as a
    // document does: every pasted copy shows that one decoded picture.
    void manyCopiesOfOnePictureShareOneDecode()
    {
        TVelCDImageElement *photo = insertPicture(QStringLiteral("big.png"), 0.5, 0.5);
        TVelCDImageElement *other = insertPicture(QStringLiteral("other.png"), 1.5, 0.5);
        clickElement(photo);
        clickElement(other, Qt::ShiftModifier);
        Action(*w, "mnuCopy")->trigger();
        const ClipboardBlock::TReadResult copied = clipboardBlock();
        QCOMPARE(copied.Status, ClipboardBlock::TReadResult::Ok);
        // Forty-eight image records are built from the copied block: positions 0 to 46 repeat the
        // first copied picture and position 47 holds the second, so one file appears 47 times.
        TTarvikData d;
        d.Count = 48;
        for (int i = 0; i < d.Count; ++i) {
            d.Kinds[i] = 1;
            d.Images[i] = copied.Data.Images[i == 47 ? 1 : 0];
        }
        putBlock(PackTarvikData(d));
        w->ShowSurface(TSurfaceCode::Back);
        Action(*w, "mnuPaste")->trigger();

        const QList<TVelCDImageElement *> pasted = elementsOn<TVelCDImageElement>(*w, "pnlBackCover");
        QCOMPARE(pasted.size(), 48);
        // Equal cache keys mean the pasted elements share one picture's data: the 47 copies of the
        // first file must give a single key, and the other file a different, non-zero one.
        QSet<qint64> decodes;
        qint64 otherKey = 0;
        for (const TVelCDImageElement *e : pasted) {
            QVERIFY(!e->Picture().isNull());
            if (e->ImageFileName() == other->ImageFileName())
                otherKey = e->Picture().cacheKey();
            else
                decodes.insert(e->Picture().cacheKey());
        }
        QCOMPARE(decodes.size(), 1);
        QVERIFY(otherKey != 0 && !decodes.contains(otherKey));
        QCOMPARE(pasted.first()->Picture().size(), photo->Picture().size());
    }

    void cutOfThreeIsOneStep()
    {
        TVelRotateLabel *a = typeText(QStringLiteral("a"), 0.5, 0.5);
        TVelRotateLabel *b = typeText(QStringLiteral("b"), 1.5, 0.5);
        TVelCDImageElement *c = insertPicture(QStringLiteral("c.png"), 2.5, 0.5);
        // Selection order b, c, a fixes the block's order, which the reads below check position by
        // position.
        clickElement(b);
        clickElement(c, Qt::ShiftModifier);
        clickElement(a, Qt::ShiftModifier);
        // Cutting three elements must add exactly one snapshot, so that one undo restores all
        // three.
        const int snapshots = w->HistorySnapshots;
        Action(*w, "mnuCut")->trigger();
        QCOMPARE(w->HistorySnapshots, snapshots + 1);
        QVERIFY(w->Selection().isEmpty());
        QVERIFY(elementsOn<TVelRotateLabel>(*w, "pnlFrontCover").isEmpty());
        QVERIFY(elementsOn<TVelCDImageElement>(*w, "pnlFrontCover").isEmpty());
        const ClipboardBlock::TReadResult r = clipboardBlock();
        QCOMPARE(r.Data.Count, 3);
        QCOMPARE(r.Data.Texts[0].Text, QStringLiteral("b"));
        QCOMPARE(int(r.Data.Kinds[1]), 1);
        QCOMPARE(r.Data.Texts[2].Text, QStringLiteral("a"));

        Action(*w, "mnuUndo")->trigger();
        QCOMPARE(elementsOn<TVelRotateLabel>(*w, "pnlFrontCover").size(), 2);
        QCOMPARE(elementsOn<TVelCDImageElement>(*w, "pnlFrontCover").size(), 1);
    }

    // A picture at position 51 has no record in the block: nothing is
    // copied, the user is told, and a cut deletes nothing.
    void selectionBeyondTheBlock()
    {
        // The texts recorded in boxes are compared below with the one message the cut must show.
        Boxes boxes;
        QList<QWidget *> all;
        // Fifty-one texts fill a grid ten to a row, 0.1 inch apart across and 0.2 inch down, so
        // text 23 lands at (0.3, 0.4); the picture after them is element 51.
        for (int i = 0; i < 51; ++i)
            all << typeText(QString::number(i), 0.1 * (i % 10), 0.2 * (i / 10));
        all << insertPicture(QStringLiteral("late.png"), 3.0, 3.0);
        // Text put on the clipboard beforehand shows that the refused cut leaves the clipboard as
        // it was.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        w->pnlFrontCoverClick();
        for (QWidget *e : all)
            clickElement(e, e == all.first() ? Qt::NoModifier : Qt::ShiftModifier);
        QCOMPARE(w->Selection().size(), 52);
        Action(*w, "mnuCut")->trigger();
        // Exactly one message is shown, the clipboard keeps its text, and all 51 texts and the
        // whole selection remain.
        QCOMPARE(boxes.texts, QStringList{EnglishString(2750)});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(elementsOn<TVelRotateLabel>(*w, "pnlFrontCover").size(), 51);
        QCOMPARE(w->Selection().size(), 52);
    }

    // The text field's own text goes through the clipboard as text; a cut
    // from it is one undo step.
    void textFieldText()
    {
        typeText(QStringLiteral("Hello World"), 1.0, 1.0);
        auto *field = Child<TTextBox>(*w, "txtText");
        field->setFocus();
        // Focus can arrive through queued events, so the test waits for it instead of checking at
        // once.
        QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }));
        // Characters 6 to 10 of "Hello World" are marked, that is "World".
        field->setSelection(6, 5);
        const int snapshots = w->HistorySnapshots;
        QVERIFY(Action(*w, "mnuCut")->isEnabled());
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("World"));
        // A cut from the field puts plain text only, with no block format, and the element's
        // caption follows the field, leaving "Hello ".
        QVERIFY(!QApplication::clipboard()->mimeData()->hasFormat(ClipboardBlock::MimeType()));
        QCOMPARE(w->HistorySnapshots, snapshots + 1);
        auto *text = qobject_cast<TVelRotateLabel *>(w->Selection().value(0));
        QVERIFY(text);
        QCOMPARE(text->Caption(), QStringLiteral("Hello "));
        // With only text on the clipboard, Ctrl+V inserts it at the cursor where the cut left it,
        // restoring "Hello World" as a second snapshot and adding no element.
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text->Caption(), QStringLiteral("Hello World"));
        QCOMPARE(w->HistorySnapshots, snapshots + 2);
        QCOMPARE(elementsOn<TVelRotateLabel>(*w, "pnlFrontCover").size(), 1);

        // With copied elements on the clipboard, Paste in the field pastes
        // the elements, not their text into the field.
        field->selectAll();
        // With the whole field marked, Ctrl+C copies the field's text, not the element.
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Hello World"));
        // Nothing selected in the field that has the focus (as after a click
        // on a text): Copy takes the selected element.
        field->deselect();
        QVERIFY(field->hasFocus());
        QVERIFY(Action(*w, "mnuCopy")->isEnabled());
        Action(*w, "mnuCopy")->trigger();
        // Copy with the field focused but nothing marked put a block on the clipboard.
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(ClipboardBlock::MimeType()));
        field->setFocus();
        // Focus is set again before Ctrl+V; the paste adds a second text element and leaves the
        // field's text unchanged.
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(elementsOn<TVelRotateLabel>(*w, "pnlFrontCover").size(), 2);
        QCOMPARE(field->text(), QStringLiteral("Hello World"));
    }

    // Blocks of other programs: refused when short, and otherwise nothing
    // pastes but sane elements.
    void foreignBlocks_data()
    {
        // Each row gives raw bytes, the number of elements expected on the front cover afterwards,
        // and whether the paste is refused with a message.
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<bool>("refused");

        // Two identical text records form the valid block that every damaged row starts from.
        TTarvikData d;
        d.Count = 2;
        d.Kinds[0] = 0;
        d.Texts[0].Text = QStringLiteral("x");
        d.Texts[0].FontName = QStringLiteral("Arial");
        d.Texts[0].FontSize = 12;
        d.Kinds[1] = 0;
        d.Texts[1] = d.Texts[0];
        const QByteArray good = PackTarvikData(d);
        QTest::newRow("two texts") << good << 2 << false;
        QTest::newRow("empty block") << QByteArray() << 0 << true;
        // The first 20000 bytes of a valid block are refused just as an empty block is.
        QTest::newRow("cut short") << good.left(20000) << 0 << true;
        // Offset 0 holds the count: -1 pastes nothing yet is not refused, and 100000 still pastes
        // only the two texts the records hold.
        QTest::newRow("count -1") << withInt(good, 0, -1) << 0 << false;
        QTest::newRow("count 100000") << withInt(good, 0, 100000) << 2 << false;
        QByteArray kinds = good;
        // Byte 12 is the kind of the element at position 0, as byte 13 below is that of position
        // 1; kind 9 drops that element and the other text still pastes.
        kinds[12] = 9;
        QTest::newRow("kind 9") << kinds << 1 << false;

        // fields no program writes: NaN and huge positions, a huge font,
        // a name longer than its field, a picture of a huge size
        const int t0 = TTarvikData::TextRecordsOffset;
        QByteArray fields = good;
        const float nan = std::nanf("");
        std::memcpy(fields.data() + t0 + 256, &nan, 4);
        const float huge = 3.0e38f;
        std::memcpy(fields.data() + t0 + 264, &huge, 4);
        fields = withInt(fields, t0 + 272, 0x7FFFFFFF); // RealFontSize
        fields = withInt(fields, t0 + 328, 0x7FFFFFFF); // FontSize
        fields[t0 + 276] = char(250);                    // font name length
        fields = withInt(fields, t0 + 340, -123456);     // Angle
        fields[12 + 1] = 1;                              // an image at 1
        // The image record at position 1 starts one record size after the image records' offset; a
        // length byte at 16 followed by the name's bytes at 17 names a real picture file.
        const int i1 = TTarvikData::ImageRecordsOffset + TImageElementRecord::Size;
        const QByteArray picture = makePicture(dir.path(), QStringLiteral("h.png"), QSize(20, 20)).toUtf8();
        fields[i1 + 16] = char(picture.size());
        std::memcpy(fields.data() + i1 + 17, picture.constData(), picture.size());
        std::memcpy(fields.data() + i1 + 284, &huge, 4);
        QTest::newRow("hostile fields") << fields << 2 << false;
    }
    void foreignBlocks()
    {
        QFETCH(QByteArray, block);
        QFETCH(int, pasted);
        QFETCH(bool, refused);
        Boxes boxes;
        putBlock(block);
        // A refused paste must leave history alone, while any other paste, even one that yields no
        // element, adds one snapshot.
        const int snapshots = w->HistorySnapshots;
        Action(*w, "mnuPaste")->trigger();
        const QList<TVelRotateLabel *> texts = elementsOn<TVelRotateLabel>(*w, "pnlFrontCover");
        const QList<TVelCDImageElement *> images = elementsOn<TVelCDImageElement>(*w, "pnlFrontCover");
        QCOMPARE(int(texts.size() + images.size()), pasted);
        QCOMPARE(boxes.texts, refused ? QStringList{EnglishString(2755)} : QStringList());
        QCOMPARE(w->HistorySnapshots, snapshots + (refused ? 0 : 1));
        // Whatever the bytes held, each pasted text must have a finite position in inches and a
        // pixel position and width below 100000000.
        for (TVelRotateLabel *t : texts) {
            QVERIFY(std::isfinite(t->XPosInches()));
            QVERIFY(std::abs(t->x()) < 100000000);
            QVERIFY(t->width() < 100000000);
        }
        // the document still saves and loads what it shows
        TDocumentRecord record;
        // The used text records of a document record filled from the window must equal the texts
        // shown, so nothing pasted is lost or doubled on save.
        w->FillDocumentRecord(record);
        int used = 0;
        for (const auto &t : record.Texts)
            used += t.isUsed();
        QCOMPARE(used, int(texts.size()));
    }
};

TARVIK_APP_TEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
