/*
 * Runs the track-list window. The inserted list starts with the wizard's current lines. On first
 * show, the CDDB folder and CD player database are loaded into FSources, together with the disc's
 * CD-Text so that disc can be preselected. Choosing an artist refills the albums, and choosing an
 * album refills the tracks. Selected tracks are copied into the inserted list, where they can be
 * reordered or deleted. OK hands that list to the wizard through ReceiveTitles, and the
 * music-files menu does the same with titles read from files. The FreeDB and MusicBrainz windows
 * hand their own titles over, after which this window accepts too.
 */
#include "uCDDBFRM.h"
#include "ui_uCDDBFRM.h"

#include "CDDBParser.h"
#include "CDPlayerDatabase.h"
#include "CDText.h"
#include "DiscImage.h"
#include "DiscLogo.h"
#include "FreeDB.h"
#include "MusicBrainzWindow.h"
#include "MessageBoxes.h"
#include "MusicFiles.h"
#include "PlainText.h"
#include "TVKRegistry.h"
#include "TrackListMoves.h"
#include "WizardLines.h"
#include "uResource.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>

TfrmCDDB::TfrmCDDB(TWizardLinesTarget &wizard, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TfrmCDDB)
    , FWizard(wizard)
{
    ui->setupUi(this);
    PlainText::MakeLabelsPlain(this);
    LocalizeForm();
    ui->btnDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    ui->imgLogo->setPixmap(DiscLogo(32));
    QPalette band = ui->pnlFreeDB->palette();
    band.setColor(QPalette::Window, QColor(233, 233, 233));
    ui->pnlFreeDB->setPalette(band);

    // Seeding from the wizard keeps the cover's existing lines, and the count label matches from
    // the start.
    ui->lstInsertedTracks->addItems(FWizard.CurrentTrackLines());
    UpdateTrackCount();

    // LoadSources and ListAlbums block these signals while they refill a combo, then call the next
    // step once themselves.
    connect(ui->cmbArtist, &QComboBox::currentIndexChanged, this, &TfrmCDDB::ListAlbums);
    connect(ui->cmbAlbum, &QComboBox::currentIndexChanged, this, &TfrmCDDB::ListTracks);
    connect(ui->btnSelectAllTracks, &QPushButton::clicked, this, &TfrmCDDB::btnSelectAllTracksClick);
    connect(ui->btnUnselectAllTracks, &QPushButton::clicked, this, &TfrmCDDB::btnUnselectAllTracksClick);
    connect(ui->btnMove, &QToolButton::clicked, this, &TfrmCDDB::btnMoveClick);
    connect(ui->btnUp, &QToolButton::clicked, this, &TfrmCDDB::btnUpClick);
    connect(ui->btnDown, &QToolButton::clicked, this, &TfrmCDDB::btnDownClick);
    connect(ui->btnDelete, &QToolButton::clicked, this, &TfrmCDDB::btnDeleteClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmCDDB::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->wlFreeDB, &QLabel::linkActivated, this, &TfrmCDDB::wlFreeDBClick);
    connect(ui->wlMusicBrainz, &QLabel::linkActivated, this, &TfrmCDDB::wlMusicBrainzClick);

    // Titles from files: files or a playlist, or a whole folder.
    auto *musicMenu = new QMenu(ui->btnMusicFiles);
    // Both actions end in TakeTitlesFromFiles, one with chosen files and one with a chosen folder.
    QAction *files = musicMenu->addAction(Str(11485), this, &TfrmCDDB::ChooseMusicFiles);
    files->setObjectName(QStringLiteral("actMusicFiles"));
    QAction *folder = musicMenu->addAction(Str(11490), this, &TfrmCDDB::ChooseMusicFolder);
    folder->setObjectName(QStringLiteral("actMusicFolder"));
    ui->btnMusicFiles->setMenu(musicMenu);
}

TfrmCDDB::~TfrmCDDB()
{
    delete ui;
}

