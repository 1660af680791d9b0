// The property panel: the selection shown in the fields, the fields applied
// to the selection, and live typing.

#include "TfrmTarvik.h"

#include "TSurfacePanel.h"
#include "TTextBox.h"
#include "TVelFontCombo.h"
#include "TVelPickColor.h"
#include "TVelWinSpinEdit.h"
#include "VelCDImageElement.h"
#include "TVelStretchHandle.h"
#include "VelMeasureRoutines.h"
#include "VelRotateLabel.h"
#include "uResource.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace VelMeasureRoutines;

// Keeps the property panel and the selected elements in step, in both directions. The Show and
// Empty methods write an element's state into the fields with PanelUpdating raised, so the
// handlers that test it (RepaintElement, txtTextChange, SpinXChange) ignore the signals those
// writes cause. RepaintElement takes a history snapshot, carries one changed field back to each
// selected text and re-attaches the selection to SH. txtTextChange edits one selected text live or
// creates a new text at the first keystroke. Positions and sizes dragged on the surface come back
// into the fields through the ChangingPos and Resizing handlers.
void TfrmTarvik::ShowTextProperties(TVelRotateLabel *e)
{
    const QScopedValueRollback<bool> updating(PanelUpdating, true);
    pagEdit->setCurrentWidget(tabText);
    txtText->setText(e->Caption());
    const QFont f = e->font();
    cmbFontName->setFontName(f.family());
    shColor->setColorSilently(e->FontColor());
    btnBold->setChecked(f.bold());
    btnItalic->setChecked(f.italic());
    btnUnderline->setChecked(f.underline());
    btnStrikeout->setChecked(f.strikeOut());
    // The size is written as text because the box is editable; RepaintElement parses it back.
    cmbFontSize->setCurrentText(QString::number(e->RealFontSize()));
    // Only 90, 180, 270 and 360 pick a radio button, and 360 stands for upright because
    // RepaintElement stores the 0° choice as 360. Any other angle leaves the radios as they were.
    switch (e->Angle()) {
    case 90:
        rb90->setChecked(true);
        break;
    case 180:
        rb180->setChecked(true);
        break;
    case 270:
        rb270->setChecked(true);
        break;
    case 360:
        rb0->setChecked(true);
        break;
    default:
        break;
    }
    chkTransparent->setChecked(e->Transparent());
    shBackColor->setColorSilently(e->Color());
    // ShowBlockProperties and ShowCurveProperties raise PanelUpdating again. Each rollback
    // restores the value it found, which is true, so the guard holds until this method returns.
    ShowBlockProperties(e->Block());
    SpinX->setValueSilently(UseInches ? e->XPosInches() : e->XPosCm());
    SpinY->setValueSilently(UseInches ? e->YPosInches() : e->YPosCm());
    // Runs last because, for a curved text, it disables the angle radios and the X and Y fields
    // set above.
    ShowCurveProperties(e);
}

void TfrmTarvik::ShowCurveProperties(const TVelRotateLabel *e)
{
    const QScopedValueRollback<bool> updating(PanelUpdating, true);
    // only a text on the round label can follow the rim
    const float disc = e ? e->DiscDiameter() : 0.0f;
    const TTextCurve c = e && disc > 0 ? e->Curve() : TTextCurve{};
    cmbCurve->setCurrentIndex(int(c.Kind));
    cmbCurve->setEnabled(disc > 0);
    lblCurve->setEnabled(disc > 0);
    const bool curved = c.IsCurved();
    // The limits are kept in inches and the lambda converts them to the shown unit; the step is
    // 0.02 in or 0.05 cm.
    const auto unit = [this](float inches) { return double(UseInches ? inches : InchesToCm(inches)); };
    SpinCurveRadius->setSingleStep(UseInches ? 0.02 : 0.05);
    SpinCurveRadius->setMinValue(unit(TTextCurve::MinRadiusInches));
    SpinCurveRadius->setMaxValue(unit(TTextCurve::MaxRadiusInches));
    // straight: the distance a curve would take on this label
    SpinCurveRadius->setValueSilently(unit(CurveRadiusInches(c, disc > 0 ? disc : CoverSettings.OuterDiameter)));
    SpinCurveRadius->setEnabled(curved);
    lblCurveRadius->setEnabled(curved);
    // a curved text has no angle of its own, and the curve places it
    for (QWidget *w : std::initializer_list<QWidget *>{lblAngle, rb0, rb90, rb180, rb270})
        w->setEnabled(!curved);
    // With several elements selected, the X and Y fields keep the state VelRotateLabelMouseDown
    // gave them.
    if (Selection().size() <= 1) {
        SpinX->setEnabled(!curved);
        SpinY->setEnabled(!curved);
    }
}

