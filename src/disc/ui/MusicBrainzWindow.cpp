/*
 * Runs the MusicBrainz lookup dialog. The constructor fills the mail field and the client's server
 * addresses from saved settings. It then lists the drives, plus a last item that opens a disc
 * image. The lookup button checks the mail, saves it, reads the chosen source's table of contents
 * and starts the client. The client answers through signals: one release goes straight on, and
 * several go through TfrmMultipleCD. Pictures are fetched when a picture box is ticked, and
 * HandOver passes the titles to the wizard and closes with Accepted. FSource, FChosen and
 * FLastDrive carry the chosen source, the release index and the last real source item between
 * these steps.
 */
#include "MusicBrainzWindow.h"
#include "ui_MusicBrainzWindow.h"

#include "CDDevice.h"
#include "FreeDBSettings.h"
#include "MessageBoxes.h"
#include "MusicBrainzClient.h"
#include "MusicBrainzTitles.h"
#include "WizardLines.h"
#include "uMultipleCd.h"
#include "uResource.h"

#include <QDir>
#include <QFileDialog>

namespace {

// The drive list's item that opens the disc image dialog has no source.
constexpr int SourceRole = Qt::UserRole;

} // namespace

TfrmMusicBrainz::TfrmMusicBrainz(TWizardLinesTarget &wizard, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TfrmMusicBrainz)
    , FWizard(wizard)
    , FClient(new TMusicBrainzClient(this))
{
    ui->setupUi(this);
    LocalizeForm();
    const TFreeDBSettings settings = ReadFreeDBSettings();
    ui->eUserMail->setText(settings.UserName);
    const TMusicBrainzSettings servers = ReadMusicBrainzSettings();
    FClient->Server = servers.Server;
    FClient->ArtServer = servers.ArtServer;
    ListDrives();

    // lblStatus is refreshed from the client's StatusMessage each time OnStatus fires, so it shows
    // the client's message as of the latest signal.
    connect(FClient, &TMusicBrainzClient::OnStatus, this,
            [this] { ui->lblStatus->setText(FClient->StatusMessage()); });
    connect(FClient, &TMusicBrainzClient::OnReleasesFound, this, &TfrmMusicBrainz::ClientReleasesFound);
    connect(FClient, &TMusicBrainzClient::OnDiscNotFound, this, &TfrmMusicBrainz::ClientDiscNotFound);
    connect(FClient, &TMusicBrainzClient::OnError, this, &TfrmMusicBrainz::ClientError);
    connect(FClient, &TMusicBrainzClient::OnArtFetched, this, &TfrmMusicBrainz::ClientArtFetched);
    // activated fires only on a user's choice, unlike currentIndexChanged, so the setCurrentIndex
    // calls in this file do not reopen the image dialog.
    connect(ui->cmbCDDrives, &QComboBox::activated, this, &TfrmMusicBrainz::cmbCDDrivesActivated);
    connect(ui->btnLookUp, &QPushButton::clicked, this, &TfrmMusicBrainz::btnLookUpClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmMusicBrainz::reject);
}

TfrmMusicBrainz::~TfrmMusicBrainz()
{
    // Stops any running lookup before the widgets go, since the status handler connected above
    // writes to lblStatus.
    FClient->Abort();
    delete ui;
}

void TfrmMusicBrainz::LocalizeForm()
{
    // ApplyFormCharset gets Str(10) before any caption is set; every caption comes from the string
    // table through Str.
    ApplyFormCharset(Str(10), this);
    setWindowTitle(Str(11310));
    ui->lblAbout->setText(Str(11315));
    ui->lblUserMail->setText(Str(9015));
    ui->lblCDDVDDrive->setText(Str(9040));
    ui->chkFrontPicture->setText(Str(11320));
    ui->chkBackPicture->setText(Str(11325));
    ui->btnLookUp->setText(Str(11330));
    ui->btnCancel->setText(Str(9045));
}

