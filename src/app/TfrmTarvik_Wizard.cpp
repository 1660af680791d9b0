// The cover wizard as the main window starts it, and the main window as the
// wizard drives it: TWizardCover puts the editor's own operations (the
// property panel, the position fields, the alignment buttons, the fit list)
// behind TCoverBuilder, so a generated cover is made of ordinary elements.

#include "TfrmTarvik.h"

#include "TTextBox.h"

#include "CoverBuilder.h"
#include "MessageBoxes.h"
#include "TSurfacePanel.h"
#include "TShape.h"
#include "TTarvikApplication.h"
#include "TVelStretchHandle.h"
#include "TVelWinSpinEdit.h"
#include "TfrmWizard.h"
#include "VelCDImageElement.h"
#include "VelMeasureRoutines.h"
#include "VelRotateLabel.h"
#include "uResource.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

// Adapter that carries out each TCoverBuilder request through the main window W. It switches tabs,
// sets editor fields and calls the same handlers a user's clicks would, so the wizard's work goes
// through the window's own selection, property and history code.
class TfrmTarvik::TWizardCover : public TCoverBuilder {
public:
    explicit TWizardCover(TfrmTarvik &w) : W(w) {}

    void ShowSurface(TSurfaceCode surface) override { W.ShowSurface(surface); }
    void LoadStyleValue(int n) override { W.LoadStyleValue(n); }
    // Switches to the text tab before setting the text. The result is true only when exactly one
    // element ends up selected and that element is a TVelRotateLabel, so the caller learns whether
    // the insert took place.
    bool TypeText(const QString &text) override
    {
        W.pagEdit->setCurrentWidget(W.tabText);
        W.txtText->setText(text); // its change handler inserts and selects the element
        return W.Selection().size() == 1 && qobject_cast<TVelRotateLabel *>(W.Selection().first());
    }
    bool UseInches() const override { return W.UseInches; }
    void SetSpinX(double value) override { W.SpinX->setValue(value); }
    void SetSpinY(double value) override { W.SpinY->setValue(value); }
    void Align(TAlignCommand command) override { W.AlignSelection(command); }
    QRect SelectedBounds() const override { return W.HasSelection() ? W.Selection().first()->geometry() : QRect(); }
    QSize SelectedLineSize() const override
    {
        auto *t = W.HasSelection() ? qobject_cast<TVelRotateLabel *>(W.Selection().first()) : nullptr;
        if (!t)
            return {};
        const QSize box = t->size();
        // A label turned by 90 or 270 degrees lies sideways in its box, so the line's own size is
        // the box with width and height swapped: a 40x200 box at 90 degrees gives 200x40. Any
        // other angle keeps the box as it is.
        return t->Angle() == 90 || t->Angle() == 270 ? box.transposed() : box;
    }
    // Does nothing unless the first selected element is a label. After the font size and block
    // change, the text panel is refreshed and the selection is redrawn so the fields and handles
    // match the new size.
    void SetSelectedLayout(int pointSize, const TTextBlock &block) override
    {
        auto *t = W.HasSelection() ? qobject_cast<TVelRotateLabel *>(W.Selection().first()) : nullptr;
        if (!t)
            return;
        t->SetRealFontSize(pointSize);
        t->SetBlock(block);
        W.ShowTextProperties(t);
        W.ReselectAll();
    }
    void MoveSelected(QPoint topLeft) override
    {
        if (!W.HasSelection())
            return;
        W.Selection().first()->move(topLeft);
        // Redraws the selection so its handles follow the element to its new place.
        W.ReselectAll();
    }
    QSize SurfaceSize() const override { return W.ActiveSurfacePanel()->size(); }
    int RightSpineLineLeft() const override { return W.pnlBackCover->lineRight()->x(); }
    void SelectNone() override { W.pnlFrontCoverClick(); }
    // A slot counts as free when it is null or its element is hidden.
    int FreeTextSlots() const override
    {
        int free = 0;
        for (const auto &t : W.TextSlots)
            if (!t || t->isHidden())
                ++free;
        return free;
    }
    void InsertImage(const QString &path, int fitIndex) override
    {
        W.pagEdit->setCurrentWidget(W.TabImage);
        const int slot = W.InsertImageFile(path);
        // A negative slot means the image was not inserted, and nothing else is done.
        if (slot < 0)
            return;
        // Simulates a left click so the new image becomes the selection that the fit list then
        // acts on. The final front-cover click leaves nothing selected.
        W.VelRotateLabelMouseDown(W.ImageSlots[slot].data(), Qt::LeftButton, Qt::NoModifier);
        W.cmbFitTo->setCurrentIndex(fitIndex);
        W.cmbFitToClick();
        W.pnlFrontCoverClick();
    }
    TCoverSettings &Settings() override { return W.CoverSettings; }
    double ScreenPpi() const override { return VelMeasureRoutines::ScreenPPI(); }
    void AsOneCommand(const std::function<void()> &work) override
    {
        // The history step lives exactly as long as work runs; its scope is what gathers the work
        // into one step.
        THistoryStep step(W);
        work();
    }
    void CoverFinished() override
    {
        // Ends on the front surface with the document marked modified, so the caption reflects the
        // unsaved cover.
        W.ShowSurface(TSurfaceCode::Front);
        W.Modified = true;
        W.UpdateCaption();
    }
    void ReportError(const QString &text) override { TTarvikApplication::ApplicationEvents1Exception(text); }
    bool AskRetryNoDisc() override
    {
        // True only when the user picks Retry; any other answer gives false.
        return MessageBoxes::Ask(&W, QMessageBox::Critical, Str(4580), QMessageBox::Retry | QMessageBox::Cancel,
                                 QMessageBox::Retry)
            == QMessageBox::Retry;
    }
    void ShowError(const QString &text) override { MessageBoxes::ShowError(&W, text); }
    void ShowMessage(const QString &text) override { MessageBoxes::ShowWarning(&W, text); }

private:
    TfrmTarvik &W;
};

// The adapter is made first because the wizard is given a reference to it. The window owns the
// adapter, and the wizard is parented to the window. Both actions reach btnWizardClick: the menu
// item starts a new cover, and the edit button returns to the wizard.
void TfrmTarvik::CreateWizard()
{
    FWizardCover = std::make_unique<TWizardCover>(*this);
    FWizard = new TfrmWizard(*FWizardCover, this);
    FWizard->setObjectName(QStringLiteral("TfrmWizard"));
    FWizard->OnFinished = [this] {
        FWizardCoverShown = true;
        UpdateCommandStates();
    };
    FWizard->HelpRequested = [this](int context) { ShowHelp(context); };
    connect(mnuUseTarvikWizard, &QAction::triggered, this, [this] { btnWizardClick(true); });
    connect(btnEditWizard, &QAction::triggered, this, [this] { btnWizardClick(false); });
    UpdateCommandStates();
}

TfrmWizard *TfrmTarvik::Wizard() const
{
    return FWizard;
}

void TfrmTarvik::btnWizardClick(bool newCover)
{
    NewCoverFlag = newCover;
    // A new cover asks about the document first; "Return to Wizard" builds
    // a fresh cover from the last inputs in place of the one it made.
    if (NewCoverFlag && !ConfirmDiscard())
        return;
    // Runs in both cases, for a new cover only once discarding is confirmed. StartWizard receives
    // the same flag.
    NewDocument();
    FWizard->StartWizard(NewCoverFlag);
}