void TfrmTarvik::ShowBlockProperties(const TTextBlock &b)
{
    const QScopedValueRollback<bool> updating(PanelUpdating, true);
    (b.Alignment == laCenter ? btnLinesCenter : b.Alignment == laRight ? btnLinesRight : btnLinesLeft)
        ->setChecked(true);
    SpinLineSpacing->setValueSilently(b.LineSpacing);
    const QString unit = Str(UseInches ? txValueInInches : txValueInCm);
    // Both box fields get two decimals, a step of 0.05 in or 0.1 cm, and the unit name as their
    // tip.
    for (TVelWinSpinEdit *spin : {SpinBoxWidth, SpinBoxHeight}) {
        spin->setDecimals(2);
        spin->setSingleStep(UseInches ? 0.05 : 0.1);
        spin->setToolTip(unit);
        spin->setStatusTip(unit);
    }
    // Box sizes are stored in inches; with centimetres shown, a 2-inch box appears as 5.08.
    SpinBoxWidth->setValueSilently(UseInches ? b.BoxWidthInches : InchesToCm(b.BoxWidthInches));
    SpinBoxHeight->setValueSilently(UseInches ? b.BoxHeightInches : InchesToCm(b.BoxHeightInches));
    chkShrinkToFit->setChecked(b.ShrinkToFit);
}

// Does the reverse of ShowBlockProperties: it reads the fields into a block, turns centimetre
// values back into inches (5.08 cm gives 2) and returns the block passed through SaneTextBlock.
TTextBlock TfrmTarvik::PanelBlock() const
{
    TTextBlock b;
    b.Alignment = btnLinesCenter->isChecked() ? laCenter : btnLinesRight->isChecked() ? laRight : laLeft;
    b.LineSpacing = float(SpinLineSpacing->value());
    const auto inches = [this](double v) { return UseInches ? float(v) : CmToInches(float(v)); };
    b.BoxWidthInches = inches(SpinBoxWidth->value());
    b.BoxHeightInches = inches(SpinBoxHeight->value());
    b.ShrinkToFit = chkShrinkToFit->isChecked();
    return SaneTextBlock(b);
}

void TfrmTarvik::ShowImageProperties(TVelCDImageElement *e)
{
    const QScopedValueRollback<bool> updating(PanelUpdating, true);
    pagEdit->setCurrentWidget(TabImage);
    // The field shows only the file name; the tooltip keeps the full path.
    txtImageName->setText(QFileInfo(e->ImageFileName()).fileName());
    txtImageName->setToolTip(e->ImageFileName());
    SpinImgWidth->setValueSilently(UseInches ? e->WidthInches() : e->WidthCm());
    SpinImgHeight->setValueSilently(UseInches ? e->HeightInches() : e->HeightCm());
    SpinX->setValueSilently(UseInches ? e->XPosInches() : e->XPosCm());
    SpinY->setValueSilently(UseInches ? e->YPosInches() : e->YPosCm());
    cmbFitTo->setCurrentIndex(static_cast<int>(e->FitStyle()));
}

void TfrmTarvik::EmptyTxtInfos()
{
    const QScopedValueRollback<bool> updating(PanelUpdating, true);
    txtText->clear();
    // a box belongs to the text it was set for; alignment and spacing stay
    // for the next text, as the font does
    TTextBlock b = PanelBlock();
    // PanelBlock is read before the sizes are cleared, so the alignment and spacing that stay are
    // the ones in the fields now.
    b.BoxWidthInches = b.BoxHeightInches = 0;
    b.ShrinkToFit = false;
    ShowBlockProperties(b);
    SpinX->setValueSilently(0);
    SpinY->setValueSilently(0);
}

