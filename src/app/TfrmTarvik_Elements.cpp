// Inserting, deleting and re-zooming elements, and the element slots.

#include "TfrmTarvik.h"

#include "TTextBox.h"

#include "DocumentSlots.h"
#include "ImageOrder.h"
#include "MessageBoxes.h"
#include "PictureDialog.h"
#include "TShape.h"
#include "TSurfacePanel.h"
#include "TTarvikApplication.h"
#include "TVKRegistry.h"
#include "TVelFontCombo.h"
#include "TVelPickColor.h"
#include "TVelWinSpinEdit.h"
#include "VelCDImageElement.h"
#include "TVelStretchHandle.h"
#include "VelImgUtils.h"
#include "VelMeasureRoutines.h"
#include "VelRotateLabel.h"
#include "uResource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace VelMeasureRoutines;

QStringList TfrmTarvik::ChoosePictures(const QString &start, bool multiple)
{
    return ChoosePictureFiles(this, QString(), start, multiple);
}

// Bundles the current zoom with two callbacks for the element factories; the surface lambda
// captures this, so a context must not be kept beyond the window's life.
TElementContext TfrmTarvik::ElementContext() const
{
    TElementContext ctx;
    ctx.Zoom = FZoom;
    ctx.SurfacePanel = [this](TSurfaceCode c) -> QWidget * { return SurfacePanel(c); };
    ctx.SurfaceCodeOf = [](const QWidget *p) { return SurfaceCodeOf(p); };
    return ctx;
}

// A slot counts as taken only while it holds an element that is not hidden, so an empty slot and
// one whose element was hidden are both offered as free.
std::optional<int> TfrmTarvik::FreeTextSlot() const
{
    return DocumentSlots::FirstFreeSlot(TextSlotCount,
                                        [this](int i) { return TextSlots[i] && !TextSlots[i]->isHidden(); });
}

std::optional<int> TfrmTarvik::FreeImageSlot() const
{
    return DocumentSlots::FirstFreeSlot(ImageSlotCount,
                                        [this](int i) { return ImageSlots[i] && !ImageSlots[i]->isHidden(); });
}

// With every slot taken this still answers 0, so a caller cannot tell a full set from a free slot
// 0; InsertTextElement uses FreeTextSlot for that reason.
int TfrmTarvik::FindTextSlot() const
{
    return FreeTextSlot().value_or(0);
}

int TfrmTarvik::FindImageSlot() const
{
    return FreeImageSlot().value_or(0);
}

// A press first goes to the shared mouse-down handler with its modifiers, and only then does
// ElementPressed record where the button went down.
void TfrmTarvik::connectElement(TVelRotateLabel *e)
{
    connect(e, &TVelRotateLabel::OnChangingPos, this, &TfrmTarvik::VelRotateLabelChangingPos);
    connect(e, &TVelRotateLabel::OnMouseDown, this,
            [this](QWidget *sender, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint pos) {
                VelRotateLabelMouseDown(sender, b, m);
                ElementPressed(sender, b, pos);
            });
}

void TfrmTarvik::connectElement(TVelCDImageElement *e)
{
    connect(e, &TVelCDImageElement::OnChangingPos, this, &TfrmTarvik::ImgElementChangingPos);
    connect(e, &TVelCDImageElement::OnResizing, this, &TfrmTarvik::ImgElementResizing);
    connect(e, &TVelCDImageElement::OnMouseDown, this,
            [this, e](QWidget *sender, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint pos) {
                // The band on a fitted picture is given the press in the surface's coordinates;
                // when it takes the press, the usual selection and press-point handling are
                // skipped.
                if (!StartBandOnFittedPicture(e, b, e->mapToParent(pos))) {
                    VelRotateLabelMouseDown(sender, b, m);
                    ElementPressed(sender, b, pos);
                }
            });
}

// Only a left press counts, and only while the stretch handle has a control attached; pos arrives
// in the element's coordinates and is mapped to its surface.
void TfrmTarvik::ElementPressed(QWidget *element, Qt::MouseButton button, QPoint pos)
{
    // A drag that follows the press that selected an element is measured
    // from where the button went down.
    if (button == Qt::LeftButton && element && SH->Child(0))
        SH->SetPressPoint(element->mapToParent(pos));
}

void TfrmTarvik::ReportError(const QString &message)
{
    TTarvikApplication::ApplicationEvents1Exception(message);
}

