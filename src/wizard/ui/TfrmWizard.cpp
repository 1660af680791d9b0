/*
 * Drives the three-page cover wizard. Page() is the notebook's index plus one, ShowPage sets the
 * Back button and the captions, and Next moves from page 1 to 2 to 3 and then calls Finish. Inputs
 * copies every box into a TWizardInputs. Finish hides the wizard, shows the wait window and runs
 * the generation inside the builder's AsOneCommand; an exception is reported only after the
 * cleanup. The drive combo lists the enumerated drives, with their device paths as item data, and
 * ends with one flagged item that opens a file dialog for a disc image. FLastDrive restores the
 * earlier choice when the image is cancelled or unreadable.
 */
#include "TfrmWizard.h"
#include "ui_TfrmWizard.h"

#include "CDDevice.h"
#include "CoverBuilder.h"
#include "MessageBoxes.h"
#include "PlainText.h"
#include "PictureDialog.h"
#include "TVKRegistry.h"
#include "TfrmCreatingDialog.h"
#include "VelImgUtils.h"
#include "TrackFit.h"
#include "WizardFields.h"
#include "WizardLines.h"
#include "uCDDBFRM.h"
#include "uResource.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>

#include <memory>

using WizardFields::PreviewSide;

namespace {

// The drive list's last item, which adds a disc image, carries this role.
constexpr int DiscImageItemRole = Qt::UserRole + 1;

// The wizard as the track-list window sees it.
class TWizardBoxes : public TWizardLinesTarget {
public:
    // Keeps references only. btnCDDBClick makes it on the stack around a modal exec, so the wizard
    // and the track box outlive it.
    TWizardBoxes(TfrmWizard &wizard, const QPlainTextEdit *tracks)
        : FWizard(wizard), FTracks(tracks)
    {
    }
    QStringList CurrentTrackLines() const override { return TrackLinesOfText(FTracks->toPlainText()); }
    void ReceiveTitles(const TWizardTitles &titles) override { FWizard.ReceiveTitles(titles); }
    QString CurrentDiscSource() const override { return FWizard.CurrentDiscSource(); }

private:
    TfrmWizard &FWizard;
    const QPlainTextEdit *FTracks;
};

// The F1 handler walks up from the focused widget through its parents and uses the first value of
// this property it finds; it falls back to 300 when no widget has one.
const char *HelpContextProperty = "helpContext";

} // namespace