void TfrmTarvik::EmptyImgInfos()
{
    const QScopedValueRollback<bool> updating(PanelUpdating, true);
    txtImageName->clear();
    txtImageName->setToolTip(QString());
    cmbFitTo->setCurrentIndex(0);
    SpinImgWidth->setValueSilently(0);
    SpinImgHeight->setValueSilently(0);
}

void TfrmTarvik::RepaintElement(TPanelField field)
{
    // Writes made by the Show and Empty methods come back here as signals and are dropped.
    if (PanelUpdating)
        return;
    const QList<QWidget *> sel = Selection();
    // When the text field is empty and exactly one element is selected, that element is deleted
    // instead of being given an empty caption. This happens whatever field fired and whatever the
    // element is.
    if (txtText->text().isEmpty() && sel.size() == 1) {
        mnuPopDeleteClick();
        return;
    }
    // Only texts are changed; selected pictures are passed over for every field.
    QList<TVelRotateLabel *> texts;
    for (QWidget *w : sel)
        if (auto *t = qobject_cast<TVelRotateLabel *>(w))
            texts << t;

    // A size that is not a whole number changes nothing and is reported.
    int size = 0;
    if (field == TPanelField::FontSize) {
        bool ok = false;
        // Surrounding spaces are trimmed, so " 12 " gives 12. Inputs such as "12.5", "0" or
        // letters are reported together with the typed text, and nothing is changed or recorded.
        size = cmbFontSize->currentText().trimmed().toInt(&ok);
        if (!ok || size <= 0) {
            ReportError(Str(9525).arg(cmbFontSize->currentText()));
            return;
        }
    }

    // Typing is recorded when the text is made; every other field takes a
    // snapshot of its own.
    if (field != TPanelField::Text && !texts.isEmpty())
        RecordHistory();

    // Each text's font is copied and only the field's own attribute is changed, so a
    // multi-selection keeps its different families and sizes.
    for (TVelRotateLabel *t : texts) {
        QFont f = t->font();
        switch (field) {
        case TPanelField::Text:
            t->SetCaption(txtText->text());
            break;
        case TPanelField::FontName:
            f.setFamily(cmbFontName->fontName());
            t->setFont(f);
            break;
        case TPanelField::FontSize:
            t->SetRealFontSize(size);
            break;
        case TPanelField::FontColor:
            t->SetFontColor(shColor->color());
            break;
        case TPanelField::Bold:
            f.setBold(btnBold->isChecked());
            t->setFont(f);
            break;
        case TPanelField::Italic:
            f.setItalic(btnItalic->isChecked());
            t->setFont(f);
            break;
        case TPanelField::Underline:
            f.setUnderline(btnUnderline->isChecked());
            t->setFont(f);
            break;
        case TPanelField::Strikeout:
            f.setStrikeOut(btnStrikeout->isChecked());
            t->setFont(f);
            break;
        case TPanelField::Angle0:
            t->SetAngle(360);
            break;
        case TPanelField::Angle90:
            t->SetAngle(90);
            break;
        case TPanelField::Angle180:
            t->SetAngle(180);
            break;
        case TPanelField::Angle270:
            t->SetAngle(270);
            break;
        case TPanelField::Transparent:
            t->SetTransparent(chkTransparent->isChecked());
            break;
        case TPanelField::BackColor:
            t->SetColor(shBackColor->color());
            break;
        case TPanelField::LineAlignment:
        case TPanelField::LineSpacing:
        case TPanelField::BoxSize:
        case TPanelField::ShrinkToFit: {
            // only the changed part of the layout: several selected texts
            // keep their own boxes when the alignment changes
            const TTextBlock panel = PanelBlock();
            TTextBlock b = t->Block();
            if (field == TPanelField::LineAlignment)
                b.Alignment = panel.Alignment;
            else if (field == TPanelField::LineSpacing)
                b.LineSpacing = panel.LineSpacing;
            else if (field == TPanelField::BoxSize) {
                b.BoxWidthInches = panel.BoxWidthInches;
                b.BoxHeightInches = panel.BoxHeightInches;
            } else
                b.ShrinkToFit = panel.ShrinkToFit;
            t->SetBlock(b);
            break;
        }
        case TPanelField::Curve:
        case TPanelField::CurveRadius: {
            // Texts off the disc are skipped, but the loop goes on with the others.
            if (t->DiscDiameter() <= 0)
                break; // a text elsewhere stays straight
            TTextCurve c = t->Curve();
            if (field == TPanelField::Curve) {
                // Clamped, so an index of -1 or past the last kind still maps to a valid
                // TCurveKind. Choosing a new kind resets the turn; the same kind keeps it.
                const auto kind = TCurveKind(std::clamp(cmbCurve->currentIndex(), 0, int(ckBottom)));
                if (kind != c.Kind) {
                    c.Kind = kind;
                    c.TurnDegrees = 0; // centred on the top or the bottom
                }
            } else {
                const auto v = float(SpinCurveRadius->value());
                // The radius is stored in inches whatever unit the field shows.
                c.RadiusInches = UseInches ? v : CmToInches(v);
            }
            t->SetCurve(c);
            break;
        }
        }
    }
    // The curve fields are shown again from the first text, which also enables or disables the
    // radius, angle and position fields for the new kind.
    if ((field == TPanelField::Curve || field == TPanelField::CurveRadius) && !texts.isEmpty())
        ShowCurveProperties(texts.first());
    if (HasSelection()) {
        // the handle follows the new size of what it holds; the field
        // being used keeps the keyboard (a second arrow key goes on
        // through the list, it does not move the text)
        QWidget *field = QApplication::focusWidget();
        const QList<QWidget *> held = Selection();
        SH->DetachAll();
        for (QWidget *w : held)
            SH->AttachControl(w);
        SH->SetLocked(HandleLocked());
        if (QWidget *p = SH->parentWidget())
            p->update();
        // Focus is given back only when it was inside pagEdit and re-attaching took it away.
        if (field && pagEdit->isAncestorOf(field) && QApplication::focusWidget() != field)
            field->setFocus(Qt::OtherFocusReason);
    }
    // Set after every accepted change, even when no text was touched.
    Modified = true;
}