// Any selection is cleared first; an empty text box only gets the focus, and a font size that is
// not a number is reported with nothing inserted.
void TfrmTarvik::btnInsertTextClick()
{
    if (HasSelection())
        pnlFrontCoverClick();
    pagEdit->setCurrentWidget(tabText);
    if (txtText->text().isEmpty()) {
        txtText->setFocus();
        return;
    }
    TTextElementRecord r;
    // ReadTextPanel throws when the font size is not a whole number.
    try {
        ReadTextPanel(r);
    } catch (const std::exception &e) {
        ReportError(QString::fromUtf8(e.what()));
        return;
    }
    if (TVelRotateLabel *e = InsertTextElement(r)) {
        ShowCurveProperties(e); // a text on the label may be curved
        Modified = true;
    }
}

// Fills a text record from the panel: the font name is cut to 50 characters and the style buttons
// are OR-ed into flags, so Bold and Italic checked give fbBold | fbItalic.
void TfrmTarvik::ReadTextPanel(TTextElementRecord &r)
{
    r.FontName = cmbFontName->fontName().left(50);
    r.FontStyle = (btnBold->isChecked() ? fbBold : 0) | (btnItalic->isChecked() ? fbItalic : 0)
                | (btnUnderline->isChecked() ? fbUnderline : 0) | (btnStrikeout->isChecked() ? fbStrikeout : 0);
    r.FontColor = shColor->color();
    r.SavedZoom = FZoom;
    bool ok = false;
    const QString size = cmbFontSize->currentText().trimmed();
    // "12" gives 12, while "12pt" or an empty box fails and throws message 9525 with the text as
    // typed.
    r.RealFontSize = size.toInt(&ok);
    if (!ok)
        throw std::runtime_error(Str(9525).arg(size).toStdString());
    r.Text = CutElementText(txtText->text());
    r.Block = PanelBlock();
    // The position is kept in both units: the spin values are in the unit in use and the other
    // pair is derived from them.
    if (UseInches) {
        r.XPosInches = static_cast<float>(SpinX->value());
        r.YPosInches = static_cast<float>(SpinY->value());
        r.XPosCm = InchesToCm(r.XPosInches);
        r.YPosCm = InchesToCm(r.YPosInches);
    } else {
        r.XPosCm = static_cast<float>(SpinX->value());
        r.YPosCm = static_cast<float>(SpinY->value());
        r.XPosInches = CmToInches(r.XPosCm);
        r.YPosInches = CmToInches(r.YPosCm);
    }
    // With none of the 90, 180 and 270 buttons checked the angle stored is 360.
    r.Angle = rb90->isChecked() ? 90 : rb180->isChecked() ? 180 : rb270->isChecked() ? 270 : 360;
    r.BackColor = shBackColor->color();
    r.Transparent = chkTransparent->isChecked();
    r.SurfaceIndex = SurfaceCodeOf(ActiveSurfacePanel());
}

// Returns null after a warning naming the slot count when every slot is taken; otherwise the new
// element is connected, shown and left as the only selected control.
TVelRotateLabel *TfrmTarvik::InsertTextElement(const TTextElementRecord &record)
{
    const std::optional<int> slot = FreeTextSlot();
    if (!slot) {
        MessageBoxes::ShowWarning(this, Str(9505).arg(TextSlotCount));
        return nullptr;
    }
    TTextElementRecord r = record;
    // While history is being restored the record keeps its own surface; otherwise the text goes to
    // the surface shown now.
    if (!RestoringHistory)
        r.SurfaceIndex = SurfaceCodeOf(ActiveSurfacePanel());
    TVelRotateLabel *e = CreateTextFromRecord(r, *slot, ElementContext());
    if (TextSlots[*slot])
        delete TextSlots[*slot].data(); // a hidden element gives its slot up
    TextSlots[*slot] = e;
    e->SetArrayIndex(*slot);
    connectElement(e);
    e->setEnabled(true);
    e->show();
    // The earlier selection is detached so that only the new element carries the handles, which
    // then take the current lock state.
    if (HasSelection())
        SH->DetachAll();
    SH->AttachControl(e);
    SH->SetLocked(HandleLocked());
    return e;
}

