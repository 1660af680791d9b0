#pragma once
// TfrmMusicBrainz: looks the disc in a drive (or a disc image) up in
// MusicBrainz, fetches the album's pictures from the Cover Art Archive, and
// hands titles, year, track lengths and pictures to the cover wizard (see
// WizardLines.h). Opened from the track-list window's MusicBrainz link:
//
//     TfrmMusicBrainz dialog(wizardLines, this);
//     connect(&dialog, &TfrmMusicBrainz::DiscHandedOver, this, &QDialog::accept);
//     dialog.exec();
//
// The front picture goes to the wizard's front cover when its box is ticked
// (it is, at first); the back picture, which shows the original track list,
// only when the user ticks its box. The work is done by TMusicBrainzClient.

#include <QDialog>

class TMusicBrainzClient;
class TWizardLinesTarget;

namespace Ui {
class TfrmMusicBrainz;
}

class TfrmMusicBrainz : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMusicBrainz(TWizardLinesTarget &wizard, QWidget *parent = nullptr);
    ~TfrmMusicBrainz() override;

    TMusicBrainzClient *Client() const { return FClient; }
    // Adds a cue sheet or toc file to the drive list and selects it; false,
    // with a message, when it holds no disc that can be read.
    bool UseDiscImage(const QString &path);
    void btnLookUpClick();

signals:
    void DiscHandedOver();

public slots:
    void reject() override;

private:
    void LocalizeForm();
    void ListDrives();
    void cmbCDDrivesActivated(int index);
    void ClientReleasesFound();
    void ClientDiscNotFound();
    void ClientError();
    void ClientArtFetched();
    void HandOver();
    void SetWorking(bool working);

    Ui::TfrmMusicBrainz *ui;
    TWizardLinesTarget &FWizard;
    TMusicBrainzClient *FClient;
    QString FSource;
    int FChosen = -1;
    int FLastDrive = -1;
};