void TfrmTarvik::txtTextChange()
{
    if (PanelUpdating)
        return;
    // A single selected text is edited live; RepaintElement also deletes it when the field becomes
    // empty.
    if (Selection().size() == 1 && qobject_cast<TVelRotateLabel *>(Selection().first())) {
        RepaintElement(TPanelField::Text);
    } else if (!txtText->text().isEmpty()) {
        // Typing into an empty panel creates the text at the first
        // keystroke; several selected elements are let go first.
        const QString text = txtText->text();
        // The cursor is saved because setText puts it at the end.
        const int cursor = txtText->cursorPosition();
        if (HasSelection()) {
            // pnlFrontCoverClick empties txtText through EmptyTxtInfos. The text is put back under
            // the guard, so that write does not run this handler again.
            pnlFrontCoverClick();
            const QScopedValueRollback<bool> updating(PanelUpdating, true);
            txtText->setText(text);
        }
        btnInsertTextClick();
        const QScopedValueRollback<bool> updating(PanelUpdating, true);
        // Rewritten under the guard with the cursor restored, so typing carries on where it was.
        txtText->setText(text);
        txtText->setCursorPosition(cursor);
    }
    txtText->setFocus();
    if (HasSelection()) {
        if (QWidget *p = SH->parentWidget())
            p->update();
        SH->update();
    }
}

void TfrmTarvik::txtTextKeyUp(int key)
{
    // Acts only on Return or Enter while something is selected.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !HasSelection())
        return;
    const double y = SpinY->value();
    const int h = Selection().first()->height();
    pnlFrontCoverClick();
    // The first element's height in pixels is converted to the shown unit at zoom FZoom. After the
    // selection is let go, Y advances by that amount, so the field points one element height
    // lower.
    const float step = UseInches ? PixelsToInches(FZoom, static_cast<float>(h)) : PixelsToCm(FZoom, static_cast<float>(h));
    SpinY->setValueSilently(y + static_cast<double>(step));
}

