// The cover wizard through its real window and the real main window: the
// pages' defaults and checks, starting and returning, and covers built by
// Finish, measured on the surfaces as the user sees them.

#include "AppTestSupport.h"
#include "CDAudio.h"
#include "DiscTestSupport.h"
#include "ImagePrintJob.h"
#include "PdfExport.h"
#include "Printing.h"
#include "uPrintRoundLabel.h"
#include "TfrmCreatingDialog.h"
#include "TfrmWizard.h"
#include "uCDDBFRM.h"
#include "TVKRegistry.h"
#include "VelCDImageElement.h"
#include "VelMeasureRoutines.h"
#include "VelRotateLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using AppTest::Action;
using AppTest::Boxes;
using AppTest::Child;

namespace {

// The texts of a surface, top to bottom.
QList<TVelRotateLabel *> Texts(const QWidget *panel)
{
    QList<TVelRotateLabel *> texts;
    for (QObject *o : panel->children())
        if (auto *t = qobject_cast<TVelRotateLabel *>(o); t && !t->isHidden())
            texts << t;
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    return texts;
}

QStringList Captions(const QList<TVelRotateLabel *> &texts)
{
    QStringList captions;
    for (const TVelRotateLabel *t : texts)
        captions << t->Caption();
    return captions;
}

QList<TVelRotateLabel *> WithCaption(const QWidget *panel, const QRegularExpression &pattern)
{
    QList<TVelRotateLabel *> found;
    for (TVelRotateLabel *t : Texts(panel))
        if (pattern.match(t->Caption()).hasMatch())
            found << t;
    return found;
}

int Bottom(const QWidget *w)
{
    return w->y() + w->height();
}

} // namespace

class TestWizard : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmTarvik> w;
    QTemporaryDir dir;

    TfrmWizard *Wiz() const { return w->Wizard(); }
    template <class T = QWidget>
    T *Field(const char *name) const
    {
        return Child<T>(*Wiz(), name);
    }
    QWidget *Panel(const char *name) const { return Child<QWidget>(*w, name); }
    void Next() { QTest::mouseClick(Field<QPushButton>("btnNext"), Qt::LeftButton); }
    void Type(const char *box, const QString &text)
    {
        auto *edit = Field<QLineEdit>(box);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    void SetTracks(const QStringList &lines) { Field<QPlainTextEdit>("txtCDTracks")->setPlainText(lines.join('\n')); }
    void Check(const char *name, bool on) { Field<QCheckBox>(name)->setChecked(on); }
    // Only the surfaces a test looks at get the tracks and the information.
    void Layout(bool inside, bool back, bool label)
    {
        Check("chkTitlesInsideCover", inside);
        Check("chkTitlesBackCover", back);
        Check("chkTitlesRoundLabel", label);
        Check("chkInfoInsideCOver", inside);
        Check("chkInfoBackCover", back);
    }
    void StartNew() { Action(*w, "mnuUseTarvikWizard")->trigger(); }
    void FinishFromPage1()
    {
        Next();
        Next();
        QCOMPARE(Field<QPushButton>("btnNext")->text(), QStringLiteral("&Finish"));
        Next();
    }
    QString WritePicture(const QString &name, QSize size, const char *format = "PNG")
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(40, 90, 160));
        const QString path = dir.filePath(name);
        if (!picture.save(path, format))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // A disc image whose tracks last `seconds` each (2-second lead-in first).
    QString WriteDisc(const QString &name, const QList<int> &seconds)
    {
        QList<int> offsets;
        int at = 150;
        for (int s : seconds) {
            offsets << at;
            at += s * 75;
        }
        return DiscTest::WriteCueSheet(dir.path(), name, offsets, at);
    }
    void UseDisc(const QString &cue)
    {
        auto *drives = Field<QComboBox>("cmbCDDrive");
        drives->insertItem(0, QStringLiteral("test disc"), cue);
        drives->setCurrentIndex(0);
        Check("chkAutomaticallyAddTrackTime", true);
    }