// Every chosen file is inserted, and each one's folder is stored as the next start folder, so the
// last file's folder wins.
void TfrmTarvik::btnImageClick()
{
    pagEdit->setCurrentWidget(TabImage);
    if (HasSelection())
        pnlFrontCoverClick();
    const QStringList files = PictureChooser(TVKRegistry::ReadPreference(TVKRegistry::prImageOpenDir), true);
    if (files.isEmpty())
        return;
    bool inserted = false;
    for (const QString &file : files) {
        TVKRegistry::WritePreference(TVKRegistry::prImageOpenDir,
                                     QFileInfo(file).absolutePath() + QLatin1Char('/'));
        const QScopedValueRollback<bool> suppressed(SuppressHistory, true);
        // The insert is written first so it runs for every file even after one has succeeded;
        // SuppressHistory is true only for the length of each insert.
        inserted = InsertImageFile(file) >= 0 || inserted;
    }
    // Keeps the back cover's two lines above any picture just added.
    pnlBackCover->lineLeft()->raise();
    pnlBackCover->lineRight()->raise();
    if (inserted)
        Modified = true;
}

// Returns a null image, after a warning with the native path, when the file cannot be loaded; the
// front cover's size is passed to LoadPicture.
QImage TfrmTarvik::ReadInsertedPicture(const QString &path)
{
    QImage picture;
    if (!LoadPicture(picture, path, pnlFrontCover->size()))
        MessageBoxes::ShowWarning(this, Str(9510).arg(QDir::toNativeSeparators(path)));
    return picture;
}

// Returns the slot used, or -1 when the picture could not be read or no slot is free.
int TfrmTarvik::InsertImageFile(const QString &path)
{
    if (!FreeImageSlot())
        return InsertImagePicture(path, QImage()); // a full cover: said there, nothing read
    const QImage picture = ReadInsertedPicture(path);
    return picture.isNull() ? -1 : InsertImagePicture(path, picture);
}

// One more than the visible pictures on this surface with an order above zero, so two such
// pictures give 3; hidden ones and those with order 0 are not counted.
int TfrmTarvik::NextImageOrder(const TSurfacePanel *panel) const
{
    int order = 1;
    for (const auto &img : ImageSlots)
        if (img && img->parentWidget() == panel && img->isVisibleTo(panel) && img->Order() > 0)
            ++order;
    return order;
}

int TfrmTarvik::InsertImagePicture(const QString &path, const QImage &picture)
{
    const std::optional<int> slot = FreeImageSlot();
    if (!slot) {
        MessageBoxes::ShowWarning(this, Str(9515).arg(ImageSlotCount).arg(QFileInfo(path).fileName()));
        return -1;
    }
    TSurfacePanel *panel = ActiveSurfacePanel();
    // The order is worked out before the slot's old element is deleted and the new one is made, so
    // neither is counted.
    const int order = NextImageOrder(panel);

    const QScopedValueRollback<bool> suppressed(SuppressHistory, true);
    if (ImageSlots[*slot])
        delete ImageSlots[*slot].data();
    // The element stays hidden while it is set up and is shown only at the end.
    auto *e = new TVelCDImageElement(panel);
    e->hide();
    ImageSlots[*slot] = e;
    e->Setzoom(FZoom);
    e->SetArrayIndex(*slot);
    e->SetOrder(order);
    e->SetMaintainAspectRatio(chkProportions->isChecked());
    e->SetImageFileName(path);
    // Auto size is on only while the picture is set and is turned off again, with stretch on, once
    // the element is connected.
    e->SetAutoSize(true);
    e->SetPicture(picture);
    if (UseInches) {
        e->SetXPosInches(static_cast<float>(SpinX->value()));
        e->SetYPosInches(static_cast<float>(SpinY->value()));
    } else {
        e->SetXPosCm(static_cast<float>(SpinX->value()));
        e->SetYPosCm(static_cast<float>(SpinY->value()));
    }
    // A new picture takes the Fit box's surface, but not the round label's mask.
    const TFitStyle fit = ChosenFit();
    e->SetFitStyle(fit == fsRoundLabel ? fsNone : fit);
    connectElement(e);
    e->SetAutoSize(false);
    e->SetStretch(true);
    e->setEnabled(true);
    e->show();
    return *slot;
}