TfrmWizard::TfrmWizard(TCoverBuilder &builder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(new Ui::TfrmWizard)
    , FBuilder(builder)
    , FGeneration(builder)
{
    ui->setupUi(this);
    PlainText::MakeLabelsPlain(this);
    setModal(false);

    // A fixed-size window, larger on screens finer than 96 pixels per inch,
    // where the picture is stretched to its place.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, or at 96 logical dpi or less, the smaller 608 x 410 size is used; at
    // 120 dpi, for example, the window is 725 x 500.
    const bool fine = screen && screen->logicalDotsPerInch() > 96;
    setFixedSize(fine ? QSize(725, 500) : QSize(608, 410));
    const QPixmap logo = QIcon(QStringLiteral(":/icons/tarvik.svg")).pixmap(QSize(96, 96));
    ui->imgCDWiz->setPixmap(logo);
    // Scaling is on only for the larger window, where the 96 x 96 logo is stretched to fill its
    // label.
    ui->imgCDWiz->setScaledContents(fine);

    // The comparison is case-insensitive through toUpper, so "True" as written by the handler
    // below and "true" both count as checked.
    ui->chkPutArtistBeforeTitle->setChecked(
        TVKRegistry::ReadPreference(TVKRegistry::prArtistBeforeTitle).toUpper() == QStringLiteral("TRUE"));
    // The drives are filled before the combo's activated signal is connected below.
    FillDrives();
    for (QLabel *preview : {ui->imgFrontCover, ui->imgInsideCover, ui->imgBackCover}) {
        ui->gridImages->setAlignment(preview, Qt::AlignCenter);
        ClearPreview(preview);
    }
    ui->gridImages->setColumnMinimumWidth(0, PreviewSide);
    // Each preview's row keeps the box's height, whatever the picture's.
    for (int row : {2, 4, 6})
        ui->gridImages->setRowMinimumHeight(row, PreviewSide);
    // This runs before txtNumberFormat's textChanged is connected, so the example has to be
    // refreshed explicitly here.
    ui->txtNumberFormat->setText(WizardFields::DefaultNumberFormat);
    UpdateExample();

    connect(ui->btnNext, &QPushButton::clicked, this, &TfrmWizard::btnNextClick);
    connect(ui->btnBack, &QPushButton::clicked, this, &TfrmWizard::btnBackClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmWizard::btnCancelClick);
    connect(ui->btnCDDB, &QPushButton::clicked, this, &TfrmWizard::btnCDDBClick);
    connect(ui->cmbCDDrive, &QComboBox::activated, this, &TfrmWizard::cmbCDDriveActivated);
    // The count uses the same TrackLinesOfText splitting that Inputs uses, so the number shown
    // matches the tracks Finish receives.
    connect(ui->txtCDTracks, &QPlainTextEdit::textChanged, this, [this] {
        ui->lblTracksNr->setText(QString::number(TrackLinesOfText(ui->txtCDTracks->toPlainText()).size()));
    });
    // textChanged fires for program changes too, so the example follows a reset to the default
    // format. textEdited fires only for typing, so that reset does not run the validation again.
    connect(ui->txtNumberFormat, &QLineEdit::textChanged, this, &TfrmWizard::UpdateExample);
    connect(ui->txtNumberFormat, &QLineEdit::textEdited, this, &TfrmWizard::NumberFormatEdited);
    connect(ui->chkUse01, &QCheckBox::toggled, this, &TfrmWizard::UpdateExample);
    connect(ui->chkPutArtistBeforeTitle, &QCheckBox::clicked, this, [](bool checked) {
        TVKRegistry::WritePreference(TVKRegistry::prArtistBeforeTitle,
                                     checked ? QStringLiteral("True") : QStringLiteral("False"));
    });
    // The number is an index into the builder's Styles, not the button order: the information
    // button edits style 3 and the spines edit 4 and 5.
    const std::pair<QToolButton *, int> fonts[] = {
        {ui->btnTitleFont, 0},     {ui->btnAuthorFont, 1},     {ui->btnTracksFont, 2},
        {ui->btnLeftSpineFont, 4}, {ui->btnRightSpineFont, 5}, {ui->btnInfosFont, 3}};
    for (const auto &[button, style] : fonts)
        connect(button, &QToolButton::clicked, this, [this, s = style] { FontClick(s); });
    const QToolButton *pictures[] = {ui->btnImageFront, ui->btnImageInside, ui->btnImageBack};
    for (int i = 0; i < 3; ++i)
        connect(pictures[i], &QToolButton::clicked, this, [this, i] { ImageClick(i); });

    // The filter is installed only on these single-line boxes; Return in any other box keeps its
    // usual behaviour.
    for (QWidget *w : {static_cast<QWidget *>(ui->txtCDTitle), static_cast<QWidget *>(ui->txtCDAuthor),
                       static_cast<QWidget *>(ui->txtLeftSpine)})
        w->installEventFilter(this);

    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] {
        int context = 300;
        for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w->property(HelpContextProperty).isValid()) {
                context = w->property(HelpContextProperty).toInt();
                break;
            }
        if (HelpRequested)
            HelpRequested(context);
    });

    // Runs last so the captions and the page title are set once everything else exists.
    LocalizeForm();
}

TfrmWizard::~TfrmWizard()
{
    delete ui;
}