private slots:
    void initTestCase() { VelMeasureRoutines::SetScreenPPI(96); }

    void init()
    {
        // A message box nobody expected fails the test instead of waiting.
        MessageBoxes::SetAnswerer([](QMessageBox::Icon, const QString &text) {
            qWarning("unexpected message: %s", qPrintable(text));
            return QMessageBox::Cancel;
        });
        w = AppTest::makeWindow();
        Action(*w, "mnuCm")->trigger();
    }
    void cleanup()
    {
        w->Modified = false;
        w.reset();
    }

    // --- the pages --------------------------------------------------------

    // After Next the spines hold the default unless one was typed; the
    // right spine copies the left.
    void spineDefaults_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("artistFirst");
        QTest::addColumn<QString>("typedLeft");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("artist first") << "T" << "A" << true << "" << "A - T" << "A - T";
        QTest::newRow("title first") << "T" << "A" << false << "" << "T - A" << "T - A";
        QTest::newRow("no author") << "T" << "" << true << "" << "" << "";
        QTest::newRow("typed left kept and copied") << "T" << "A" << true << "Mine" << "Mine" << "Mine";
    }
    void spineDefaults()
    {
        QFETCH(QString, title);
        QFETCH(QString, author);
        QFETCH(bool, artistFirst);
        QFETCH(QString, typedLeft);
        QFETCH(QString, left);
        QFETCH(QString, right);
        StartNew();
        QVERIFY(Wiz()->isVisible());
        QCOMPARE(Wiz()->windowTitle(), QStringLiteral("Tarvik Wizard - CD Title, Author, Tracks (1/3)"));
        QVERIFY(!Field<QPushButton>("btnBack")->isEnabled());
        Type("txtCDTitle", title);
        Type("txtCDAuthor", author);
        Field<QLineEdit>("txtLeftSpine")->setText(typedLeft);
        // The order is a preference the wizard keeps.
        Field<QCheckBox>("chkPutArtistBeforeTitle")->setChecked(!artistFirst);
        QTest::mouseClick(Field<QCheckBox>("chkPutArtistBeforeTitle"), Qt::LeftButton);
        QCOMPARE(TVKRegistry::ReadPreference(TVKRegistry::prArtistBeforeTitle),
                 artistFirst ? QStringLiteral("True") : QStringLiteral("False"));
        Next();
        QCOMPARE(Wiz()->Page(), 2);
        QCOMPARE(Wiz()->windowTitle(), QStringLiteral("Tarvik Wizard - CD Info, Spines, Layout (2/3)"));
        QVERIFY(Field<QPushButton>("btnBack")->isEnabled());
        QCOMPARE(Field<QLineEdit>("txtLeftSpine")->text(), left);
        QCOMPARE(Field<QLineEdit>("txtRightSpine")->text(), right);
        // Back and forth: captions, title and buttons follow the page.
        Next();
        QCOMPARE(Wiz()->windowTitle(), QStringLiteral("Tarvik Wizard - Cover Images (3/3)"));
        QTest::mouseClick(Field<QPushButton>("btnBack"), Qt::LeftButton);
        QCOMPARE(Field<QPushButton>("btnNext")->text(), QStringLiteral("&Next >"));
        QTest::mouseClick(Field<QPushButton>("btnBack"), Qt::LeftButton);
        QCOMPARE(Wiz()->Page(), 1);
        QVERIFY(!Field<QPushButton>("btnBack")->isEnabled());
    }

    // Enter moves on from the title and author instead of closing anything;
    // the count follows the track lines.
    void enterMovesAndTracksAreCounted()
    {
        StartNew();
        // The main window's own first activation may still be under way.
        QVERIFY(QTest::qWaitFor([&] {
            Wiz()->activateWindow();
            QTest::qWait(20);
            return QApplication::activeWindow() == Wiz();
        }));
        Field("txtCDTitle")->setFocus();
        QTest::keyClick(Field("txtCDTitle"), Qt::Key_Return);
        QVERIFY(Field("txtCDAuthor")->hasFocus());
        QTest::keyClick(Field("txtCDAuthor"), Qt::Key_Return);
        QVERIFY(Field("txtCDTracks")->hasFocus());
        QVERIFY(Wiz()->isVisible());
        QCOMPARE(Field<QLabel>("lblTracksNr")->text(), QStringLiteral("0"));
        SetTracks({"a", "", "c"});
        QCOMPARE(Field<QLabel>("lblTracksNr")->text(), QStringLiteral("3"));
    }

    // The track-list window fills the boxes from the local CDDB folder:
    // all tracks of the album shown, with its artist and title.
    void titlesFromTrackListWindow()
    {
        TVKRegistry::WritePreference(TVKRegistry::prCDDBFolder, QStringLiteral(TARVIK_TEST_DATA "/../disc/data/cddb"));
        StartNew();
        SetTracks({"old line"});
        QStringList seenInCover, albumTracks;
        QString artist, album;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TfrmCDDB *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const auto guard = qScopeGuard([dialog] { dialog->reject(); });
            auto *tracks = Child<QListWidget>(*dialog, "lstTracks");
            auto *inserted = Child<QListWidget>(*dialog, "lstInsertedTracks");
            for (int i = 0; i < inserted->count(); ++i)
                seenInCover << inserted->item(i)->text(); // the wizard's lines came in
            artist = Child<QComboBox>(*dialog, "cmbArtist")->currentText();
            album = Child<QComboBox>(*dialog, "cmbAlbum")->currentText();
            for (int i = 0; i < tracks->count(); ++i)
                albumTracks << tracks->item(i)->text();
            dialog->btnSelectAllTracksClick();
            dialog->btnMoveClick();
            Child<QCheckBox>(*dialog, "chkInsertArtistName")->setChecked(true);
            dialog->btnOKClick();
        });
        QTest::mouseClick(Field<QPushButton>("btnCDDB"), Qt::LeftButton);
        QCOMPARE(seenInCover, QStringList{"old line"});
        QVERIFY(albumTracks.size() > 5);
        QCOMPARE(Field<QLineEdit>("txtCDAuthor")->text(), artist);
        QCOMPARE(Field<QLineEdit>("txtCDTitle")->text(), album);
        QCOMPARE(Field<QPlainTextEdit>("txtCDTracks")->toPlainText(), (QStringList{"old line"} + albumTracks).join('\n'));
        QCOMPARE(Field<QLabel>("lblTracksNr")->text(), QString::number(albumTracks.size() + 1));
    }

    // A typed format must hold "#"; one ending in it is fine. The example
    // follows.
    void numberFormatIsChecked()
    {
        Boxes boxes;
        StartNew();
        auto *format = Field<QLineEdit>("txtNumberFormat");
        QCOMPARE(format->text(), QStringLiteral("# - "));
        QCOMPARE(Field<QLabel>("lblExample")->text(), QStringLiteral("Ex: (1 - This is the title of the 1st track)"));
        // The "#" must stay while typing: the rest of "# - " goes, a blank
        // comes before it.
        format->setFocus();
        QTest::keyClick(format, Qt::Key_End);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(format, Qt::Key_Backspace);
        QTest::keyClick(format, Qt::Key_Home);
        QTest::keyClicks(format, QStringLiteral(" "));
        QCOMPARE(format->text(), QStringLiteral(" #"));
        QVERIFY(boxes.texts.isEmpty());
        Check("chkUse01", true);
        QCOMPARE(Field<QLabel>("lblExample")->text(), QStringLiteral("Ex: ( 01This is the title of the 1st track)"));
        format->selectAll();
        QTest::keyClicks(format, QStringLiteral("N"));
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("You must include the character '#' in your number format.")});
        QCOMPARE(format->text(), QStringLiteral("# - "));
    }

    // Previews keep proportions inside 62 x 62; a small picture keeps its
    // size; an unreadable one is reported and its path kept for Finish.
    void previews_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("preview");
        QTest::newRow("640 x 480") << QSize(640, 480) << QSize(62, 46);
        QTest::newRow("100 x 300") << QSize(100, 300) << QSize(20, 62);
        QTest::newRow("40 x 40") << QSize(40, 40) << QSize(40, 40);
    }
    void previews()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, preview);
        const QString path = WritePicture(QStringLiteral("p.jpg"), picture, "JPG");
        StartNew();
        QString askedIn;
        Wiz()->PictureChooser = [&](const QString &start) {
            askedIn = start;
            return path;
        };
        TVKRegistry::WritePreference(TVKRegistry::prImageOpenDir, QStringLiteral("/tmp/"));
        QTest::mouseClick(Field<QToolButton>("btnImageInside"), Qt::LeftButton);
        QCOMPARE(askedIn, QStringLiteral("/tmp/"));
        QCOMPARE(TVKRegistry::ReadPreference(TVKRegistry::prImageOpenDir), dir.path() + '/');
        QCOMPARE(Field<QLineEdit>("txtImageInside")->text(), path);
        QCOMPARE(Field<QLabel>("imgInsideCover")->size(), preview);
        QCOMPARE(Field<QLabel>("imgInsideCover")->pixmap().size(), preview);
    }
    void unreadablePicture()
    {
        Boxes boxes;
        QFile bad(dir.filePath(QStringLiteral("bad.jpg")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        StartNew();
        Wiz()->PictureChooser = [&](const QString &) { return bad.fileName(); };
        QTest::mouseClick(Field<QToolButton>("btnImageBack"), Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("The image selected could not be found!")});
        QCOMPARE(Field<QLineEdit>("txtImageBack")->text(), bad.fileName());
        QCOMPARE(Field<QLabel>("imgBackCover")->size(), QSize(62, 62));
    }

    // The font buttons change the styles for this run only.
    void fontButtonsEditStyles()
    {
        StartNew();
        const TTextStyleRecord before = w->CoverSettings.Styles[4];
        Wiz()->FontChooser = [](QFont &font) {
            font.setPointSize(17);
            font.setItalic(true);
            return true;
        };
        QTest::mouseClick(Field<QToolButton>("btnLeftSpineFont"), Qt::LeftButton);
        QCOMPARE(w->CoverSettings.Styles[4].FontSize, 17);
        QVERIFY(w->CoverSettings.Styles[4].FontStyle & fbItalic);
        QCOMPARE(w->CoverSettings.Styles[4].FontName, before.FontName);
        QCOMPARE(w->CoverSettings.Styles[4].FontColor, before.FontColor);
        const TTextStyleRecord info = w->CoverSettings.Styles[3];
        Wiz()->FontChooser = [](QFont &font) {
            font.setPointSize(30);
            return false;
        };
        QTest::mouseClick(Field<QToolButton>("btnInfosFont"), Qt::LeftButton);
        QCOMPARE(w->CoverSettings.Styles[3], info);
    }

    // Return to Wizard keeps the last inputs; a new start empties them.
    // A cancelled discard question ends the command.
    void startingAndReturning()
    {
        StartNew();
        Type("txtCDTitle", QStringLiteral("Title"));
        SetTracks({"one"});
        Field<QLineEdit>("txtNumberFormat")->setText(QStringLiteral("#. "));
        Field<QLineEdit>("txtImageFront")->setText(QStringLiteral("/nowhere.jpg"));
        QTest::mouseClick(Field<QPushButton>("btnCancel"), Qt::LeftButton);
        QVERIFY(!Wiz()->isVisible());
        QVERIFY(!Action(*w, "btnEditWizard")->isEnabled());

        // A modified document and Cancel: nothing happens.
        w->Modified = true;
        {
            Boxes boxes(QMessageBox::Cancel);
            StartNew();
            QCOMPARE(boxes.texts.size(), 1);
        }
        QVERIFY(!Wiz()->isVisible());
        QVERIFY(w->Modified);
        w->Modified = false;

        StartNew();
        Field<QLineEdit>("txtImageFront")->clear();
        Field<QLineEdit>("txtCDTitle")->setText(QStringLiteral("Title"));
        SetTracks({"one"});
        Field<QLineEdit>("txtNumberFormat")->setText(QStringLiteral("#. "));
        Layout(false, false, false);
        FinishFromPage1();
        QVERIFY(Action(*w, "btnEditWizard")->isEnabled());

        Action(*w, "btnEditWizard")->trigger();
        QVERIFY(Wiz()->isVisible());
        QCOMPARE(Wiz()->Page(), 1);
        QCOMPARE(Field<QLineEdit>("txtCDTitle")->text(), QStringLiteral("Title"));
        QCOMPARE(Field<QPlainTextEdit>("txtCDTracks")->toPlainText(), QStringLiteral("one"));
        QCOMPARE(Field<QLineEdit>("txtNumberFormat")->text(), QStringLiteral("#. "));
        QCOMPARE(Texts(Panel("pnlFrontCover")).size(), 0); // the document starts afresh

        Boxes boxes(QMessageBox::No);
        StartNew();
        QCOMPARE(Field<QLineEdit>("txtCDTitle")->text(), QString());
        QCOMPARE(Field<QPlainTextEdit>("txtCDTracks")->toPlainText(), QString());
        QCOMPARE(Field<QLineEdit>("txtNumberFormat")->text(), QStringLiteral("# - "));
        QCOMPARE(Field<QLineEdit>("txtLeftSpine")->text(), QString());
    }

    // --- Finish -----------------------------------------------------------

    // A title alone: centred on the front cover; on the round label centred
    // horizontally with its top at 8.2 cm (3.23 in). One undo step, the
    // tracks style untouched, the document modified.
    void titleOnly_data()
    {
        QTest::addColumn<bool>("inches");
        QTest::addColumn<double>("labelTop");
        QTest::newRow("cm") << false << 8.2;
        QTest::newRow("inches") << true << 3.23;
    }
    void titleOnly()
    {
        QFETCH(bool, inches);
        QFETCH(double, labelTop);
        Action(*w, inches ? "mnuInches" : "mnuCm")->trigger();
        const int snapshots = w->HistorySnapshots;
        const int trackSize = w->CoverSettings.Styles[2].FontSize;
        StartNew();
        Type("txtCDTitle", QStringLiteral("Only a title"));
        FinishFromPage1();
        QVERIFY(!Wiz()->isVisible());

        QWidget *front = Panel("pnlFrontCover");
        const auto onFront = Texts(front);
        QCOMPARE(Captions(onFront), QStringList{"Only a title"});
        const TVelRotateLabel *t = onFront.first();
        QCOMPARE(t->RealFontSize(), w->CoverSettings.Styles[0].FontSize);
        QVERIFY(qAbs(t->x() - (front->width() - t->width()) / 2) <= 1);
        QVERIFY(qAbs(t->y() - (front->height() - t->height()) / 2) <= 1);

        QWidget *label = Panel("pnlRoundLabel");
        const auto onLabel = Texts(label);
        QCOMPARE(Captions(onLabel), QStringList{"Only a title"});
        const TVelRotateLabel *l = onLabel.first();
        QCOMPARE(l->RealFontSize(), w->CoverSettings.Styles[2].FontSize); // the tracks style on the label
        QVERIFY(qAbs(l->x() - (label->width() - l->width()) / 2) <= 1);
        QVERIFY(qAbs((inches ? l->YPosInches() : l->YPosCm()) - labelTop) < 0.011);

        for (const char *p : {"pnlInsideCover", "pnlBackCover"})
            QVERIFY(Texts(Panel(p)).isEmpty());
        QCOMPARE(Child<QTabWidget>(*w, "pagCover")->currentWidget(), Child<QWidget>(*w, "TabFrontCover"));
        QVERIFY(w->Modified);
        QCOMPARE(w->CoverSettings.Styles[2].FontSize, trackSize);
        QCOMPARE(w->HistorySnapshots, snapshots + 1);
        Action(*w, "mnuUndo")->trigger();
        QVERIFY(Texts(front).isEmpty());
        QVERIFY(Texts(label).isEmpty());
    }

    // An empty title: the author goes 5 pixels below the element placed
    // last, at program start the surface's top.
    void authorWithoutTitle()
    {
        StartNew();
        Type("txtCDAuthor", QStringLiteral("Author"));
        FinishFromPage1();
        const auto onFront = Texts(Panel("pnlFrontCover"));
        QCOMPARE(Captions(onFront), QStringList{"Author"});
        QCOMPARE(onFront.first()->y(), 5);
        const auto onLabel = Texts(Panel("pnlRoundLabel"));
        QCOMPARE(Captions(onLabel), QStringList{"Author"});
        QCOMPARE(onLabel.first()->y(), Bottom(onFront.first()) + 5);
    }

    // The track list of a surface is one text of several lines: empty
    // lines skipped but keeping their numbers, its box the cover's free
    // area from the first line's place, shrunk to fit; on the round label
    // in the ring under the hole, the title moving above the hole.
    void trackListIsOneBlock()
    {
        StartNew();
        Type("txtCDTitle", QStringLiteral("Title"));
        SetTracks({"First", "", "Third"});
        Layout(true, false, true);
        FinishFromPage1();
        const TCoverSettings &s = w->CoverSettings;
        const auto inside = Texts(Panel("pnlInsideCover"));
        QCOMPARE(Captions(inside), QStringList{"1 - First\n3 - Third"});
        const TVelRotateLabel *list = inside.first();
        QVERIFY(list->IsBlock());
        QVERIFY(qAbs(list->YPosCm() - 0.5) < 0.011);
        QVERIFY(qAbs(list->XPosCm() - 1.0) < 0.011);
        QVERIFY(list->Block().ShrinkToFit);
        QVERIFY(qAbs(list->Block().BoxWidthInches - (s.InsideWidth - 1.5 / 2.54)) < 0.01);
        QVERIFY(qAbs(list->Block().BoxHeightInches - (s.InsideHeight - 1.0 / 2.54)) < 0.01);
        QCOMPARE(list->RealFontSize(), s.Styles[2].FontSize); // three lines need no smaller size

        const auto onLabel = Texts(Panel("pnlRoundLabel"));
        QCOMPARE(Captions(onLabel), (QStringList{"Title", "1 - First\n3 - Third"}));
        const double holeBottom = (s.OuterDiameter + s.InnerDiameter) / 2;
        QVERIFY(onLabel[1]->YPosInches() > holeBottom);
        QVERIFY(onLabel[0]->YPosInches() + onLabel[0]->height() / 96.0 < (s.OuterDiameter - s.InnerDiameter) / 2);
        QVERIFY(Texts(Panel("pnlBackCover")).isEmpty());
    }

    // All the digits of track 100 stand where the "#" was.
    void hundredthTrack()
    {
        QStringList lines;
        for (int i = 1; i <= 100; ++i)
            lines << QStringLiteral("t%1").arg(i);
        StartNew();
        SetTracks(lines);
        Field<QLineEdit>("txtNumberFormat")->setText(QStringLiteral("[#] "));
        Check("chkUse01", true);
        Layout(true, false, false);
        FinishFromPage1();
        const QStringList captions = Captions(Texts(Panel("pnlInsideCover"))).join(u'\n').split(u'\n');
        QCOMPARE(captions.size(), 100);
        QVERIFY(captions.contains(QStringLiteral("[01] t1")));
        QVERIFY(captions.contains(QStringLiteral("[10] t10")));
        QVERIFY(captions.contains(QStringLiteral("[100] t100")));
    }

    // 1 to 99 tracks with times on all three surfaces, with title, author,
    // spines and information: every title once on each surface in the
    // exported PDF, nothing beyond a surface's edges or the label's rim on
    // the printed page, the spines and the back there, and only a handful
    // of texts.
    void everyDiscFits_data()
    {
        QTest::addColumn<int>("tracks");
        for (int n : {1, 12, 32, 60, 99})
            QTest::addRow("%d tracks", n) << n;
    }
    void everyDiscFits()
    {
        QFETCH(int, tracks);
        Boxes boxes;
        StartNew();
        Type("txtCDTitle", QStringLiteral("A Compilation"));
        Type("txtCDAuthor", QStringLiteral("Various Artists"));
        TWizardTitles titles;
        for (int i = 1; i <= tracks; ++i) {
            titles.Tracks << QStringLiteral("Title%1 of a song").arg(i, 3, 10, QLatin1Char('0'));
            titles.TrackSeconds << 100 + 7 * i;
        }
        Wiz()->ReceiveTitles(titles);
        Next();
        Field<QLineEdit>("txtInfo")->setText(QStringLiteral("(c) 2024 Somebody"));
        Layout(true, true, true);
        Next();
        Next();
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(u'|')));

        const TCoverDocument doc = w->CoverDocument();
        int used = 0;
        for (const TTextElementRecord &t : doc.Record.Texts)
            used += t.isUsed();
        QVERIFY2(used <= 20, qPrintable(QString::number(used)));
        const QStringList back = Captions(Texts(Panel("pnlBackCover")));
        QCOMPARE(back.count(QStringLiteral("Various Artists - A Compilation")), 2); // both spines

        // the text each surface prints
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        auto pdfText = [&](const QString &name, const std::function<TPrintOutcome(TPrintJob &)> &print) {
            const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
            const TPrintOutcome outcome = ExportPdf(pdf, QPageSize(QPageSize::A4), print);
            if (outcome.Status != TPrintOutcome::Printed)
                qWarning("%s", qPrintable(outcome.Reason));
            QProcess p;
            p.start(pdftotext, {pdf, QStringLiteral("-")});
            p.waitForFinished();
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        TCoverPrintOptions options;
        auto cover = [&](TPrintKind kind) {
            return [&, kind](TPrintJob &job) { return TCoverPrinter(job, doc, options).PrintCover(kind); };
        };
        const QString inside = pdfText(QStringLiteral("inside"), cover(pkInside));
        const QString backText = pdfText(QStringLiteral("back"), cover(pkBack));
        TLabelPrintOptions labelOptions;
        labelOptions.Positions[0] = true;
        const QString label = pdfText(QStringLiteral("label"), [&](TPrintJob &job) {
            return TLabelPrinter(job, doc).PrintLabels(labelOptions);
        });
        for (int i = 1; i <= tracks; ++i) {
            const QString title = QStringLiteral("Title%1").arg(i, 3, 10, QLatin1Char('0'));
            for (const auto &[surface, text] : {std::pair{"inside", &inside}, {"back", &backText}, {"label", &label}})
                QVERIFY2(text->count(title) == 1, qPrintable(QStringLiteral("%1 on the %2: %3 times")
                                                                   .arg(title, surface).arg(text->count(title))));
        }
        QVERIFY(backText.contains(QStringLiteral("(c) 2024 Somebody")));

        // every text inside its surface, on a page image
        const int dpi = 100;
        for (const TSurfaceCode surface : {TSurfaceCode::Front, TSurfaceCode::Inside, TSurfaceCode::Back,
                                           TSurfaceCode::RoundLabel}) {
            const TCoverSettings &s = doc.Settings;
            const QSizeF size = surface == TSurfaceCode::Front      ? QSizeF(s.FrontWidth, s.FrontHeight)
                              : surface == TSurfaceCode::Inside     ? QSizeF(s.InsideWidth, s.InsideHeight)
                              : surface == TSurfaceCode::Back       ? QSizeF(s.BackWidth, s.BackHeight)
                                                                    : QSizeF(s.OuterDiameter, s.OuterDiameter);
            TImagePrintJob job(dpi, size + QSizeF(2, 2));
            TElementPrinter printer(job, s, QString());
            job.BeginJob(QStringLiteral("t"));
            for (const TTextElementRecord &t : doc.Record.Texts)
                if (t.isUsed() && t.SurfaceIndex == surface)
                    printer.PrintText(t, 1 + t.XPosInches, 1 + t.YPosInches);
            job.EndJob();
            const QImage page = job.Jobs()[0].Pages[0];
            const QRectF area(dpi, dpi, size.width() * dpi, size.height() * dpi);
            const QPointF centre = area.center();
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x) {
                    if ((page.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                        continue;
                    const QPointF at(x + 0.5, y + 0.5);
                    QVERIFY2(area.contains(at), qPrintable(QStringLiteral("surface %1: ink at %2,%3")
                                                               .arg(int(surface)).arg(x).arg(y)));
                    if (surface == TSurfaceCode::RoundLabel) {
                        const double r = std::hypot(at.x() - centre.x(), at.y() - centre.y()) / dpi;
                        QVERIFY2(r <= s.OuterDiameter / 2 && r >= s.InnerDiameter / 2,
                                 qPrintable(QStringLiteral("label: ink at %1,%2, %3 in from the centre")
                                                .arg(x).arg(y).arg(r)));
                    }
                }
        }
    }

    // A long title is made smaller, then set in lines, and stays inside
    // the front cover and the label's ring.
    void longTitleStaysInside()
    {
        StartNew();
        QString title;
        while (title.size() < 120)
            title += QStringLiteral("Symphonies ");
        title = title.left(120).trimmed();
        Type("txtCDTitle", title);
        FinishFromPage1();
        QWidget *front = Panel("pnlFrontCover");
        const auto t = Texts(front);
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0]->Caption().simplified(), title.simplified());
        QVERIFY(t[0]->Caption().contains(u'\n'));
        QCOMPARE(t[0]->RealFontSize(), 8);
        QVERIFY(t[0]->x() >= 0 && t[0]->x() + t[0]->width() <= front->width());
        QVERIFY(t[0]->y() >= 0 && t[0]->y() + t[0]->height() <= front->height());
        const auto l = Texts(Panel("pnlRoundLabel"));
        QCOMPARE(l.size(), 1);
        QVERIFY(l[0]->x() >= 0 && l[0]->x() + l[0]->width() <= Panel("pnlRoundLabel")->width());
    }

    // Times come from the disc's table of contents, after a tab at the end
    // of their track's line: a 12-track disc with 10 typed lines gives 10
    // titles and 12 times; 185 seconds read 3:05.
    void trackTimesFromDisc()
    {
        QList<int> seconds = {185, 61, 125, 59, 240, 241, 242, 243, 244, 245, 246, 601};
        const QString cue = WriteDisc(QStringLiteral("twelve"), seconds);
        StartNew();
        UseDisc(cue);
        QStringList lines;
        for (int i = 1; i <= 10; ++i)
            lines << QStringLiteral("Song %1").arg(i);
        SetTracks(lines);
        Layout(true, true, false);
        FinishFromPage1();
        const QString expected = QStringLiteral(
            "1 - Song 1\t3:05\n2 - Song 2\t1:01\n3 - Song 3\t2:05\n4 - Song 4\t0:59\n5 - Song 5\t4:00\n"
            "6 - Song 6\t4:01\n7 - Song 7\t4:02\n8 - Song 8\t4:03\n9 - Song 9\t4:04\n10 - Song 10\t4:05\n"
            "\t4:06\n\t10:01");
        QCOMPARE(Captions(WithCaption(Panel("pnlInsideCover"), QRegularExpression(QStringLiteral("Song")))),
                 QStringList{expected});
        const auto back = WithCaption(Panel("pnlBackCover"), QRegularExpression(QStringLiteral("Song")));
        QCOMPARE(Captions(back), QStringList{expected});
        // on the back the list starts 1 cm right of the left spine
        QVERIFY(qAbs(back[0]->XPosInches() - (w->CoverSettings.LeftSpineWidth + 1 / 2.54)) < 0.02);
        QVERIFY(!MciMediaPresent(TCoverGeneration::TimesAlias)); // closed after the run
    }

    // No disc: Retry asks again, Cancel goes on without the time columns.
    void noDiscForTimes()
    {
        Boxes boxes(QMessageBox::Cancel);
        StartNew();
        UseDisc(dir.filePath(QStringLiteral("no-such-disc.cue")));
        SetTracks({"Song"});
        Layout(true, false, false);
        FinishFromPage1();
        QCOMPARE(boxes.texts, QStringList{QStringLiteral(
                                  "The Audio-CD is not present or is used by another application, in this case stop it "
                                  "and close the application.")});
        QCOMPARE(Captions(Texts(Panel("pnlInsideCover"))), QStringList{"1 - Song"});
    }

    // A disc image gives the times as a disc does: the drive list's last
    // item picks a cue sheet (one that holds no disc is refused, Cancel
    // keeps the drive chosen before), and Finish reads the times from it.
    void discImageGivesTheTimes()
    {
        Boxes boxes;
        const QString cue = WriteDisc(QStringLiteral("image"), {185, 61});
        const QString notes = dir.filePath(QStringLiteral("notes.cue"));
        {
            QFile f(notes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("These are my notes\n");
        }
        StartNew();
        auto *drives = Field<QComboBox>("cmbCDDrive");
        const int before = drives->currentIndex();
        const int imageItem = drives->count() - 1;
        QCOMPARE(drives->itemText(imageItem), QString::fromUtf8("Disc image\u2026"));
        if (before < 0) // no drive here: the item that adds images is no drive either
            QVERIFY(Wiz()->Inputs().Drive.isEmpty());
        auto pick = [&](const QString &file) {
            QString dialogName;
            TarvikTest::WhenModal<QFileDialog>(this, [&dialogName, file](QFileDialog *d) {
                dialogName = d->objectName();
                if (file.isEmpty())
                    d->reject();
                else
                    TarvikTest::ChooseFile(d, file);
            });
            drives->setFocus();
            drives->setCurrentIndex(drives->count() - 1);
            emit drives->activated(drives->count() - 1);
            QCOMPARE(dialogName, QStringLiteral("dlgDiscImage"));
        };
        pick(QString());
        QCOMPARE(drives->currentIndex(), before);
        pick(notes);
        QCOMPARE(drives->currentIndex(), before);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].startsWith(QStringLiteral("The file %1 holds no disc").arg(notes)), qPrintable(boxes.texts[0]));
        pick(cue);
        QCOMPARE(drives->currentData().toString(), cue);
        QCOMPARE(drives->currentText(), QStringLiteral("image.cue"));
        QCOMPARE(drives->count() - 1, imageItem + 1); // before the item that adds images
        QCOMPARE(Wiz()->Inputs().Drive, cue);

        SetTracks({"One", "Two"});
        Check("chkAutomaticallyAddTrackTime", true);
        Layout(true, false, false);
        FinishFromPage1();
        // the times after a tab in the inside cover's track list
        QCOMPARE(Captions(WithCaption(Panel("pnlInsideCover"), QRegularExpression(QStringLiteral("One")))),
                 QStringList{QStringLiteral("1 - One\t3:05\n2 - Two\t1:01")});
        QCOMPARE(boxes.texts.size(), 1);
    }

    // Every picture dialog (Insert image, the wizard's three buttons)
    // offers "All pictures" first, with every kind the program reads, then
    // the classic filters; the Windows metafiles only when they can be read.
    void pictureDialogsOfferEveryReadableKind()
    {
        QList<QStringList> offered;
        auto look = [&] {
            TarvikTest::WhenModal<QFileDialog>(this, [&offered](QFileDialog *d) {
                offered << d->nameFilters();
                d->reject();
            });
        };
        look();
        Action(*w, "mnuInsertImage")->trigger();
        StartNew();
        for (const char *button : {"btnImageFront", "btnImageInside", "btnImageBack"}) {
            look();
            QTest::mouseClick(Field<QToolButton>(button), Qt::LeftButton);
        }
        QCOMPARE(offered.size(), 4);
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        for (const QStringList &filters : offered) {
            QCOMPARE(filters, offered.first());
            QVERIFY2(filters[0].startsWith(QStringLiteral("All pictures (")), qPrintable(filters[0]));
            for (const char *kind : {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif", "*.tif", "*.tiff", "*.webp"})
                QVERIFY2(filters[0].contains(QLatin1String(kind) + QLatin1Char(' '))
                             || filters[0].endsWith(QLatin1String(kind) + QLatin1Char(')')),
                         kind);
            QCOMPARE(filters.mid(1, 3), (QStringList{"JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)",
                                                      "Bitmaps (*.bmp)"}));
            QCOMPARE(filters.contains(QStringLiteral("Enhanced Metafiles (*.emf)")), readable.contains("emf"));
            QCOMPARE(filters.contains(QStringLiteral("Metafiles (*.wmf)")), readable.contains("wmf"));
            QCOMPARE(filters[0].contains(QLatin1String("*.emf")), readable.contains("emf"));
        }
    }

    // A source that knows the lengths, the year and the pictures hands them
    // over with the titles: the time column takes the lengths and no disc
    // is asked for; an information box already typed keeps its text; the
    // disc the titles belong to becomes the wizard's drive.
    void titlesWithWhatTheirSourceKnew()
    {
        StartNew();
        Type("txtCDTitle", QStringLiteral("Kept"));
        const QString front = WritePicture(QStringLiteral("front.png"), QSize(300, 300));
        const QString back = WritePicture(QStringLiteral("back.png"), QSize(300, 200));
        TWizardTitles titles;
        titles.Tracks = {"One", "Two", "Three"};
        titles.TrackSeconds = {185, 0, 3600};
        titles.Year = QStringLiteral("1999");
        titles.DiscSource = dir.filePath(QStringLiteral("album.cue"));
        titles.FrontPicture = front;
        titles.BackPicture = back;
        Wiz()->ReceiveTitles(titles);

        QCOMPARE(Field<QLineEdit>("txtCDTitle")->text(), QStringLiteral("Kept"));
        QCOMPARE(Field<QLineEdit>("txtImageFront")->text(), front);
        QCOMPARE(Field<QLineEdit>("txtImageBack")->text(), back);
        QCOMPARE(Field<QComboBox>("cmbCDDrive")->currentData().toString(), titles.DiscSource);
        QCOMPARE(Field<QComboBox>("cmbCDDrive")->currentText(), QStringLiteral("album.cue"));
        QVERIFY(Field<QCheckBox>("chkAutomaticallyAddTrackTime")->isChecked());
        QCOMPARE(Wiz()->Inputs().TrackSeconds, titles.TrackSeconds);
        Next();
        QCOMPARE(Field<QLineEdit>("txtInfo")->text(), QStringLiteral("1999"));
        Field<QLineEdit>("txtInfo")->setText(QStringLiteral("Live"));
        Wiz()->ReceiveTitles(titles);
        QCOMPARE(Field<QLineEdit>("txtInfo")->text(), QStringLiteral("Live"));

        Layout(true, false, false);
        Next();
        Next(); // Finish: the unexpected-message answerer fails on a disc question
        QCOMPARE(Captions(WithCaption(Panel("pnlInsideCover"), QRegularExpression(QStringLiteral("One")))),
                 QStringList{"1 - One\t3:05\n2 - Two\n3 - Three\t60:00"});
        QCOMPARE(Panel("pnlFrontCover")->findChildren<TVelCDImageElement *>(Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(Panel("pnlBackCover")->findChildren<TVelCDImageElement *>(Qt::FindDirectChildrenOnly).size(), 1);

        // New titles without lengths have their times read from the disc again.
        titles.TrackSeconds.clear();
        Wiz()->ReceiveTitles(titles);
        QVERIFY(Wiz()->Inputs().TrackSeconds.isEmpty());
    }

    // Information bottom right: 1 pixel above the bottom and 2 pixels left
    // of the right edge, on the back cover of the right spine line.
    void informationBottomRight()
    {
        StartNew();
        Field<QLineEdit>("txtInfo")->setText(QStringLiteral("(c) 2024 Somebody"));
        FinishFromPage1();
        QWidget *inside = Panel("pnlInsideCover");
        const auto i = Texts(inside);
        QCOMPARE(Captions(i), QStringList{"(c) 2024 Somebody"});
        QCOMPARE(Bottom(i[0]), inside->height() - 1);
        QCOMPARE(i[0]->x() + i[0]->width(), inside->width() - 2);
        QWidget *back = Panel("pnlBackCover");
        const auto b = Texts(back);
        QCOMPARE(Captions(b), QStringList{"(c) 2024 Somebody"});
        QCOMPARE(Bottom(b[0]), back->height() - 1);
        QCOMPARE(b[0]->x() + b[0]->width(), Child<QWidget>(*back, "LineRight")->x() - 2);
    }

    // Spines: along the spine, centred by length, the left one 1 pixel from
    // the left edge, the right one touching the right edge.
    void spines()
    {
        StartNew();
        Type("txtCDTitle", QStringLiteral("Title"));
        Type("txtCDAuthor", QStringLiteral("Artist"));
        Check("chkDontDisplayOnFront", true);
        FinishFromPage1();
        QVERIFY(Texts(Panel("pnlFrontCover")).isEmpty());
        QWidget *back = Panel("pnlBackCover");
        const auto spines = WithCaption(back, QRegularExpression(QStringLiteral("^Artist - Title$")));
        QCOMPARE(spines.size(), 2);
        const TVelRotateLabel *left = spines[0]->x() < spines[1]->x() ? spines[0] : spines[1];
        const TVelRotateLabel *right = left == spines[0] ? spines[1] : spines[0];
        QCOMPARE(left->x(), 1);
        QCOMPARE(right->x() + right->width(), back->width());
        QVERIFY(left->height() > left->width()); // runs along the spine
        QVERIFY(qAbs(left->y() - (back->height() - left->height()) / 2) <= 1);
        QVERIFY(qAbs(right->y() - (back->height() - right->height()) / 2) <= 1);
    }

    // Three pictures, fitted to the front, the inside and the back cover
    // between the spines.
    void pictures()
    {
        StartNew();
        Field<QLineEdit>("txtImageFront")->setText(WritePicture(QStringLiteral("f.png"), QSize(300, 200)));
        Field<QLineEdit>("txtImageInside")->setText(WritePicture(QStringLiteral("i.png"), QSize(200, 300)));
        Field<QLineEdit>("txtImageBack")->setText(WritePicture(QStringLiteral("b.png"), QSize(400, 300)));
        const int snapshots = w->HistorySnapshots;
        FinishFromPage1();
        const std::pair<const char *, TFitStyle> fits[] = {
            {"pnlFrontCover", fsFront}, {"pnlInsideCover", fsInside}, {"pnlBackCover", fsBack}};
        for (const auto &[panel, fit] : fits) {
            const auto images = Panel(panel)->findChildren<TVelCDImageElement *>(Qt::FindDirectChildrenOnly);
            QCOMPARE(images.size(), 1);
            QCOMPARE(images.first()->FitStyle(), fit);
        }
        QCOMPARE(w->HistorySnapshots, snapshots + 1);
        QVERIFY(!w->HasSelection());
    }

    // The progress window blinks every 500 ms while shown and stops when
    // hidden.
    void progressWindowBlinks()
    {
        TfrmCreatingDialog creating(w.get());
        creating.show();
        QCOMPARE(Child<QLabel>(creating, "lblCreating")->text(), QStringLiteral("Please wait..."));
        QCOMPARE(creating.windowTitle(), QApplication::applicationDisplayName());
        QVERIFY(creating.Highlighted());
        QVERIFY(QTest::qWaitFor([&] { return !creating.Highlighted(); }, 1500));
        QVERIFY(QTest::qWaitFor([&] { return creating.Highlighted(); }, 1500));
        creating.hide();
        QVERIFY(!creating.Blinking());
    }
};

TARVIK_APP_TEST_MAIN(TestWizard)
#include "test_wizard.moc"