void TfrmCDDB::LocalizeForm()
{
    ApplyFormCharset(Str(10), this);
    setWindowTitle(Str(8000));
    const std::pair<QLabel *, int> labels[] = {
        {ui->lblArtist, 8010}, {ui->lblAlbum, 8020}, {ui->lblTracks, 8030},
        {ui->lblInsertedTracks, 8040}, {ui->lblNr, 8050},
    };
    for (const auto &[label, id] : labels)
        label->setText(Str(id));
    const std::pair<QAbstractButton *, int> captions[] = {
        {ui->btnSelectAllTracks, 8060}, {ui->btnUnselectAllTracks, 8070}, {ui->chkInsertArtistName, 8080},
        {ui->btnOK, 8090}, {ui->btnCancel, 8100}, {ui->btnMusicFiles, 11475},
    };
    for (const auto &[button, id] : captions)
        button->setText(Str(id));
    const std::pair<QWidget *, int> hints[] = {
        {ui->btnDelete, 8110}, {ui->btnUp, 8120}, {ui->btnDown, 8130}, {ui->btnMove, 8140},
        {ui->btnMusicFiles, 11480},
    };
    for (const auto &[widget, id] : hints)
        widget->setToolTip(Str(id));
    ui->wlFreeDB->setText(QStringLiteral("<a href=\"freedb\">%1</a>").arg(Str(8105).toHtmlEscaped()));
    ui->wlMusicBrainz->setText(QStringLiteral("<a href=\"musicbrainz\">%1</a>").arg(Str(11340).toHtmlEscaped()));
}

// Sources load on the first show only, not in the constructor and not on later shows. FLoaded is
// set before loading starts.
void TfrmCDDB::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (FLoaded)
        return;
    FLoaded = true;
    activateWindow();
    LoadSources();
}

void TfrmCDDB::LoadSources()
{
    // LoadDiscText runs after Load and before Artists() is read, so the disc's text has reached
    // FSources when findText looks for FDiscArtist.
    FSources.Load(TVKRegistry::ReadPreference(TVKRegistry::prCDDBFolder), CDPlayerIniPath());
    LoadDiscText();
    {
        const QSignalBlocker blocker(ui->cmbArtist);
        ui->cmbAlbum->clear();
        ui->cmbArtist->clear();
        ui->cmbArtist->addItems(FSources.Artists());
        // The disc the wizard reads is the likely one: its CD-Text comes up first.
        const int disc = FDiscArtist.isEmpty() ? -1 : ui->cmbArtist->findText(FDiscArtist);
        // Falls back to the first artist, or to -1 when there is none. For example, a disc artist
        // found at row 4 selects row 4; with no match and 10 artists, row 0 is selected.
        ui->cmbArtist->setCurrentIndex(disc >= 0 ? disc : ui->cmbArtist->count() > 0 ? 0 : -1);
    }
    ListAlbums();
    // The album is preselected only when the disc's artist is the current one. Setting it emits
    // currentIndexChanged, which is not blocked here, and that lists its tracks.
    if (!FDiscAlbum.isEmpty() && ui->cmbArtist->currentText() == FDiscArtist) {
        const int album = ui->cmbAlbum->findText(FDiscAlbum);
        if (album >= 0)
            ui->cmbAlbum->setCurrentIndex(album);
    }
    ShowSourceProblems();
}

void TfrmCDDB::LoadDiscText()
{
    // A drive without a disc, or without CD-Text, adds nothing.
    FDiscArtist.clear();
    FDiscAlbum.clear();
    const QString source = FWizard.CurrentDiscSource();
    TDiscText text;
    if (source.isEmpty() || !ReadDiscText(source, text) || text.IsEmpty())
        return;
    FDiscArtist = text.Performer.isEmpty() ? Str(11470) : text.Performer;
    FDiscAlbum = text.Title.isEmpty() ? QFileInfo(source).fileName() : text.Title;
    FSources.SetDiscText(FDiscArtist, FDiscAlbum, DiscTextLines(text));
}

// Gathers up to three notes into one label: unreadable entries, a truncated folder read, and a
// player database error. The label is hidden when there are none. Its tooltip names at most the
// first 20 unreadable entries.
void TfrmCDDB::ShowSourceProblems()
{
    const TEntryFolder &folder = FSources.Folder();
    QStringList notes;
    if (!folder.Unreadable.isEmpty())
        notes << Str(8150).arg(folder.Unreadable.size());
    if (folder.Truncated)
        notes << Str(8155).arg(folder.EntryCount);
    if (!FSources.PlayerError().isEmpty())
        notes << Str(8160).arg(FSources.PlayerError());
    ui->lblSourceNote->setText(notes.join(QLatin1Char('\n')));
    ui->lblSourceNote->setToolTip(folder.Unreadable.mid(0, 20).join(QLatin1Char('\n')));
    ui->lblSourceNote->setVisible(!notes.isEmpty());
}