void TfrmWizard::LocalizeForm()
{
    ui->grpInfo->setTitle(Str(4010));
    ui->lblInformation->setText(Str(4020));
    ui->btnBack->setText(Str(4030));
    ui->btnCancel->setText(Str(4050));

    ui->lblCDTitle->setText(Str(4110));
    ui->btnTitleFont->setToolTip(Str(4200));
    ui->lblCDAuthor->setText(Str(4120));
    ui->btnAuthorFont->setToolTip(Str(4210));
    ui->chkDontDisplayOnFront->setText(Str(4125));
    ui->lblCDTracks->setText(Str(4130));
    ui->btnTracksFont->setToolTip(Str(4220));
    ui->btnCDDB->setText(Str(4135));
    ui->chkAutonumberTracks->setText(Str(4140));
    ui->lblNumberFormat->setText(Str(4150));
    ui->chkUse01->setText(Str(4175));
    ui->chkAutomaticallyAddTrackTime->setText(Str(4180));
    ui->lblCDDrive->setText(Str(4185));
    ui->cmbCDDrive->setToolTip(Str(4235));

    ui->grpSpines->setTitle(Str(4310));
    ui->lblLeftSpine->setText(Str(4320));
    ui->btnLeftSpineFont->setToolTip(Str(4410));
    ui->lblRightSpine->setText(Str(4330));
    ui->btnRightSpineFont->setToolTip(Str(4420));
    ui->chkPutArtistBeforeTitle->setText(Str(4355));
    ui->lblInfo->setText(Str(4340) + QLatin1Char('\n') + Str(4350));
    ui->btnInfosFont->setToolTip(Str(4430));
    ui->grpLayout->setTitle(Str(4360));
    ui->lblPlaceTracks->setText(Str(4370));
    ui->lblPlaceInfo->setText(Str(4380));
    for (QCheckBox *c : {ui->chkTitlesInsideCover, ui->chkInfoInsideCOver})
        c->setText(Str(4390));
    for (QCheckBox *c : {ui->chkTitlesBackCover, ui->chkInfoBackCover})
        c->setText(Str(4400));
    ui->chkTitlesRoundLabel->setText(Str(4405));

    ui->grpImages->setTitle(Str(4510));
    ui->lblInsertPicture->setText(Str(4520));
    ui->lblFrontCoverImage->setText(Str(4530));
    ui->lblInsideCoverImage->setText(Str(4540));
    ui->lblBackCoverImage->setText(Str(4550));

    // The page's own caption and title.
    ShowPage(Page());
    UpdateExample();
}

int TfrmWizard::Page() const
{
    return ui->CDNotebook->currentIndex() + 1;
}

void TfrmWizard::ShowPage(int page)
{
    ui->CDNotebook->setCurrentIndex(page - 1);
    ui->btnBack->setEnabled(page > 1);
    // Only page 3 gets the finishing caption on the Next button.
    ui->btnNext->setText(Str(page == 3 ? 4060 : 4040));
    setWindowTitle(Str(page == 1 ? 4100 : page == 2 ? 4300 : 4500));
}