// Adds one item per enumerated drive, with its device path under SourceRole, then a last item with
// an empty source that opens the image dialog. The loop stops at the shorter of the line list and
// the drive count. For example, two drives give items 0 and 1, the image item at 2, and FLastDrive
// 0. With no lines the selection and FLastDrive are -1.
void TfrmMusicBrainz::ListDrives()
{
    TCDDrives drives;
    EnumerateCDDrives(drives);
    const QStringList lines = ListCDDrives(drives);
    const QSignalBlocker blocker(ui->cmbCDDrives);
    ui->cmbCDDrives->clear();
    for (int i = 0; i < lines.size() && i < drives.Count; ++i)
        ui->cmbCDDrives->addItem(lines[i], drives.Drives[i].DevicePath);
    ui->cmbCDDrives->addItem(Str(9055), QString());
    ui->cmbCDDrives->setCurrentIndex(lines.isEmpty() ? -1 : 0);
    FLastDrive = ui->cmbCDDrives->currentIndex();
}

// Choosing a real source, a drive or an added image, only makes it the remembered choice. The
// empty-source item opens a file dialog. If the dialog is cancelled, gives no file, or the file
// holds no readable disc, the selection goes back to FLastDrive, so the image item does not stay
// selected.
void TfrmMusicBrainz::cmbCDDrivesActivated(int index)
{
    if (!ui->cmbCDDrives->itemData(index, SourceRole).toString().isEmpty()) {
        FLastDrive = index;
        return;
    }
    QFileDialog dialog(this, Str(9060), QDir::homePath(), Str(9065));
    dialog.setObjectName(QStringLiteral("dlgDiscImage"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
        && UseDiscImage(dialog.selectedFiles().first()))
        return;
    ui->cmbCDDrives->setCurrentIndex(FLastDrive);
}

// A table of contents with no tracks counts as unreadable. The message names the path in native
// separators and adds ReadToc's reason when it gave one.
bool TfrmMusicBrainz::UseDiscImage(const QString &path)
{
    QString reason;
    if (ReadToc(path, &reason).NumTracks == 0) {
        QString text = Str(9125).arg(QDir::toNativeSeparators(path));
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        MessageBoxes::ShowMessage(this, text);
        return false;
    }
    // Inserting at count()-1 puts the image just before the open-image item, which stays last. For
    // example, with items 0 (drive) and 1 (open), the image takes 1 and the open item moves to 2.
    // The item's data is the path as given, and its text is the native form.
    const int item = ui->cmbCDDrives->count() - 1;
    ui->cmbCDDrives->insertItem(item, QDir::toNativeSeparators(path), path);
    ui->cmbCDDrives->setCurrentIndex(item);
    FLastDrive = item;
    return true;
}

// Locks the inputs a lookup depends on while the client works. Cancel stays enabled so reject can
// abort. Every path here that ends a lookup without closing the dialog calls this with false.
void TfrmMusicBrainz::SetWorking(bool working)
{
    ui->btnLookUp->setEnabled(!working);
    ui->cmbCDDrives->setEnabled(!working);
    ui->eUserMail->setEnabled(!working);
}

void TfrmMusicBrainz::btnLookUpClick()
{
    // The method is public, so this guard also covers calls that bypass the disabled button.
    if (FClient->Busy())
        return;
    // The service asks for a way to reach whoever runs the program: the
    // e-mail address of the CDDB settings, asked for here when none is set.
    const QString mail = ui->eUserMail->text().trimmed();
    // The address must be non-empty with no whitespace or non-printable character. For example,
    // "me@host" passes and "me @host" fails; trimming has already removed the outer spaces.
    bool oneWord = !mail.isEmpty();
    for (const QChar c : mail)
        oneWord = oneWord && !c.isSpace() && c.isPrint();
    if (!oneWord) {
        MessageBoxes::ShowMessage(this, Str(9100));
        ui->eUserMail->setFocus();
        return;
    }
    // The settings are written only when the address differs from the stored one.
    TFreeDBSettings settings = ReadFreeDBSettings();
    if (settings.UserName != mail) {
        settings.UserName = mail;
        WriteFreeDBSettings(settings);
    }
    FClient->Contact = mail;

    // An empty source, meaning the image item or no selection, gives a default disc. Its empty Id
    // leads to the message below, as does any source whose disc comes out with an empty Id.
    FSource = ui->cmbCDDrives->currentData(SourceRole).toString();
    QString reason;
    const TMusicBrainzDisc disc = FSource.isEmpty() ? TMusicBrainzDisc() : MusicBrainzDiscOf(ReadToc(FSource, &reason));
    if (disc.Id.isEmpty()) {
        MessageBoxes::ShowMessage(this, reason.isEmpty() ? Str(11230) : Str(11230) + QLatin1Char('\n') + reason);
        return;
    }
    // The controls stay locked until one of the client's answer signals unlocks them or hands the
    // titles over.
    FChosen = -1;
    SetWorking(true);
    FClient->LookUp(disc);
}

// With one release FChosen stays 0 and no choice is shown. With several, TfrmMultipleCD lists them
// and its chosen index becomes the index into the release list. A result not above zero, or no
// chosen row, unlocks the form and hands nothing over.
void TfrmMusicBrainz::ClientReleasesFound()
{
    const QList<TMusicBrainzRelease> &releases = FClient->Releases();
    FChosen = 0;
    if (releases.size() > 1) {
        TfrmMultipleCD choice(this);
        choice.Fill(MatchesOfReleases(releases));
        if (choice.exec() <= 0 || choice.ChosenIndex() < 0) {
            SetWorking(false);
            return;
        }
        FChosen = choice.ChosenIndex();
    }
    // When either picture is wanted, the hand-over waits for OnArtFetched; the back box's state is
    // passed along with the release id.
    if (ui->chkFrontPicture->isChecked() || ui->chkBackPicture->isChecked()) {
        FClient->FetchArt(releases[FChosen].Id, ui->chkBackPicture->isChecked());
        return;
    }
    HandOver();
}

void TfrmMusicBrainz::ClientArtFetched()
{
    // Titles without pictures are still worth having: a picture that could
    // not be had is told, and the titles go over.
    const bool wanted = (ui->chkFrontPicture->isChecked() && FClient->FrontPicture().isEmpty())
                        || (ui->chkBackPicture->isChecked() && FClient->BackPicture().isEmpty());
    // The warning shows only when a ticked picture came back empty and the client has error text.
    // A picture missing without any text passes silently.
    if (wanted && !FClient->ArtErrorText().isEmpty())
        MessageBoxes::ShowWarning(this, FClient->ArtErrorText());
    HandOver();
}

// QList::value gives a default release if FChosen is out of range. Pictures of unticked boxes are
// dropped even when fetched. DiscHandedOver is emitted before done, so a connected window can
// accept while this dialog is still open; done then ends this dialog's exec with Accepted.
void TfrmMusicBrainz::HandOver()
{
    const TMusicBrainzRelease release = FClient->Releases().value(FChosen);
    const QString front = ui->chkFrontPicture->isChecked() ? FClient->FrontPicture() : QString();
    const QString back = ui->chkBackPicture->isChecked() ? FClient->BackPicture() : QString();
    FWizard.ReceiveTitles(TitlesOfRelease(release, FSource, front, back));
    emit DiscHandedOver();
    done(QDialog::Accepted);
}

void TfrmMusicBrainz::ClientDiscNotFound()
{
    // Unlocks the form so another source or lookup can be tried.
    SetWorking(false);
    MessageBoxes::ShowMessage(this, Str(11335));
}

void TfrmMusicBrainz::ClientError()
{
    // Unlocks the form the same way before showing the client's error text.
    SetWorking(false);
    MessageBoxes::ShowError(this, FClient->ErrorText());
}

// Cancel, Escape and closing all reach this override, so any lookup in flight is aborted before
// the dialog ends.
void TfrmMusicBrainz::reject()
{
    FClient->Abort();
    QDialog::reject();
}