void TfrmCDDB::ListAlbums()
{
    {
        const QSignalBlocker blocker(ui->cmbAlbum);
        ui->cmbAlbum->clear();
        // No artist is no album: entries without an artist are not offered.
        if (ui->cmbArtist->count() > 0)
            ui->cmbAlbum->addItems(FSources.Albums(ui->cmbArtist->currentText()));
        ui->cmbAlbum->setCurrentIndex(ui->cmbAlbum->count() > 0 ? 0 : -1);
    }
    ListTracks();
}

void TfrmCDDB::ListTracks()
{
    ui->lstTracks->clear();
    // Nothing is listed unless both an artist and an album exist.
    if (ui->cmbArtist->count() == 0 || ui->cmbAlbum->count() == 0)
        return;
    ui->lstTracks->addItems(FSources.Tracks(ui->cmbArtist->currentText(), ui->cmbAlbum->currentText()));
}

void TfrmCDDB::btnSelectAllTracksClick()
{
    ui->lstTracks->selectAll();
}

void TfrmCDDB::btnUnselectAllTracksClick()
{
    ui->lstTracks->clearSelection();
}

// Copies the selected tracks, top to bottom, to the end of the inserted list. The source list is
// unchanged, so moving the same track twice inserts it twice.
void TfrmCDDB::btnMoveClick()
{
    for (int i = 0; i < ui->lstTracks->count(); ++i)
        if (ui->lstTracks->item(i)->isSelected())
            ui->lstInsertedTracks->addItem(ui->lstTracks->item(i)->text());
    UpdateTrackCount();
}

// Takes a snapshot of every row's text and selection and gets the new order from MoveSelectedUp or
// MoveSelectedDown. It then rewrites the rows in place: row i takes the text and selection of old
// row order[i]. The items themselves are never moved, so the row count is unchanged.
void TfrmCDDB::MoveSelection(bool up)
{
    QListWidget *list = ui->lstInsertedTracks;
    QStringList texts;
    QList<bool> selected;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
        selected << list->item(i)->isSelected();
    }
    const QList<int> order = up ? MoveSelectedUp(selected) : MoveSelectedDown(selected);
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setText(texts[order[i]]);
        list->item(i)->setSelected(selected[order[i]]);
    }
}

void TfrmCDDB::btnUpClick()
{
    MoveSelection(true);
}

void TfrmCDDB::btnDownClick()
{
    MoveSelection(false);
}

void TfrmCDDB::btnDeleteClick()
{
    // Walks from the last row so that taking an item never shifts a row still to be checked. For
    // example, with rows 1 and 2 selected, row 2 goes first and then row 1. takeItem hands the
    // item over, so it is deleted here.
    for (int i = ui->lstInsertedTracks->count() - 1; i >= 0; --i)
        if (ui->lstInsertedTracks->item(i)->isSelected())
            delete ui->lstInsertedTracks->takeItem(i);
    UpdateTrackCount();
}

void TfrmCDDB::UpdateTrackCount()
{
    ui->lblTracksNr->setText(QString::number(ui->lstInsertedTracks->count()));
}

// Tracks go over in the inserted list's order. Artist and album go only when the box is ticked, as
// the combos' current texts, which may be empty.
void TfrmCDDB::btnOKClick()
{
    TWizardTitles titles;
    for (int i = 0; i < ui->lstInsertedTracks->count(); ++i)
        titles.Tracks << ui->lstInsertedTracks->item(i)->text();
    if (ui->chkInsertArtistName->isChecked()) {
        titles.HasArtistTitle = true;
        titles.Artist = ui->cmbArtist->currentText();
        titles.Title = ui->cmbAlbum->currentText();
    }
    FWizard.ReceiveTitles(titles);
    accept();
}