void TfrmWizard::StartWizard(bool newCover)
{
    FNewCover = newCover;
    if (newCover) {
        for (QLabel *preview : {ui->imgFrontCover, ui->imgInsideCover, ui->imgBackCover})
            ClearPreview(preview);
        // Every line edit is emptied, including the spines, the information box, the picture paths
        // and the number format. Because FNewCover is true, Activate then puts the default number
        // format back.
        for (QLineEdit *box : findChildren<QLineEdit *>())
            box->clear();
        ui->txtCDTracks->clear();
        FTrackSeconds.clear();
    }
    Activate();
    if (newCover)
        ui->txtCDTitle->setFocus();
    // Only the first showing is centred. frameSize includes the window frame, so the whole frame
    // is centred. A wizard that is already visible stays where the user left it.
    if (!isVisible()) {
        QRect frame(QPoint(), frameSize());
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void TfrmWizard::Activate()
{
    // The start of a run: captions from the language module, the default
    // number format for a new cover, page 1. Later activations keep the
    // page the user is on (LocalizeForm keeps caption and buttons with it).
    LocalizeForm();
    if (FNewCover)
        ui->txtNumberFormat->setText(WizardFields::DefaultNumberFormat);
    ShowPage(1);
}

bool TfrmWizard::event(QEvent *event)
{
    // A language switch while the wizard is open relabels every page straight away.
    if (event->type() == QEvent::LanguageChange)
        LocalizeForm();
    return QDialog::event(event);
}

void TfrmWizard::showEvent(QShowEvent *event)
{
    LocalizeForm();
    QDialog::showEvent(event);
}

void TfrmWizard::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar re-enables the parent, as Cancel does.
    EnableOwner();
    QDialog::closeEvent(event);
}

void TfrmWizard::EnableOwner()
{
    if (QWidget *owner = parentWidget())
        owner->setEnabled(true);
}

bool TfrmWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // Return and Enter are swallowed in all three watched boxes, even when the focus does not
        // move; every other key passes through.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ui->txtCDTitle)
                ui->txtCDAuthor->setFocus();
            else if (watched == ui->txtCDAuthor)
                ui->txtCDTracks->setFocus();
            else if (watched == ui->txtLeftSpine)
                ui->txtRightSpine->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmWizard::btnNextClick()
{
    switch (Page()) {
    case 1:
        // The spines are only filled when empty, so a spine the user typed survives going Back and
        // Next again. The right spine copies the left one.
        if (ui->txtLeftSpine->text().isEmpty())
            ui->txtLeftSpine->setText(WizardFields::SpineDefault(ui->txtCDTitle->text(), ui->txtCDAuthor->text(),
                                                                 ui->chkPutArtistBeforeTitle->isChecked()));
        if (ui->txtRightSpine->text().isEmpty())
            ui->txtRightSpine->setText(ui->txtLeftSpine->text());
        ShowPage(2);
        ui->txtLeftSpine->setFocus();
        break;
    case 2:
        ShowPage(3);
        ui->txtImageFront->setFocus();
        break;
    default:
        Finish();
        // Finish catches std::exception itself, so OnFinished is called after a failed generation
        // too.
        if (OnFinished)
            OnFinished();
        break;
    }
}

void TfrmWizard::btnBackClick()
{
    if (Page() == 2) {
        ShowPage(1);
        ui->txtCDTitle->setFocus();
    } else if (Page() == 3) {
        ShowPage(2);
        ui->txtLeftSpine->setFocus();
    }
}

void TfrmWizard::btnCancelClick()
{
    EnableOwner();
    hide();
}

void TfrmWizard::reject()
{
    // Escape is Cancel: the inputs stay for "Return to Wizard".
    btnCancelClick();
}

void TfrmWizard::btnCDDBClick()
{
    // exec blocks until the window closes, which keeps the stack object referenced by TfrmCDDB
    // alive for the whole dialog.
    TWizardBoxes boxes(*this, ui->txtCDTracks);
    TfrmCDDB dialog(boxes, this);
    dialog.exec();
}

void TfrmWizard::ReceiveTitles(const TWizardTitles &titles)
{
    ui->txtCDTracks->setPlainText(TextOfTrackLines(titles.Tracks));
    // Artist and title are replaced only when the source flagged them; otherwise the typed ones
    // stay.
    if (titles.HasArtistTitle) {
        ui->txtCDAuthor->setText(titles.Artist);
        ui->txtCDTitle->setText(titles.Title);
    }
    // A year goes into the information box only if that box is empty, so text the user typed is
    // never overwritten.
    if (!titles.Year.isEmpty() && ui->txtInfo->text().isEmpty())
        ui->txtInfo->setText(titles.Year);
    // Lengths belong to the titles they came with: new titles without
    // lengths have their times read from the disc again.
    FTrackSeconds = titles.TrackSeconds;
    // Receiving lengths ticks the times box; an empty list leaves the checkbox as it was.
    if (!FTrackSeconds.isEmpty())
        ui->chkAutomaticallyAddTrackTime->setChecked(true);
    if (!titles.DiscSource.isEmpty())
        SelectDrive(titles.DiscSource);
    if (!titles.FrontPicture.isEmpty())
        SetPicture(0, titles.FrontPicture);
    if (!titles.BackPicture.isEmpty())
        SetPicture(2, titles.BackPicture);
}

void TfrmWizard::UpdateExample()
{
    // The example shows the prefix for number 0 under the current format and Use01 setting.
    ui->lblExample->setText(
        Str(4160) + WizardFields::NumberPrefix(ui->txtNumberFormat->text(), 0, ui->chkUse01->isChecked()) + Str(4170));
}

void TfrmWizard::NumberFormatEdited()
{
    if (WizardFields::IsNumberFormat(ui->txtNumberFormat->text()))
        return;
    // setText emits textChanged (refreshing the example) but not textEdited, so the reset does not
    // call this method again.
    MessageBoxes::ShowError(this, Str(4560));
    ui->txtNumberFormat->setText(WizardFields::DefaultNumberFormat);
}

void TfrmWizard::FillDrives()
{
    // The drives the disc tool lists, each with its device behind it.
    TCDDrives drives;
    EnumerateCDDrives(drives);
    const QStringList lines = ListCDDrives(drives);
    const QSignalBlocker blocker(ui->cmbCDDrive);
    // Bounded by both counts, so every listed drive item has a device path as its data.
    for (int i = 0; i < lines.size() && i < drives.Count; ++i)
        ui->cmbCDDrive->addItem(lines[i], drives.Drives[i].DevicePath);
    // Beyond the drives: a disc image (a rip kept as cue/bin, a machine
    // without a drive) gives the times as a disc does.
    ui->cmbCDDrive->addItem(Str(9055));
    // The flag, not the position, marks this item, because SelectDrive inserts disc images in
    // front of it.
    ui->cmbCDDrive->setItemData(ui->cmbCDDrive->count() - 1, true, DiscImageItemRole);
    // With no drives the index is -1. CurrentDiscSource then finds no data and no text and returns
    // an empty string.
    ui->cmbCDDrive->setCurrentIndex(drives.Count > 0 ? 0 : -1);
    FLastDrive = ui->cmbCDDrive->currentIndex();
}

bool TfrmWizard::IsDiscImageItem(int index) const
{
    // The check on index rejects -1, the empty selection.
    return index >= 0 && ui->cmbCDDrive->itemData(index, DiscImageItemRole).toBool();
}

void TfrmWizard::SelectDrive(const QString &source)
{
    // A disc image is not among the drives: it joins the list under its
    // file name, with its path behind it, before the item that adds images.
    int index = ui->cmbCDDrive->findData(source);
    // An image already in the list is found by its path and selected, not added twice. With two
    // drives the count is 3, so the image is inserted at 2 and the image item moves to 3.
    if (index < 0) {
        index = ui->cmbCDDrive->count() - 1;
        ui->cmbCDDrive->insertItem(index, QFileInfo(source).fileName(), source);
        ui->cmbCDDrive->setItemData(index, QDir::toNativeSeparators(source), Qt::ToolTipRole);
    }
    ui->cmbCDDrive->setCurrentIndex(index);
    FLastDrive = index;
}

void TfrmWizard::cmbCDDriveActivated(int index)
{
    // FLastDrive is not updated here; ChooseDiscImage either selects the new image through
    // SelectDrive or puts the earlier choice back.
    if (IsDiscImageItem(index)) {
        ChooseDiscImage();
        return;
    }
    FLastDrive = index;
}

void TfrmWizard::ChooseDiscImage()
{
    QFileDialog dialog(this, Str(9060), QDir::homePath(), Str(9065));
    dialog.setObjectName(QStringLiteral("dlgDiscImage"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A cancelled dialog gives an empty path, which skips straight to restoring the earlier drive.
    const QString file = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    if (!file.isEmpty()) {
        QString reason;
        // An image is accepted only if its table of contents lists at least one track; otherwise
        // the user sees the file's path plus any reason ReadToc gave.
        if (ReadToc(file, &reason).NumTracks > 0) {
            SelectDrive(file);
            return;
        }
        QString text = Str(9125).arg(QDir::toNativeSeparators(file));
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        MessageBoxes::ShowMessage(this, text);
    }
    // Nothing chosen: the drive chosen before stays.
    ui->cmbCDDrive->setCurrentIndex(FLastDrive);
}

QString TfrmWizard::CurrentDiscSource() const
{
    // The item that adds disc images is no drive.
    const int drive = ui->cmbCDDrive->currentIndex();
    // Selecting the image item yields no source, so no times are read from it.
    if (IsDiscImageItem(drive))
        return {};
    const QString device = ui->cmbCDDrive->currentData().toString();
    // A drive without a device path falls back to its visible text.
    return device.isEmpty() ? ui->cmbCDDrive->currentText() : device;
}

TWizardInputs TfrmWizard::Inputs() const
{
    TWizardInputs in;
    in.Title = ui->txtCDTitle->text();
    in.Author = ui->txtCDAuthor->text();
    in.DontDisplayOnFront = ui->chkDontDisplayOnFront->isChecked();
    in.Tracks = TrackLinesOfText(ui->txtCDTracks->toPlainText());
    in.AutonumberTracks = ui->chkAutonumberTracks->isChecked();
    in.NumberFormat = ui->txtNumberFormat->text();
    in.Use01 = ui->chkUse01->isChecked();
    in.AddTrackTimes = ui->chkAutomaticallyAddTrackTime->isChecked();
    in.Drive = CurrentDiscSource();
    // These are the lengths from the last ReceiveTitles call; StartWizard(true) clears them.
    in.TrackSeconds = FTrackSeconds;
    in.LeftSpine = ui->txtLeftSpine->text();
    in.RightSpine = ui->txtRightSpine->text();
    in.Info = ui->txtInfo->text();
    in.TitlesInsideCover = ui->chkTitlesInsideCover->isChecked();
    in.TitlesBackCover = ui->chkTitlesBackCover->isChecked();
    in.TitlesRoundLabel = ui->chkTitlesRoundLabel->isChecked();
    in.InfoInsideCover = ui->chkInfoInsideCOver->isChecked();
    in.InfoBackCover = ui->chkInfoBackCover->isChecked();
    in.ImageFront = ui->txtImageFront->text();
    in.ImageInside = ui->txtImageInside->text();
    in.ImageBack = ui->txtImageBack->text();
    return in;
}

// --- fonts and pictures ------------------------------------------------

bool TfrmWizard::ChooseFont(QFont &font)
{
    // When a chooser hook is set, it replaces the font dialog.
    if (FontChooser)
        return FontChooser(font);
    bool ok = false;
    font = QFontDialog::getFont(&ok, font, this);
    // On cancel ok stays false and FontClick leaves the style untouched.
    return ok;
}

void TfrmWizard::FontClick(int style)
{
    // A reference into the builder's settings, so the changes below take effect in place.
    TTextStyleRecord &s = FBuilder.Settings().Styles[style];
    QFont font = TrackFit::StyleFont(s);
    if (!ChooseFont(font))
        return;
    // For this run of the program only: the stored styles stay as they are.
    s.FontName = font.family().left(50);
    // pointSize is -1 for a font sized in pixels; the style then keeps its old size.
    if (font.pointSize() > 0)
        s.FontSize = font.pointSize();
    // The flags are combined bit by bit: a bold italic font gives fbBold | fbItalic.
    s.FontStyle = (font.bold() ? fbBold : 0) | (font.italic() ? fbItalic : 0) | (font.underline() ? fbUnderline : 0)
                | (font.strikeOut() ? fbStrikeout : 0);
}

QString TfrmWizard::ChoosePicture(const QString &startDir)
{
    if (PictureChooser)
        return PictureChooser(startDir);
    // value(0) gives the first chosen file, or an empty string when nothing was chosen.
    return ChoosePictureFiles(this, QStringLiteral("Apri un'immagine"), startDir, false).value(0);
}

void TfrmWizard::ImageClick(int which)
{
    const QString file = ChoosePicture(TVKRegistry::ReadPreference(TVKRegistry::prImageOpenDir));
    if (file.isEmpty())
        return;
    // The picture's folder is stored with a trailing slash as the next start directory.
    TVKRegistry::WritePreference(TVKRegistry::prImageOpenDir, QFileInfo(file).absolutePath() + QLatin1Char('/'));
    SetPicture(which, file);
}

void TfrmWizard::SetPicture(int which, const QString &file)
{
    // which indexes these parallel arrays in the order 0 front, 1 inside, 2 back.
    QLineEdit *boxes[] = {ui->txtImageFront, ui->txtImageInside, ui->txtImageBack};
    QLabel *previews[] = {ui->imgFrontCover, ui->imgInsideCover, ui->imgBackCover};
    // The path box is set before the preview is tried, so it holds the path even when the preview
    // fails.
    boxes[which]->setText(file);
    PreviewImage(previews[which], file);
}

void TfrmWizard::ClearPreview(QLabel *preview)
{
    // The grey square has scaling turned off and keeps the fixed PreviewSide size.
    preview->setScaledContents(false);
    preview->setFixedSize(PreviewSide, PreviewSide);
    QPixmap grey(PreviewSide, PreviewSide);
    grey.fill(QColor(128, 128, 128));
    preview->setPixmap(grey);
}

bool TfrmWizard::PreviewImage(QLabel *preview, const QString &file)
{
    preview->hide();
    // The scope guard shows the label again on every return path, including the failure path.
    const auto showAgain = qScopeGuard([preview] { preview->show(); });
    // Read by the same loader the cover's pictures use, at the preview's
    // size (JPEG decodes it reduced), so a camera's picture shows at once
    // and the preview shows what Finish will insert.
    QSize size;
    // The loader passes the picture's own size; the callback returns the preview size and also
    // keeps it for setFixedSize below.
    const QImage picture = ReadPicture(file, [&size](QSize own) {
        size = WizardFields::PreviewSize(own);
        return size;
    });
    if (picture.isNull()) {
        ClearPreview(preview);
        MessageBoxes::ShowError(this, Str(4570));
        return false;
    }
    preview->setScaledContents(true);
    preview->setFixedSize(size);
    preview->setPixmap(QPixmap::fromImage(picture));
    return true;
}

// --- Finish ------------------------------------------------------------

void TfrmWizard::Finish()
{
    // The inputs are copied before anything is hidden or destroyed, so the generation works from a
    // fixed snapshot.
    const TWizardInputs inputs = Inputs();
    hide();
    // The wait window's parent is the wizard's parent, so hiding the wizard does not take it away;
    // the unique_ptr deletes it at reset.
    auto creating = std::make_unique<TfrmCreatingDialog>(parentWidget());
    creating->show();
    // Lets the wait window paint before the long build without letting clicks or keys through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnableOwner();

    QString error;
    try {
        FBuilder.AsOneCommand([&] { FGeneration.Run(inputs); });
    } catch (const std::exception &e) {
        // The elements made so far stay; the tracks style has its size back.
        error = QString::fromUtf8(e.what());
    }
    // The cursor, CoverFinished and the wait window are handled on both paths before any error is
    // reported, so the message does not sit under the stay-on-top window.
    QApplication::restoreOverrideCursor();
    FBuilder.CoverFinished();
    creating.reset();
    if (!error.isEmpty())
        FBuilder.ReportError(error);
}