void TfrmTarvik::SpinXChange()
{
    // Ignored while fields are being written, with no selection, when X is disabled (several
    // elements or a curved text), or while either field is empty in the middle of typing.
    if (PanelUpdating || !HasSelection() || !SpinX->isEnabled() || SpinX->text().isEmpty()
        || SpinY->text().isEmpty())
        return;
    // Only the first selected element moves, and both of its coordinates are written together.
    QWidget *first = Selection().first();
    const float x = static_cast<float>(SpinX->value());
    const float y = static_cast<float>(SpinY->value());
    if (auto *t = qobject_cast<TVelRotateLabel *>(first)) {
        if (UseInches) {
            t->SetXPosInches(x);
            t->SetYPosInches(y);
        } else {
            t->SetXPosCm(x);
            t->SetYPosCm(y);
        }
    } else if (auto *img = qobject_cast<TVelCDImageElement *>(first)) {
        if (UseInches) {
            img->SetXPosInches(x);
            img->SetYPosInches(y);
        } else {
            img->SetXPosCm(x);
            img->SetYPosCm(y);
        }
    }
    // After the move, the selection is detached and re-attached, with the lock state taken from
    // HandleLocked.
    const QList<QWidget *> held = Selection();
    SH->DetachAll();
    for (QWidget *w : held)
        SH->AttachControl(w);
    SH->SetLocked(HandleLocked());
    first->parentWidget()->update();
    Modified = true;
}

void TfrmTarvik::VelRotateLabelChangingPos(QWidget *)
{
    if (!HasSelection())
        return;
    // The guard keeps SpinXChange from applying these writes back to the element while it is being
    // dragged.
    const QScopedValueRollback<bool> updating(PanelUpdating, true);
    QWidget *first = Selection().first();
    float x = 0, y = 0;
    if (auto *t = qobject_cast<TVelRotateLabel *>(first)) {
        x = UseInches ? t->XPosInches() : t->XPosCm();
        y = UseInches ? t->YPosInches() : t->YPosCm();
    } else if (auto *img = qobject_cast<TVelCDImageElement *>(first)) {
        x = UseInches ? img->XPosInches() : img->XPosCm();
        y = UseInches ? img->YPosInches() : img->YPosCm();
    }
    SpinX->setValueSilently(x);
    SpinY->setValueSilently(y);
}

void TfrmTarvik::ImgElementChangingPos(QWidget *sender)
{
    // A picture's position reaches the fields only when it is the sole selected element.
    if (Selection().size() == 1)
        VelRotateLabelChangingPos(sender);
}

void TfrmTarvik::ImgElementResizing(QWidget *)
{
    if (!HasSelection())
        return;
    auto *img = qobject_cast<TVelCDImageElement *>(Selection().first());
    if (!img)
        return;
    // The sizes are compared as displayed text, so SH is re-attached only when the shown width or
    // height changes, not on steps too small to appear.
    const QString before = SpinImgWidth->text() + QLatin1Char('x') + SpinImgHeight->text();
    {
        const QScopedValueRollback<bool> updating(PanelUpdating, true);
        SpinImgWidth->setValueSilently(UseInches ? img->WidthInches() : img->WidthCm());
        SpinImgHeight->setValueSilently(UseInches ? img->HeightInches() : img->HeightCm());
    }
    const QString after = SpinImgWidth->text() + QLatin1Char('x') + SpinImgHeight->text();
    if (Selection().size() == 1 && before != after) {
        SH->DetachAll();
        SH->AttachControl(img);
        SH->SetResizable(true);
        // A fitted picture stays locked, and so does everything while locking is checked.
        SH->SetLocked(mnuLockcomponents->isChecked() || img->FitStyle() != fsNone);
    }
}

void TfrmTarvik::pagEditChanging(int newIndex)
{
    // Moving to another tab lets the selection go; picking the tab already shown does nothing.
    if (newIndex != pagEdit->currentIndex() && HasSelection())
        pnlFrontCoverClick();
}