void TfrmCDDB::wlFreeDBClick()
{
    TfrmFreeDB dialog(FWizard, this);
    // A disc read there has gone to the wizard: this window closes first,
    // then the CDDB window, and the user is back in the wizard.
    connect(&dialog, &TfrmFreeDB::DiscHandedOver, this, &QDialog::accept);
    dialog.exec();
}

void TfrmCDDB::wlMusicBrainzClick()
{
    // As with the CDDB window: what it finds goes to the wizard, and both
    // windows close.
    TfrmMusicBrainz dialog(FWizard, this);
    connect(&dialog, &TfrmMusicBrainz::DiscHandedOver, this, &QDialog::accept);
    dialog.exec();
}

void TfrmCDDB::ChooseMusicFiles()
{
    // Str(11500) gets the accepted patterns filled in as the first filter; Str(11505) follows as a
    // second filter after the ";;" separator.
    const QString filter = Str(11500).arg(QStringLiteral(
                               "*.flac *.mp3 *.ogg *.oga *.opus *.m4a *.m4b *.mp4 *.wav *.m3u *.m3u8 *.pls *.cue"))
                           + QStringLiteral(";;") + Str(11505);
    // The dialog opens in the user's music folder; a cancelled dialog returns an empty list and
    // nothing happens.
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, Str(11495), QStandardPaths::writableLocation(QStandardPaths::MusicLocation), filter);
    if (!paths.isEmpty())
        TakeTitlesFromFiles(paths);
}

void TfrmCDDB::ChooseMusicFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, Str(11510), QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
    // A folder takes the same path as a file list, as a one-element list.
    if (!folder.isEmpty())
        TakeTitlesFromFiles({folder});
}

void TfrmCDDB::TakeTitlesFromFiles(const QStringList &paths)
{
    TWizardTitles titles;
    QStringList problems;
    // Only a single path that is a cue sheet takes the CD-Text route; a cue sheet among other
    // paths goes to ReadMusicFiles with them.
    if (paths.size() == 1 && ImageKindOf(paths[0]) == TImageKind::CueSheet) {
        // A cue sheet: its text, and its disc for the times.
        TDiscText text;
        QString reason;
        // A failed read becomes one problem line of the form "path: reason". A successful read
        // with empty text gives neither tracks nor a problem, so only the no-titles warning shows.
        if (!ReadDiscText(paths[0], text, &reason))
            problems << QStringLiteral("%1: %2").arg(paths[0], reason);
        else if (!text.IsEmpty()) {
            titles.Tracks = DiscTextLines(text);
            titles.Artist = text.Performer;
            titles.Title = text.Title;
            // DiscSource is set only on this path; no year, track seconds or picture come from a
            // cue sheet.
            titles.DiscSource = paths[0];
        }
    } else {
        const TMusicAlbum album = ReadMusicFiles(paths);
        problems = album.Problems;
        if (!album.Tracks.isEmpty()) {
            titles.Tracks = album.TrackLines();
            titles.Artist = album.Artist;
            titles.Title = album.Title;
            titles.Year = album.Year;
            titles.TrackSeconds = album.TrackSeconds();
            // AlbumPictureForCover may add its own problems to the same list, and they are shown
            // with the rest.
            titles.FrontPicture = AlbumPictureForCover(album, &problems);
        }
    }
    if (!problems.isEmpty()) {
        // The first line is the program's own, so the box shows the rest as plain text.
        constexpr int shown = 15;
        // At most 15 problems are listed, then a count of the rest. For example, 18 problems show
        // 15 lines and a note with 3. With no titles, the no-titles text follows after a blank
        // line in the same box.
        QStringList lines{Str(11520)};
        for (const QString &problem : problems.mid(0, shown))
            lines << ShownText(problem);
        if (problems.size() > shown)
            lines << Str(11530).arg(problems.size() - shown);
        if (titles.Tracks.isEmpty())
            lines << QString() << Str(11515);
        MessageBoxes::ShowWarning(this, lines.join(QLatin1Char('\n')));
    } else if (titles.Tracks.isEmpty()) {
        MessageBoxes::ShowWarning(this, Str(11515));
    }
    // With no titles the window stays open after the warning. Otherwise HasArtistTitle is set even
    // when the artist or title came back empty.
    if (titles.Tracks.isEmpty())
        return;
    titles.HasArtistTitle = true;
    FWizard.ReceiveTitles(titles);
    accept();
}
