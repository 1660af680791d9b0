// The disc information windows with real widgets: the client's status and
// match windows following its signals, the track-list window over a local
// CDDB folder and a CD player database, and the CDDB window against a
// scripted server on 127.0.0.1, each handing titles to a fake wizard.

#include "CDDBClientWindows.h"
#include "CDDBFreeDB.h"
#include "CDDBParser.h"
#include "DiscTestSupport.h"
#include "ScriptedCddbServer.h"
#include "CDPlayerDatabase.h"
#include "FreeDB.h"
#include "FreeDBSettings.h"
#include "MessageBoxes.h"
#include "MusicTestSupport.h"
#include "TVKRegistry.h"
#include "TestSupport.h"
#include "WizardLines.h"
#include "uCDDBFRM.h"
#include "uMultipleCd.h"
#include "uResource.h"
#include "uStatusCDDB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

// Builds a CDDB multi-line reply: the status line, then the entry, then a lone "." line that ends
// the reply. The entry must end with its own "\r\n", or the dot would join its last line. For
// example, ReadReply("210 x y", "A\r\n") gives "210 x y\r\nA\r\n.\r\n".
QByteArray ReadReply(const QByteArray &header, const QByteArray &entry)
{
    return header + "\r\n" + entry + ".\r\n";
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders first, so nested paths such as "rock/inner/0a0b0c0e" can be
    // written into a fresh temporary folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A short write counts as a failure too. qFatal stops the whole test run rather than letting a
    // case go on with a fixture that is missing or cut short.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The wizard as the windows see it: its track lines, and what it received.
struct TFakeWizard : TWizardLinesTarget {
    // The lines the windows read as the wizard's current tracks. The track-list window shows them
    // in its inserted list and hands them back when nothing else is chosen.
    QStringList Lines;
    QString Source; // the drive or disc image chosen
    // Every hand-over in order, so a case can check how many times titles arrived and what each
    // carried. A Cancel or a failed lookup must leave it unchanged.
    QList<TWizardTitles> Received;
    QStringList CurrentTrackLines() const override { return Lines; }
    void ReceiveTitles(const TWizardTitles &titles) override { Received << titles; }
    QString CurrentDiscSource() const override { return Source; }
};

using TarvikTest::Child;
using TarvikTest::ChooseFile;
using TarvikTest::WhenModal;

// Collects a list's texts in row order, so a whole list can be compared with one QCOMPARE.
QStringList Texts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Same as the list version, for the item texts of a combo box, editable ones included.
QStringList Texts(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// Each private slot is a Qt Test case, and data slots feed rows to the case of the same name. init
// runs before every case and resets the shared settings, so no case sees another's CDDB folder, CD
// player database, draft or messages.
class TestCddbWindows : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Path of a cue sheet written once for the blues sample. Cases use it as a disc image whose
    // disc ID they expect to be fd0b9912.
    QString bluesCue;
    QStringList messages; // every message box's text, in order

    // Builds a client parented to the test object, aimed at a scripted server on the loopback
    // address, with the blues cue sheet as its drive. A query then sends that disc's ID without
    // any real drive.
    TCDDBFreeDB *MakeClient(quint16 port)
    {
        auto *client = new TCDDBFreeDB(this);
        client->CDDBServerName = QStringLiteral("127.0.0.1");
        client->CDDBServerPort = port;
        client->UserName = QStringLiteral("user@example.org");
        client->HostName = QStringLiteral("testhost");
        client->ClientName = QStringLiteral("Tarvik");
        client->ClientVersion = QStringLiteral("1.14");
        // The index AddDiscImage returns is passed straight on, so the image becomes the selected
        // drive before any query.
        client->SelectCDDrive(client->AddDiscImage(bluesCue));
        return client;
    }

private slots:
    void initTestCase()
    {
        // The blues cue sheet is written under the temporary folder, which lives as long as the
        // test object, so every case can reuse it.
        bluesCue = DiscTest::SampleCueSheet(dir.path(), DiscTest::SampleFolder() + QStringLiteral("/blues/fd0b9912"));
        // Replaces every message box with a recorder that keeps the text and answers Ok, so no
        // modal box blocks a case. serverWordsShownAsPlainText lifts it for a while to see a real
        // box.
        MessageBoxes::SetAnswerer([this](QMessageBox::Icon, const QString &text) {
            messages << text;
            return QMessageBox::Ok;
        });
    }

    void init()
    {
        // Messages are compared whole in many cases, so each case starts with none.
        messages.clear();
        // Resets the draft that freeDbKeepsWhatWasTyped shows surviving from one opening of the
        // FreeDB window to the next.
        FreeDBDraft() = TFreeDBDraft{};
        // An empty folder preference and no CD player database file leave the track-list window
        // with no sources, unless a case adds them.
        TVKRegistry::WritePreference(TVKRegistry::prCDDBFolder, QString());
        QFile::remove(CDPlayerIniPath());
    }

    // Nothing to choose from: the lists stay empty and OK hands over the
    // wizard's own lines.
    void trackListEmpty_data()
    {
        // Both rows must give the same tracks; only the HasArtistTitle flag follows the check box.
        QTest::addColumn<bool>("artistToo");
        QTest::newRow("tracks only") << false;
        QTest::newRow("artist and title too") << true;
    }
    void trackListEmpty()
    {
        QFETCH(bool, artistToo);
        TFakeWizard wizard;
        wizard.Lines = {QStringLiteral("Mine one"), QStringLiteral("Mine two")};
        TfrmCDDB window(wizard);
        window.show();
        // The window is checked right after show(): opening reads all sources at once.
        QCOMPARE(window.windowTitle(), QStringLiteral("Get titles from a CDs database"));
        QCOMPARE(Child<QComboBox>(&window, "cmbArtist")->count(), 0);
        QCOMPARE(Child<QComboBox>(&window, "cmbAlbum")->count(), 0);
        QCOMPARE(Child<QListWidget>(&window, "lstTracks")->count(), 0);
        // With no sources, the inserted list starts as the wizard's own lines, in their order.
        QCOMPARE(Texts(Child<QListWidget>(&window, "lstInsertedTracks")), wizard.Lines);
        // The count label follows the inserted list: two lines here.
        QCOMPARE(Child<QLabel>(&window, "lblTracksNr")->text(), QStringLiteral("2"));
        // The note is only for sources that could not be read. With none configured, it stays
        // hidden.
        QVERIFY(!Child<QLabel>(&window, "lblSourceNote")->isVisible());
        Child<QCheckBox>(&window, "chkInsertArtistName")->setChecked(artistToo);
        QTest::mouseClick(Child<QPushButton>(&window, "btnOK"), Qt::LeftButton);
        QCOMPARE(wizard.Received.size(), 1);
        QCOMPARE(wizard.Received[0].Tracks, wizard.Lines);
        QCOMPARE(wizard.Received[0].HasArtistTitle, artistToo);
        // With nothing chosen, the artist stays empty even when the box is checked. HasArtistTitle
        // then only mirrors the check box.
        QCOMPARE(wizard.Received[0].Artist, QString());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
    }

    // The samples folder and a CD player database that shares an artist and
    // an album with it: both listed once, the database's tracks; then the
    // tracks are put together with the buttons and handed over.
    void trackListMerged()
    {
        // The samples folder is the first source, giving most of the artists listed below.
        TVKRegistry::WritePreference(TVKRegistry::prCDDBFolder, DiscTest::SampleFolder());
        // Two sections, each keyed by a bracketed ID, with ARTIST, TITLE, NUMTRACKS and numbered
        // track lines. The first shares the artist Madonna with the samples folder; the second
        // adds Zucchero, found only here.
        WriteFile(CDPlayerIniPath(), "[7a0b1c2d]\nARTIST=Madonna\nTITLE=Ray of light\nNUMTRACKS=2\n"
                                     "0=Drowned World\n1=Swim\n"
                                     "[7a0b1c2e]\nARTIST=Zucchero\nTITLE=Oro\nNUMTRACKS=1\n0=Diamante\n");
        TFakeWizard wizard;
        wizard.Lines = {QStringLiteral("Mine")};
        TfrmCDDB window(wizard);
        window.show();
        auto *artists = Child<QComboBox>(&window, "cmbArtist");
        auto *albums = Child<QComboBox>(&window, "cmbAlbum");
        auto *tracks = Child<QListWidget>(&window, "lstTracks");
        auto *inserted = Child<QListWidget>(&window, "lstInsertedTracks");
        // Artists come sorted and each appears once, even though Madonna is in both sources.
        QCOMPARE(Texts(artists), (QStringList{"Adele", "Beethoven", "Madonna", "Mozart", "Nightwish", "Ray Charles",
                                              "Van Halen", "Various", "Zucchero"}));
        // The first artist is selected at opening, and its albums fill the second box.
        QCOMPARE(artists->currentText(), QStringLiteral("Adele"));
        QCOMPARE(Texts(albums), QStringList{"21"}); // two entries of one album
        artists->setCurrentIndex(artists->findText(QStringLiteral("Madonna")));
        // The database's album and the folder's album are listed side by side. The first one,
        // current after the artist change, shows the database's two tracks.
        QCOMPARE(Texts(albums), (QStringList{"Ray of light", "The Immaculate Collection"}));
        QCOMPARE(Texts(tracks), (QStringList{"Drowned World", "Swim"}));
        albums->setCurrentIndex(1);
        // The folder's album has 17 tracks. Switching back to index 0 restores the two database
        // tracks for the steps below.
        QCOMPARE(tracks->count(), 17);
        albums->setCurrentIndex(0);

        QTest::mouseClick(Child<QPushButton>(&window, "btnSelectAllTracks"), Qt::LeftButton);
        // Select all and unselect all act on the candidate tracks only, not on the inserted list.
        QCOMPARE(tracks->selectedItems().size(), 2);
        QTest::mouseClick(Child<QPushButton>(&window, "btnUnselectAllTracks"), Qt::LeftButton);
        QCOMPARE(tracks->selectedItems().size(), 0);
        // Row 1 is selected before row 0. The result (Drowned World, then Swim) shows that Move
        // appends in list order, not in the order of selection.
        tracks->item(1)->setSelected(true);
        tracks->item(0)->setSelected(true);
        QTest::mouseClick(Child<QToolButton>(&window, "btnMove"), Qt::LeftButton);
        tracks->item(0)->setSelected(false);
        // Only Swim is still selected, and Move appends it again. Duplicates are kept, giving four
        // inserted lines.
        QTest::mouseClick(Child<QToolButton>(&window, "btnMove"), Qt::LeftButton);
        QCOMPARE(Texts(inserted), (QStringList{"Mine", "Drowned World", "Swim", "Swim"}));
        QCOMPARE(Child<QLabel>(&window, "lblTracksNr")->text(), QStringLiteral("4"));

        inserted->clearSelection();
        inserted->item(1)->setSelected(true);
        inserted->item(2)->setSelected(true);
        // Up moves the selected block as a whole: rows 1 and 2 go above Mine and stay selected, so
        // the following Down clicks act on the same two lines.
        QTest::mouseClick(Child<QToolButton>(&window, "btnUp"), Qt::LeftButton);
        QCOMPARE(Texts(inserted), (QStringList{"Drowned World", "Swim", "Mine", "Swim"}));
        QVERIFY(inserted->item(0)->isSelected() && inserted->item(1)->isSelected());
        // First Down: the block at rows 0–1 goes to 1–2 (Mine, Drowned World, Swim, Swim). Second
        // Down: it goes to 2–3 (Mine, Swim, Drowned World, Swim).
        QTest::mouseClick(Child<QToolButton>(&window, "btnDown"), Qt::LeftButton);
        QTest::mouseClick(Child<QToolButton>(&window, "btnDown"), Qt::LeftButton);
        QCOMPARE(Texts(inserted), (QStringList{"Mine", "Swim", "Drowned World", "Swim"}));
        inserted->clearSelection();
        inserted->item(3)->setSelected(true);
        inserted->item(0)->setSelected(true);
        // Delete removes every selected row whatever the order of selection: the rows holding Mine
        // and the last Swim, leaving two.
        QTest::mouseClick(Child<QToolButton>(&window, "btnDelete"), Qt::LeftButton);
        QCOMPARE(Texts(inserted), (QStringList{"Swim", "Drowned World"}));
        QCOMPARE(Child<QLabel>(&window, "lblTracksNr")->text(), QStringLiteral("2"));

        Child<QCheckBox>(&window, "chkInsertArtistName")->setChecked(true);
        // OK hands over the inserted list as it now stands, not the candidate tracks.
        QTest::mouseClick(Child<QPushButton>(&window, "btnOK"), Qt::LeftButton);
        QCOMPARE(wizard.Received.size(), 1);
        QCOMPARE(wizard.Received[0].Tracks, (QStringList{"Swim", "Drowned World"}));
        QVERIFY(wizard.Received[0].HasArtistTitle);
        // Artist and title come from the current artist and album boxes, here the database's disc.
        QCOMPARE(wizard.Received[0].Artist, QStringLiteral("Madonna"));
        QCOMPARE(wizard.Received[0].Title, QStringLiteral("Ray of light"));

        // Cancel hands nothing over.
        TfrmCDDB again(wizard);
        // A second window on the same wizard, closed with Escape.
        again.show();
        QTest::keyClick(&again, Qt::Key_Escape);
        QVERIFY(!again.isVisible());
        QCOMPARE(again.result(), int(QDialog::Rejected));
        // Still one hand-over: the rejected window gave nothing to the wizard.
        QCOMPARE(wizard.Received.size(), 1);
    }

    // An entry file too large to read is told like any other unreadable
    // one: counted in the note line, its reason in the note's tip.
    void trackListTooLargeEntry()
    {
        QTemporaryDir folder;
        // A small valid entry beside the big one, so the window has something to list and the note
        // counts only the big file.
        WriteFile(folder.filePath(QStringLiteral("rock/0a0b0c0d")), "DTITLE=Real / Album\nTTITLE0=One\n");
        QByteArray big = "DTITLE=Big / Album\nTTITLE0=Two\n";
        // The padding alone is MaxEntryFileSize bytes. With the two text lines, the file is over
        // the limit by their length.
        big += QByteArray(MaxEntryFileSize, '#');
        WriteFile(folder.filePath(QStringLiteral("rock/0a0b0c0e")), big);
        TVKRegistry::WritePreference(TVKRegistry::prCDDBFolder, folder.path());

        TFakeWizard wizard;
        TfrmCDDB window(wizard);
        window.show();
        // Only the readable entry gives an artist; the oversized file adds none.
        QCOMPARE(Texts(Child<QComboBox>(&window, "cmbArtist")), QStringList{"Real"});
        auto *note = Child<QLabel>(&window, "lblSourceNote");
        QVERIFY(note->isVisible());
        // The note text is Str(8150) filled with the count of unreadable files, one here. The
        // tooltip is Str(9965) naming the oversized file.
        QCOMPARE(note->text(), Str(8150).arg(1));
        QCOMPARE(note->toolTip(), Str(9965).arg(folder.filePath(QStringLiteral("rock/0a0b0c0e"))));
    }

    // Files that are no entries, in a folder that holds one: the real entry
    // is listed, the rest is told, nothing hangs on a pipe or a device.
    void trackListOddFolder()
    {
        QTemporaryDir odd;
        WriteFile(odd.filePath(QStringLiteral("rock/0a0b0c0d")), "DTITLE=Real / Album\nTTITLE0=One\n");
        QByteArray binary(4096, '\0');
        // Fills the file with a repeating spread of byte values, including zero bytes, so it has
        // no text lines.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char(i * 37 % 256);
        WriteFile(odd.filePath(QStringLiteral("rock/binary")), binary);
        // 2 MiB of one character with no DTITLE line.
        WriteFile(odd.filePath(QStringLiteral("rock/huge")), QByteArray(2 * 1024 * 1024, 'x'));
        // An entry one level below a category folder. Like the file at the root on the next line,
        // its artist must not appear in the list.
        WriteFile(odd.filePath(QStringLiteral("rock/inner/0a0b0c0e")), "DTITLE=Inner / Folder\n");
        WriteFile(odd.filePath(QStringLiteral("stray")), "DTITLE=Root / Level\n");
        // A named pipe with no writer: opening it for reading would block.
        QCOMPARE(::mkfifo(QFile::encodeName(odd.filePath(QStringLiteral("rock/fifo"))).constData(), 0600), 0);
        // A link to a device that yields zero bytes without end.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), odd.filePath(QStringLiteral("rock/zero"))));
        QVERIFY(QDir().mkpath(odd.filePath(QStringLiteral("misc"))));
        // A link in a second category folder that leads to the pipe, so the pipe is also reached
        // through a link.
        QVERIFY(QFile::link(odd.filePath(QStringLiteral("rock/fifo")), odd.filePath(QStringLiteral("misc/fifo-link"))));
        TVKRegistry::WritePreference(TVKRegistry::prCDDBFolder, odd.path());
        // a database that is a folder
        QVERIFY(QDir().mkpath(CDPlayerIniPath()));
        auto removeFolder = qScopeGuard([] { QDir(CDPlayerIniPath()).removeRecursively(); });

        TFakeWizard wizard;
        TfrmCDDB window(wizard);
        window.show();
        // Only the readable entry is listed. The window must finish opening at all, which is what
        // shows that the pipe and the device did not stall it.
        QCOMPARE(Texts(Child<QComboBox>(&window, "cmbArtist")), QStringList{"Real"});
        QCOMPARE(Texts(Child<QListWidget>(&window, "lstTracks")), QStringList{"One"});
        auto *note = Child<QLabel>(&window, "lblSourceNote");
        QVERIFY(note->isVisible());
        // Each failing source gets its own sentence in the note: the folder's files and the
        // database.
        QVERIFY2(note->text().contains(QLatin1String("files of the CDDB folder could not be read")), qPrintable(note->text()));
        QVERIFY2(note->text().contains(QLatin1String("The CD player database could not be read")), qPrintable(note->text()));
    }

    // The CD-Text of the disc chosen in the wizard is listed among the other
    // sources and comes up first.
    void trackListDiscText()
    {
        WriteFile(CDPlayerIniPath(), "[7a0b1c2d]\nARTIST=Zucchero\nTITLE=Oro\nNUMTRACKS=1\n0=Diamante\n");
        // Writes a cue sheet for a two-track image, whose text is then replaced by one that
        // carries CD-Text.
        const QString cue = DiscTest::WriteCueSheet(dir.path(), QStringLiteral("text"), {150, 900}, 3000);
        // Disc performer and title, a title for each track, and for the second track its own
        // performer and a title that looks like HTML.
        WriteFile(cue, QStringLiteral("PERFORMER \"Аквариум\"\nTITLE \"Радио Африка\"\nFILE \"text.bin\" BINARY\n"
                                      "  TRACK 01 AUDIO\n    TITLE \"Рок-н-ролл мёртв\"\n    INDEX 01 00:00:00\n"
                                      "  TRACK 02 AUDIO\n    TITLE \"<b>Not bold</b>\"\n    PERFORMER \"Guest\"\n"
                                      "    INDEX 01 00:10:00\n")
                           .toUtf8());
        TFakeWizard wizard;
        // The wizard's source is this cue sheet, so the window reads the CD-Text of the disc
        // chosen in the wizard.
        wizard.Source = cue;
        TfrmCDDB window(wizard);
        window.show();
        auto *artists = Child<QComboBox>(&window, "cmbArtist");
        // The CD-Text artist is sorted in with the database's artist.
        QCOMPARE(Texts(artists), (QStringList{"Zucchero", "Аквариум"}));
        // The disc's artist comes up selected even though it is not first in the sort, with its
        // album current.
        QCOMPARE(artists->currentText(), QStringLiteral("Аквариум"));
        QCOMPARE(Child<QComboBox>(&window, "cmbAlbum")->currentText(), QStringLiteral("Радио Африка"));
        // A track with its own performer is shown as "performer / title". The markup stays plain
        // characters.
        QCOMPARE(Texts(Child<QListWidget>(&window, "lstTracks")),
                 (QStringList{"Рок-н-ролл мёртв", "Guest / <b>Not bold</b>"}));
    }

    // "From music files…" on a folder: titles, lengths, year and the album
    // picture go to the wizard at once, and the window closes.
    void musicFilesHandOver()
    {
        QTemporaryDir music;
        const QByteArray front = MusicTest::Png(qRgb(250, 200, 0));
        // Two tagged FLAC files of 125 and 4 seconds. Only b.flac carries a year and only a.flac a
        // front picture, so the hand-over must combine both files.
        MusicTest::TaggedFlac(music.filePath("b.flac"), 125, {"Второй", "Группа", "Альбом", "", "2", "", "1991"});
        MusicTest::TaggedFlac(music.filePath("a.flac"), 4, {"Первый", "Группа", "Альбом", "", "1", "", ""},
                              {{front, true}});
        TFakeWizard wizard;
        wizard.Lines = {QStringLiteral("Old")};
        TfrmCDDB window(wizard);
        window.show();
        // The ellipsis in the button text is the single character U+2026.
        QCOMPARE(Child<QPushButton>(&window, "btnMusicFiles")->text(), QStringLiteral("From &music files…"));
        // The file-dialog handler must be set before the action is triggered: the dialog's exec
        // blocks that call until it is answered.
        WhenModal<QFileDialog>(&window, [&music](QFileDialog *dialog) { ChooseFile(dialog, music.path()); });
        window.findChild<QAction *>(QStringLiteral("actMusicFolder"))->trigger();
        // No message box: every file was read.
        QCOMPARE(messages, QStringList());
        QCOMPARE(wizard.Received.size(), 1);
        const TWizardTitles &got = wizard.Received[0];
        QCOMPARE(got.Tracks, (QStringList{"Первый", "Второй"}));
        // The lengths follow the titles' order: the 4-second file holds the first track.
        QCOMPARE(got.TrackSeconds, (QList<int>{4, 125}));
        QVERIFY(got.HasArtistTitle);
        QCOMPARE(got.Artist, QStringLiteral("Группа"));
        QCOMPARE(got.Title, QStringLiteral("Альбом"));
        // The year that only b.flac carries still reaches the hand-over.
        QCOMPARE(got.Year, QStringLiteral("1991"));
        // Titles from music files carry no disc, so the wizard gets no disc source for its times.
        QCOMPARE(got.DiscSource, QString());
        // The picture is handed over as a file path, and its bytes must equal the PNG embedded in
        // a.flac.
        QFile picture(got.FrontPicture);
        QVERIFY2(picture.open(QIODevice::ReadOnly), qPrintable(got.FrontPicture));
        QCOMPARE(picture.readAll(), front);
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    // What cannot be read is shown first and the rest handed over; with
    // nothing readable the window stays open. A cue sheet hands over its
    // text with its disc for the times.
    void musicFilesProblems()
    {
        QTemporaryDir music;
        MusicTest::TaggedMp3(music.filePath("good.mp3"), 3, {"Good", "Band", "Album", "", "1", "", ""});
        // 300 bytes of one repeated value, named with markup and an entity. The message then shows
        // whether the path was kept literal or taken as rich text.
        MusicTest::WriteBytes(music.filePath("<b>broken&amp;.mp3"), QByteArray(300, '\x11'));
        TFakeWizard wizard;
        TfrmCDDB window(wizard);
        window.show();
        // Only the broken file: nothing is readable, so one message, no hand-over, and the window
        // stays open for another choice.
        window.TakeTitlesFromFiles({music.filePath("<b>broken&amp;.mp3")});
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(music.filePath("<b>broken&amp;.mp3")), qPrintable(messages[0]));
        QVERIFY(messages[0].endsWith(QLatin1String("No titles could be read from what was chosen.")));
        // Neither the path's markup nor the entity may turn the message into rich text.
        QVERIFY(!Qt::mightBeRichText(messages[0]));
        QCOMPARE(wizard.Received.size(), 0);
        QVERIFY(window.isVisible());

        messages.clear();
        // The whole folder: the broken file is still told in one message, and the good one is
        // handed over with its length.
        window.TakeTitlesFromFiles({music.path()});
        QCOMPARE(messages.size(), 1);
        QCOMPARE(wizard.Received.size(), 1);
        QCOMPARE(wizard.Received[0].Tracks, QStringList{"Good"});
        QCOMPARE(wizard.Received[0].TrackSeconds, QList<int>{3});
        // The MP3 carries no picture, so no picture path is handed over.
        QCOMPARE(wizard.Received[0].FrontPicture, QString());

        const QString cue = DiscTest::WriteCueSheet(music.path(), QStringLiteral("image"), {150, 900}, 3000);
        // A cue sheet whose single track gets its title from the sheet's own text.
        WriteFile(cue, "TITLE \"Sheet\"\nPERFORMER \"Band\"\nFILE \"image.bin\" BINARY\n  TRACK 01 AUDIO\n"
                       "    TITLE \"One\"\n    INDEX 01 00:00:00\n");
        TfrmCDDB again(wizard);
        again.show();
        // The first window already accepted, so a fresh one is used for the cue sheet.
        again.TakeTitlesFromFiles({cue});
        QCOMPARE(wizard.Received.size(), 2);
        QCOMPARE(wizard.Received[1].Tracks, QStringList{"One"});
        QCOMPARE(wizard.Received[1].Title, QStringLiteral("Sheet"));
        QCOMPARE(wizard.Received[1].DiscSource, cue);
        // The sheet gives no lengths; the wizard takes times from the disc named in DiscSource.
        QCOMPARE(wizard.Received[1].TrackSeconds, QList<int>());
    }

    // The boxes from the settings, the drive list with its disc image item,
    // and the checks before a network action; "Get the CD info" works once.
    void freeDbOpeningAndChecks()
    {
        TFakeWizard wizard;
        TfrmFreeDB window(wizard);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Connect to the FreeDB Internet Database"));
        QCOMPARE(Child<QLineEdit>(&window, "eUserMail")->text(), QString());
        QVERIFY(Child<QCheckBox>(&window, "chkSaveLocal")->isChecked());
        auto *servers = Child<QComboBox>(&window, "cmbServers");
        // The server box holds the default server as "host port".
        QCOMPARE(Texts(servers), QStringList{"gnudb.gnudb.org 8880"});
        auto *drives = Child<QComboBox>(&window, "cmbCDDrives");
        // The last drive entry opens a file dialog for a disc image instead of naming a drive.
        QCOMPARE(drives->itemText(drives->count() - 1), QString::fromUtf8("Disc image\u2026"));
        QCOMPARE(window.Client()->ClientName, QStringLiteral("Tarvik"));
        QCOMPARE(window.Client()->ClientVersion, QStringLiteral("1.14"));

        auto *connectButton = Child<QPushButton>(&window, "btnConnect");
        // Connect with no mail gives Str(9100) and disables the button. The window stays open so
        // the user can fix the box.
        QTest::mouseClick(connectButton, Qt::LeftButton);
        QCOMPARE(messages, QStringList{Str(9100)});
        QVERIFY(!connectButton->isEnabled());
        QVERIFY(window.isVisible());

        // Further checks through the other network action.
        auto *refresh = Child<QPushButton>(&window, "btnRefreshServer");
        // Each step fixes the previous complaint so the next check is reached. With a mail set,
        // Refresh stops at Str(9110); a local-copy folder that does not exist gives Str(9105).
        Child<QLineEdit>(&window, "eUserMail")->setText(QStringLiteral("me@example.org"));
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(messages.last(), Str(9110));
        Child<QLineEdit>(&window, "eLocalCopy")->setText(dir.filePath(QStringLiteral("none")));
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(messages.last(), Str(9105));
        Child<QCheckBox>(&window, "chkSaveLocal")->setChecked(false);
        // With saving off, a server text without a port cannot be split into host and port.
        servers->setEditText(QStringLiteral("gnudb.gnudb.org"));
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(messages.last(), QStringLiteral("Unable to decode the port number from the string\ngnudb.gnudb.org"));
        // No check passed, so no connection was opened.
        QCOMPARE(window.Client()->Connected(), false);
    }

    // A failed check leaves "Get the CD info" disabled until a box changes.
    // Cancel (or Escape) keeps what was typed, and the disc image chosen,
    // for the next opening in this run without storing it.
    void freeDbKeepsWhatWasTyped()
    {
        TFakeWizard wizard;
        {
            // The first window lives in its own block, so it is destroyed before the next
            // openings.
            TfrmFreeDB window(wizard);
            window.show();
            auto *connectButton = Child<QPushButton>(&window, "btnConnect");
            QTest::mouseClick(connectButton, Qt::LeftButton);
            QCOMPARE(messages, QStringList{Str(9100)});
            QVERIFY(!connectButton->isEnabled());
            auto *mail = Child<QLineEdit>(&window, "eUserMail");
            mail->setFocus();
            // Typing into a box enables Connect again after the failed check.
            QTest::keyClicks(mail, QStringLiteral("me@example.org"));
            QVERIFY(connectButton->isEnabled());
            // Server text, save check box and disc image are all changed, so each one can be
            // checked after the reopening.
            Child<QComboBox>(&window, "cmbServers")->setEditText(QStringLiteral("127.0.0.1 1"));
            Child<QCheckBox>(&window, "chkSaveLocal")->setChecked(false);
            QVERIFY(window.UseDiscImage(bluesCue));
            // Cancel, not OK: the values must still come back.
            QTest::mouseClick(Child<QPushButton>(&window, "btnCancel"), Qt::LeftButton);
        }
        // Two openings, each closed with Escape, show that the values also survive a second
        // cancel.
        for (int opening = 0; opening < 2; ++opening) {
            TfrmFreeDB again(wizard);
            again.show();
            QCOMPARE(Child<QLineEdit>(&again, "eUserMail")->text(), QStringLiteral("me@example.org"));
            QCOMPARE(Child<QComboBox>(&again, "cmbServers")->currentText(), QStringLiteral("127.0.0.1 1"));
            QVERIFY(!Child<QCheckBox>(&again, "chkSaveLocal")->isChecked());
            QCOMPARE(Child<QComboBox>(&again, "cmbCDDrives")->currentText(), bluesCue);
            QCOMPARE(again.SelectedSource(), bluesCue);
            // The kept disc image is also the new window's selected drive, so its client computes
            // the blues disc ID.
            QCOMPARE(again.Client()->ComputeDiscID(), QStringLiteral("fd0b9912"));
            QTest::keyClick(&again, Qt::Key_Escape);
        }
        // The settings file still has no mail: the kept values live only in this run.
        QCOMPARE(ReadFreeDBSettings().UserName, QString()); // nothing checked, nothing stored
        // Only the first check's message: nothing inside the loop triggered a check.
        QCOMPARE(messages.size(), 1);
    }

    // A cue sheet chosen as the drive; a file that is no disc image, and a
    // dialog left with Cancel, leave the list as it was.
    void freeDbDiscImage()
    {
        TFakeWizard wizard;
        TfrmFreeDB window(wizard);
        window.show();
        auto *drives = Child<QComboBox>(&window, "cmbCDDrives");
        const int before = drives->count();
        // The disc-image entry is found by its item data, -1, not by its text.
        const int imageItem = drives->findData(-1);
        const int selected = drives->currentIndex();

        // The handler is set first, because the dialog opens modally from the activated signal.
        WhenModal<QFileDialog>(this, [](QFileDialog *d) { d->reject(); });
        // The index is set as a user's pick would set it, then activated is emitted by hand, since
        // setCurrentIndex alone does not emit it.
        drives->setCurrentIndex(imageItem);
        emit drives->activated(imageItem);
        // A rejected dialog restores the drive that was selected before.
        QCOMPARE(drives->currentIndex(), selected);

        const QString notACue = dir.filePath(QStringLiteral("notes.cue"));
        WriteFile(notACue, "These are my notes\nTRACK nothing\n");
        // A .cue file whose text is not a cue sheet is refused with one message, which starts with
        // Str(9125) filled with its path. The list keeps its size.
        QVERIFY(!window.UseDiscImage(notACue));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(Str(9125).arg(notACue)), qPrintable(messages[0]));
        QCOMPARE(drives->count(), before);

        QString dialogName;
        WhenModal<QFileDialog>(this, [&](QFileDialog *d) {
            // Records the dialog's object name, to check that the drive box opened its own dialog.
            dialogName = d->objectName();
            ChooseFile(d, bluesCue);
        });
        drives->setCurrentIndex(imageItem);
        emit drives->activated(imageItem);
        QCOMPARE(dialogName, QStringLiteral("dlgDiscImage"));
        // An accepted image adds one drive entry.
        QCOMPARE(drives->count(), before + 1);
        QCOMPARE(drives->currentText(), bluesCue);
        // The image takes the index the disc-image entry had, so that entry, which was last, moves
        // down and stays last.
        QCOMPARE(drives->currentIndex(), imageItem);
        // Choosing the image also selects it in the client, giving the blues disc ID.
        QCOMPARE(window.Client()->ComputeDiscID(), QStringLiteral("fd0b9912"));
        // No new message on this path.
        QCOMPARE(messages.size(), 1);
    }

    // The road a user takes: the track-list window, its link, a disc image
    // of a sample as the drive, "Get the CD info" against the server, and
    // the titles in the wizard with the local copy written. Level 6 sends
    // UTF-8; an entry kept in ISO-8859-1 is read as such. A local copy that
    // cannot be written is told and the titles are handed over all the same.
    void freeDbRoad_data()
    {
        QTest::addColumn<QByteArray>("dtitle");
        QTest::addColumn<QByteArray>("track");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstTrack");
        QTest::addColumn<bool>("copyFails");
        // Raw UTF-8 bytes for the server's entry, with the expected strings given as code points.
        // The row checks that a level-6 reply is read as UTF-8.
        QTest::newRow("utf-8, japanese") << QByteArray("\xe5\xae\x87\xe5\xa4\x9a\xe7\x94\xb0\xe3\x83\x92\xe3\x82\xab\xe3\x83\xab / "
                                                      "\xe5\x88\x9d\xe6\x81\x8b")
                                          << QByteArray("\xe5\xa4\x9c\xe7\xa9\xba")
                                          << QString::fromUtf8("\u5b87\u591a\u7530\u30d2\u30ab\u30eb")
                                          << QString::fromUtf8("\u521d\u604b") << QString::fromUtf8("\u591c\u7a7a")
                                          << false;
        // The byte 0xe9 followed by a space is not valid UTF-8. The expected é can only come from
        // reading the entry as ISO-8859-1.
        QTest::newRow("iso-8859-1") << QByteArray("Caf\xe9 Tacvba / Re") << QByteArray("La ingrata (\xa1s\xed!)")
                                    << QString::fromUtf8("Caf\u00e9 Tacvba") << QStringLiteral("Re")
                                    << QString::fromUtf8("La ingrata (\u00a1s\u00ed!)") << false;
        // Plain ASCII, so only the failing local copy differs from a normal run.
        QTest::newRow("local copy fails") << QByteArray("A / B") << QByteArray("One") << "A" << "B" << "One" << true;
    }
    void freeDbRoad()
    {
        QFETCH(QByteArray, dtitle);
        QFETCH(QByteArray, track);
        QFETCH(QString, artist);
        QFETCH(QString, title);
        QFETCH(QString, firstTrack);
        QFETCH(bool, copyFails);
        ScriptedCddbServer server;
        // Replies are looked up by the start of each command. One exact match (status 200) means
        // no match window opens. The disc ID fd0b9912 ends in 0x12 (18), the track count the query
        // sends, and 0x0b99 is 2969: the 2971 seconds sent, less the first track's 150 frames,
        // which are 2 seconds.
        server.Replies.insert(QStringLiteral("cddb query"), "200 misc fd0b9912 " + dtitle + "\r\n");
        server.Replies.insert(QStringLiteral("cddb read"),
                              ReadReply("210 misc fd0b9912", "# xmcd\r\nDISCID=fd0b9912\r\nDTITLE=" + dtitle
                                                                 + "\r\nDYEAR=1999\r\nTTITLE0=" + track
                                                                 + "\r\nTTITLE1=Second\r\n"));
        QTemporaryDir local;
        if (copyFails)
            WriteFile(local.filePath(QStringLiteral("misc")), "a file where the category folder goes\n");
        // Saved settings: mail, local-copy folder, host, the scripted server's port, and saving
        // on.
        WriteFreeDBSettings({QStringLiteral("me@example.org"), local.path(), QStringLiteral("127.0.0.1"), server.Port(), true});

        TFakeWizard wizard;
        wizard.Lines = {QStringLiteral("Typed before")};
        TfrmCDDB window(wizard);
        // The QPointers show whether the FreeDB window and its client are deleted after the run.
        QPointer<TCDDBFreeDB> client;
        QPointer<TfrmFreeDB> freeDb;
        // Runs when the FreeDB window opens modally from the track-list window's link. It picks
        // the blues image as the drive, answering the nested file dialog, then clicks Connect.
        WhenModal<TfrmFreeDB>(this, [&](TfrmFreeDB *dialog) {
            freeDb = dialog;
            client = dialog->Client();
            auto *drives = Child<QComboBox>(dialog, "cmbCDDrives");
            WhenModal<QFileDialog>(this, [this](QFileDialog *d) { ChooseFile(d, bluesCue); });
            const int imageItem = drives->findData(-1);
            drives->setCurrentIndex(imageItem);
            emit drives->activated(imageItem);
            QTest::mouseClick(Child<QPushButton>(dialog, "btnConnect"), Qt::LeftButton);
        });
        // The link is fired from the event loop once exec has started, because exec does not
        // return until the window closes.
        QTimer::singleShot(0, &window, [&] { emit Child<QLabel>(&window, "wlFreeDB")->linkActivated(QStringLiteral("freedb")); });
        // Accepted: the titles handed over also closed the track-list window.
        QCOMPARE(window.exec(), int(QDialog::Accepted));

        // The FreeDB window no longer exists after the hand-over.
        QVERIFY(freeDb.isNull());
        QVERIFY(!window.isVisible());
        // (after a failed local copy the goodbye may be cut short)
        QCOMPARE(server.Received.mid(1, 3), (QStringList{"proto 6",
            "cddb query fd0b9912 18 150 12350 26028 37048 50798 62255 76475 89328 101703 113778 124675 136060 147100 "
            "156223 168975 181473 195565 209895 2971", "cddb read misc fd0b9912"}));
        QCOMPARE(wizard.Received.size(), 1);
        const TWizardTitles &titles = wizard.Received[0];
        QVERIFY(titles.HasArtistTitle);
        QCOMPARE(titles.Artist, artist);
        QCOMPARE(titles.Title, title);
        // The read reply's second track comes through next to the row's first track.
        QCOMPARE(titles.Tracks, (QStringList{firstTrack, "Second"}));
        // the disc the titles came from gives the wizard its times
        QCOMPARE(titles.DiscSource, bluesCue);

        if (copyFails) {
            // Even with the copy failing, the wizard got its titles above.
            QCOMPARE(messages.size(), 2); // the client's error, then the window's own message
            // The window's message starts with Str(9115) on its own line and ends with the
            // client's error text.
            QVERIFY(messages[1].startsWith(Str(9115) + QLatin1Char('\n')));
            QVERIFY(messages[1].endsWith(messages[0]));
        } else {
            QCOMPARE(messages, QStringList{});
            QFile copy(local.filePath(QStringLiteral("misc/fd0b9912")));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            const QByteArray bytes = copy.readAll();
            // The copy holds artist and title joined by " / ", written as UTF-8 whatever encoding
            // the server used.
            QVERIFY2(bytes.contains("DTITLE=" + (artist + " / " + title).toUtf8() + "\n"), bytes.constData());
            QVERIFY(!bytes.contains('\r')); // the line ends of a folder without entries
        }
        // The client goes after its window, from the event loop.
        QTRY_VERIFY(client.isNull());
    }

    // A server's words are shown as they are: a greeting that looks like
    // HTML, with a picture that Qt would read (here an empty file; a device
    // or a pipe would eat the memory or block for ever), reaches the user
    // as plain text, in the message box and in the status window.
    void serverWordsShownAsPlainText()
    {
        QTemporaryDir tmp;
        const QString marker = tmp.filePath(QStringLiteral("marker.png"));
        // An empty file at a real path. If the greeting were taken as rich text, a label could try
        // to load it as the image.
        WriteFile(marker, QByteArray());
        const QByteArray hostile = "<b>bold</b> <img src=\"" + marker.toUtf8() + "\"> no";
        ScriptedCddbServer server;
        // The server refuses at the greeting, with the hostile text after the code.
        server.Greeting = "409 " + hostile + "\r\n";
        TFakeWizard wizard;
        TfrmFreeDB window(wizard);
        window.show();
        Child<QLineEdit>(&window, "eUserMail")->setText(QStringLiteral("me@example.org"));
        Child<QCheckBox>(&window, "chkSaveLocal")->setChecked(false);
        Child<QComboBox>(&window, "cmbServers")->setEditText(QStringLiteral("127.0.0.1 %1").arg(server.Port()));
        // Clearing the answerer lets a real QMessageBox open, which WhenModal catches. The guard
        // puts the recorder back when the case ends, even after a failure.
        MessageBoxes::SetAnswerer({});
        auto restore = qScopeGuard([this] {
            MessageBoxes::SetAnswerer([this](QMessageBox::Icon, const QString &text) {
                messages << text;
                return QMessageBox::Ok;
            });
        });
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        WhenModal<QMessageBox>(this, [&](QMessageBox *box) {
            shown = box->text();
            // The box's own format can differ from its label's. The label, found by Qt's internal
            // object name, decides what is drawn.
            format = box->textFormat();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                format = label->textFormat();
            box->accept();
        });
        QTest::mouseClick(Child<QPushButton>(&window, "btnRefreshServer"), Qt::LeftButton);
        // The box opens from the event loop once the greeting arrives, so the check retries until
        // then.
        QTRY_VERIFY(!shown.isEmpty());
        QCOMPARE(format, Qt::PlainText);
        QVERIFY2(shown.contains(QString::fromUtf8(hostile)), qPrintable(shown));
        // Every label in the window must have an explicit format, so no server text can be guessed
        // to be rich text.
        for (QLabel *label : window.findChildren<QLabel *>())
            QVERIFY2(label->textFormat() != Qt::AutoText, qPrintable(label->objectName()));
    }

    // No disc, a read without an entry, or Cancel while the server is
    // silent: nothing reaches the wizard and the user closes the window.
    void freeDbNothingHandedOver_data()
    {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("cancelWhileWaiting");
        // A 202 answer: no entry for the disc ID, so no read is sent.
        QTest::newRow("not found") << QByteArray("202 No match for disc ID fd0b9912.\r\n") << QByteArray() << false;
        QTest::newRow("read without entry") << QByteArray("200 misc fd0b9912 A / B\r\n")
                                            << QByteArray("401 misc fd0b9912 No such CD entry in database.\r\n") << false;
        // Empty replies leave the server silent, so the client keeps waiting.
        QTest::newRow("cancel while waiting") << QByteArray() << QByteArray() << true;
    }
    void freeDbNothingHandedOver()
    {
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, read);
        QFETCH(bool, cancelWhileWaiting);
        ScriptedCddbServer server;
        server.Replies.insert(QStringLiteral("cddb query"), query);
        server.Replies.insert(QStringLiteral("cddb read"), read);
        // Saving is off, so no local-copy folder is needed.
        WriteFreeDBSettings({QStringLiteral("me@example.org"), QString(), QStringLiteral("127.0.0.1"), server.Port(), false});
        TFakeWizard wizard;
        TfrmFreeDB window(wizard);
        int handedOver = 0;
        // Counts a hand-over signal separately from the wizard, so neither path can hide the
        // other.
        connect(&window, &TfrmFreeDB::DiscHandedOver, this, [&] { ++handedOver; });
        window.show();
        QVERIFY(window.UseDiscImage(bluesCue));
        auto *cancel = Child<QPushButton>(&window, "btnCancel");
        if (cancelWhileWaiting)
            QTimer::singleShot(200, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
        QTest::mouseClick(Child<QPushButton>(&window, "btnConnect"), Qt::LeftButton);
        // Not found and a read without an entry give the same message, Str(9120). A cancel gives
        // none.
        QCOMPARE(messages, cancelWhileWaiting ? QStringList{} : QStringList{Str(9120)});
        // A cancel closes the window; after a failure it stays open for the user to close.
        QCOMPARE(window.isVisible(), !cancelWhileWaiting);
        // Connect stays disabled after the attempt, whichever way it ended.
        QVERIFY(!Child<QPushButton>(&window, "btnConnect")->isEnabled());
        if (!cancelWhileWaiting)
            QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.Client()->Connected());
        // After any of the three endings the client is in silent mode, so no status window or
        // message follows.
        QVERIFY(window.Client()->SilentMode);
        QCOMPARE(wizard.Received.size(), 0);
        QCOMPARE(handedOver, 0);
    }

    // Refresh list: a server list with lines of every kind fills the box
    // with the servers in it, and the connection is left; a list without one
    // server, and a server that cannot be reached, leave the box as it was.
    void freeDbServerList()
    {
        ScriptedCddbServer server;
        // A cddbp server, an http line, a line with control characters and no protocol, and a
        // second cddbp server, then the end dot.
        server.Replies.insert(QStringLiteral("sites"), "210 OK, site information follows\r\n"
                                                       "gnudb.gnudb.org cddbp 8880 - N000.00 W000.00 Random server\r\n"
                                                       "gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Web\r\n"
                                                       "\x1b]0;title\x07 8880 - x\r\n"
                                                       "127.0.0.1 cddbp 8881 - N1 W1 Spare\r\n.\r\n");
        WriteFreeDBSettings({QStringLiteral("me@example.org"), QString(), QStringLiteral("127.0.0.1"), server.Port(), false});
        TFakeWizard wizard;
        TfrmFreeDB window(wizard);
        window.show();
        auto *servers = Child<QComboBox>(&window, "cmbServers");
        QTest::mouseClick(Child<QPushButton>(&window, "btnRefreshServer"), Qt::LeftButton);
        // Only the two cddbp lines are kept, each as host, port, position and description, without
        // the protocol and the "-" path.
        QTRY_COMPARE(Texts(servers), (QStringList{"gnudb.gnudb.org 8880 N000.00 W000.00 Random server",
                                                  "127.0.0.1 8881 N1 W1 Spare"}));
        // The client disconnects after the list: entry 0 of Received is skipped here and the
        // session is proto 6, sites, quit.
        QTRY_VERIFY(!window.Client()->Connected());
        QCOMPARE(server.Received.mid(1), (QStringList{"proto 6", "sites", "quit"}));
        // A line of the list is a server text: its host and port are used.
        servers->setCurrentIndex(1);
        // ValidateSettings splits the chosen line: its host and port go to the client and are
        // saved in the settings.
        QVERIFY(window.ValidateSettings());
        QCOMPARE(window.Client()->CDDBServerName, QStringLiteral("127.0.0.1"));
        QCOMPARE(window.Client()->CDDBServerPort, 8881);
        QCOMPARE(ReadFreeDBSettings().Port, 8881);

        // The reply is replaced between two requests; the same server answers both.
        server.Replies.insert(QStringLiteral("sites"), "210 OK\r\nnothing useful here\r\n.\r\n");
        servers->setEditText(ServerText(QStringLiteral("127.0.0.1"), server.Port()));
        QTest::mouseClick(Child<QPushButton>(&window, "btnRefreshServer"), Qt::LeftButton);
        // Waiting for quit shows the second request ran to its end before the box is checked.
        QTRY_COMPARE(server.Received.last(), QStringLiteral("quit"));
        QTRY_VERIFY(!window.Client()->Connected());
        // A list with no usable server leaves the typed text untouched and tells nothing.
        QCOMPARE(servers->currentText(), ServerText(QStringLiteral("127.0.0.1"), server.Port()));
        QCOMPARE(messages, QStringList{});

        quint16 closedPort;
        {
            // A server made and destroyed only to get a port with no listener on it.
            ScriptedCddbServer closed;
            closedPort = closed.Port();
        }
        servers->setEditText(ServerText(QStringLiteral("127.0.0.1"), closedPort));
        QTest::mouseClick(Child<QPushButton>(&window, "btnRefreshServer"), Qt::LeftButton);
        // The unreachable server is told in plain words, with no server text in the message.
        QCOMPARE(messages, QStringList{"Unable to connect to the FreeDB server, please be sure to be connected to the Internet!"});
    }

    // The status window is up with the client's line while it works, and
    // down when it is done.
    void statusWindowFollowsTheClient()
    {
        ScriptedCddbServer server;
        // A 202 answer ends the query quickly, so the whole session runs inside QueryDisc.
        server.Replies.insert(QStringLiteral("cddb query"), "202 No match\r\n");
        TCDDBFreeDB *client = MakeClient(server.Port());
        // The windows object follows the client's signals. The final delete shows it goes with the
        // client.
        auto *windows = new TCDDBClientWindows(client);
        QStringList seen;
        // Samples the status window at every command the client sends, while the query is running.
        connect(client, &TCDDBFreeDB::OnCommandSent, this, [&] {
            TfrmStatusCDDB *status = windows->StatusWindow();
            seen << (status && status->isVisible() ? status->Message() : QStringLiteral("hidden"));
        });
        client->QueryDisc();
        // The first command goes out under the handshake line; the query line follows later.
        QCOMPARE(seen.first(), QStringLiteral("Hanshaking with the FreeDb Server"));
        QVERIFY(seen.contains(QStringLiteral("Querying the FreeDb archive")));
        // Once QueryDisc returns, the status window is hidden but still exists, with the title
        // "FreeDB".
        QVERIFY(!windows->StatusWindow()->isVisible());
        QCOMPARE(windows->StatusWindow()->windowTitle(), QStringLiteral("FreeDB"));

        // A silent client never shows it again; the windows go with the client.
        client->Abort();
        // After Abort the client is silent, and a new query shows no status window.
        client->QueryDisc();
        QVERIFY(!windows->StatusWindow()->isVisible());
        QPointer<TfrmStatusCDDB> status = windows->StatusWindow();
        // Deleting the client also deletes its status window, as the QPointer shows.
        delete client;
        QVERIFY(status.isNull());
    }

    void matchWindow_data()
    {
        QTest::addColumn<int>("count");
        // Zero and above is the row to select.
        QTest::addColumn<int>("choose"); // -1 cancels with Escape, -2 aborts the client
        QTest::newRow("two, second") << 2 << 1;
        QTest::newRow("two, cancel") << 2 << -1;
        QTest::newRow("fifteen, last") << 15 << 14;
        QTest::newRow("abort while open") << 2 << -2;
    }
    void matchWindow()
    {
        QFETCH(int, count);
        QFETCH(int, choose);
        ScriptedCddbServer server;
        QByteArray list = "211 close matches found\r\n";
        for (int i = 0; i < count; ++i)
            list += QStringLiteral("cat%1 %2 Artist %1 / Title %1\r\n").arg(i).arg(0x10000000 + i, 8, 16).toUtf8();
        server.Replies.insert(QStringLiteral("cddb query"), list + ".\r\n");
        server.Replies.insert(QStringLiteral("cddb read"),
                              ReadReply("210 x y", "DISCID=1000000e\r\nDTITLE=Chosen / One\r\n"));
        TCDDBFreeDB *client = MakeClient(server.Port());
        // Not kept: it lives with the client and is freed when the client is deleted.
        new TCDDBClientWindows(client);
        int rows = -1;
        // Runs when the match window opens during QueryDisc, once the list of close matches has
        // arrived.
        WhenModal<TfrmMultipleCD>(this, [&](TfrmMultipleCD *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("FreeDB"));
            rows = dialog->CDList()->topLevelItemCount();
            if (choose == -2) {
                // Aborting while the window is up must close it and cut the connection without a
                // read.
                client->Abort();
                return;
            }
            if (choose < 0) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            // Column 1 holds the artist and column 3 the category of each match.
            QTreeWidgetItem *item = dialog->CDList()->topLevelItem(choose);
            QCOMPARE(item->text(1), QStringLiteral("Artist %1").arg(choose));
            QCOMPARE(item->text(3), QStringLiteral("cat%1").arg(choose));
            item->setSelected(true);
            // The button is found by its text, mnemonic included, so a change to that label must
            // be made here too.
            for (QPushButton *b : dialog->findChildren<QPushButton *>())
                if (b->text() == QLatin1String("&Select"))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        // QueryDisc returns only after the match window is answered and the client is done.
        client->QueryDisc();
        QCOMPARE(rows, count);
        // No modal window is left open after any of the four endings.
        QVERIFY(!QApplication::activeModalWidget());
        // Keeps only the commands after the query line, whatever came before it.
        const QStringList after = server.Received.mid(server.Received.indexOf(QRegularExpression("cddb query.*")) + 1);
        if (choose >= 0) {
            // For the row "two, second" this is "cddb read cat1 10000001".
            const QString read = QStringLiteral("cddb read cat%1 %2").arg(choose).arg(0x10000000 + choose, 8, 16);
            QCOMPARE(after, (QStringList{read, "quit"}));
            QCOMPARE(client->CDDBDisc().Artist, QStringLiteral("Chosen"));
        } else {
            // cancelled: the server is left; aborted: the connection is cut
            QTest::qWait(20);
            // A short wait lets any late command reach the server. Escape still sends quit; an
            // abort sends nothing more.
            QCOMPARE(after, choose == -1 ? QStringList{"quit"} : QStringList{});
        }
        // Every ending leaves the client disconnected before it is deleted.
        QVERIFY(!client->Connected());
        delete client;
    }
};

TARVIK_TEST_MAIN(TestCddbWindows)
#include "test_cddb_windows.moc"