// Several selected elements do nothing, none acts as a fresh insert, and the change also stops
// while the panel is updating or when the one selected element is not a picture.
void TfrmTarvik::btnChangeImageClick()
{
    const QList<QWidget *> sel = Selection();
    if (sel.size() > 1)
        return;
    if (sel.isEmpty()) {
        btnImageClick();
        return;
    }
    if (PanelUpdating)
        return;
    auto *img = qobject_cast<TVelCDImageElement *>(sel.first());
    if (!img)
        return;
    const QStringList chosen = PictureChooser(img->ImageFileName(), false);
    const QString file = chosen.value(0);
    // Cancelling the chooser still clears the selection and marks the document modified.
    if (file.isEmpty()) {
        pnlFrontCoverClick();
        Modified = true;
        return;
    }
    // The new picture is read before the old one goes: one that cannot be
    // read leaves the image as it was.
    const QImage picture = ReadInsertedPicture(file);
    if (picture.isNull())
        return;
    Modified = true;
    // The old picture is deleted first, which records history and renumbers the orders, so its
    // slot is free for InsertImagePicture and the new order leaves it out.
    mnuPopDeleteClick();
    EmptyImgInfos();
    InsertImagePicture(file, picture);
    pnlFrontCoverClick();
    Modified = true;
}

// History is recorded before anything goes, so Undo brings back the deleted elements; the handles
// are detached before their controls are deleted.
void TfrmTarvik::mnuPopDeleteClick()
{
    if (!HasSelection())
        return;
    RecordHistory();
    const QList<QWidget *> sel = Selection();
    SH->DetachAll();
    deleteElements(sel);
    pnlFrontCoverClick();
    // A deletion is a change to the document like any other: closing must
    // not drop it silently.
    Modified = true;
}

// Elements are sorted first and deleted afterwards, so the order fix-up for each picture still
// sees every picture on its surface.
void TfrmTarvik::deleteElements(const QList<QWidget *> &elements)
{
    QList<TVelRotateLabel *> texts;
    QList<TVelCDImageElement *> images;
    for (QWidget *w : elements) {
        if (auto *t = qobject_cast<TVelRotateLabel *>(w)) {
            texts << t;
        } else if (auto *img = qobject_cast<TVelCDImageElement *>(w)) {
            // Deleting a picture fitted to the round label shows the label's two circles again.
            if (img->FitStyle() == fsRoundLabel) {
                pnlRoundLabel->outerCircle()->show();
                pnlRoundLabel->innerCircle()->show();
            }
            // The stack holds every picture on the same surface, the one going included;
            // UpdateImageOrder rewrites the orders, and the new ones are written back into the
            // elements.
            std::vector<DocumentSlots::TStackEntry> entries;
            for (const auto &other : ImageSlots)
                if (other && other->parentWidget() == img->parentWidget())
                    entries.push_back({other->ArrayIndex(), SurfaceCodeOf(other->parentWidget()),
                                       other->FitStyle(), other->Order()});
            UpdateImageOrder(entries, img->ArrayIndex(), TOrderAction::Delete);
            for (const auto &entry : entries)
                if (ImageSlots[entry.slot])
                    ImageSlots[entry.slot]->SetOrder(entry.order);
            images << img;
        }
    }
    for (TVelRotateLabel *t : texts) {
        // Each slot that points at the element is emptied before the delete, so no slot is left
        // holding a destroyed widget.
        for (auto &slot : TextSlots)
            if (slot == t)
                slot = nullptr;
        delete t;
    }
    for (TVelCDImageElement *img : images) {
        for (auto &slot : ImageSlots)
            if (slot == img)
                slot = nullptr;
        delete img;
    }
}

// The handles are let go first, when there are any, and then every slot of both kinds is deleted
// and emptied.
void TfrmTarvik::DestroyAllElements()
{
    if (SH)
        SH->DetachAll();
    for (auto &slot : ImageSlots) {
        delete slot.data();
        slot = nullptr;
    }
    for (auto &slot : TextSlots) {
        delete slot.data();
        slot = nullptr;
    }
}

// Every element, hidden ones included, takes the current zoom.
void TfrmTarvik::RezoomElements()
{
    for (int i = 0; i < ImageSlotCount; ++i) {
        if (ImageSlots[i])
            ImageSlots[i]->Setzoom(FZoom);
    }
    for (int i = 0; i < TextSlotCount; ++i) {
        if (TextSlots[i])
            TextSlots[i]->Setzoom(FZoom);
    }
}
