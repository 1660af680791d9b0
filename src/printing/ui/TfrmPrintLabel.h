#pragma once
// TfrmPrintLabel, the label printing dialog: the label sheet (the current
// settings, "Custom", or a sheet from the installed label templates), the
// labels per page, the three positions' margins in the current unit and
// which positions to print, and the border. Print stores the labels per page
// and the six margins and prints the checked positions on one sheet while
// the dialog is hidden; the dialog then closes. Nothing checked: Print does
// nothing.
//
// A sheet whose labels differ in size from the cover's offers its own size
// ("Use the sheet's label size", ticked when the sheet is chosen): Print then
// stores the sheet's diameters as Set round label does and leaves them in
// the document's settings. A sheet made for another paper prints on that
// paper (the printer goes back to its own afterwards), or the dialog says
// the printer does not offer it.
//
//     TCoverDocument document = ...;   // its label settings change with Print
//     TfrmPrintLabel dialog(printer, document, UseInches, ReadLabelSheetPresets(LabelTemplateFiles()), this);
//     dialog.exec();

#include "LabelSheetPresets.h"
#include "uPrintRoundLabel.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class TPrintJob;
class TVelWinSpinEdit;

namespace Ui {
class TfrmPrintLabel;
}

class TfrmPrintLabel : public QDialog
{
    Q_OBJECT
public:
    TfrmPrintLabel(TPrintJob &printer, TCoverDocument &document, bool useInches,
                   const QList<TLabelSheetPreset> &presets, QWidget *parent = nullptr);
    ~TfrmPrintLabel() override;

    // Where the reason behind a printing error goes.
    std::function<void(const QString &)> LogError;
    // The print preview of a label sheet as the dialog shows it;
    // btnPreview stays disabled without it.
    std::function<void(const TCoverDocument &, const TLabelPrintOptions &)> Preview;

    // The checked positions and the border box.
    TLabelPrintOptions ShownOptions() const;

    void btnPrintClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void LocalizeForm();
    void SpinLabelPerPageChange();
    void cmbLabelSheetChange(int index);
    void ShowSheetInfo();
    // The dialog's values: labels per page (rounded) and margins in inches.
    void ReadFields(TCoverSettings &settings) const;
    void FillFields(int labelsPerPage, const std::array<float, 3> &x, const std::array<float, 3> &y);
    // The margins of a sheet's labels for the label size printed.
    void FillPresetFields(const TLabelSheetPreset &preset);
    // Whether a sheet's labels differ in size from the cover's, and whether
    // the sheet's size is taken for the print.
    bool SizeDiffers(const TLabelSheetPreset &preset) const;
    bool TakesSheetSize() const;
    // The paper of the chosen sheet, when it names one.
    std::optional<QPageSize> SheetPaper() const;
    QString Length(float inches) const; // "11.70 cm"
    void SetPositionEnabled(int position, bool enabled);
    double UnitFactor() const { return FUseInches ? 1.0 : 2.54; }

    Ui::TfrmPrintLabel *ui;
    TPrintJob &FPrinter;
    TCoverDocument &FDocument;
    bool FUseInches;
    QList<TLabelSheetPreset> FPresets;
    std::array<QGroupBox *, 3> FGroups{};
    std::array<QCheckBox *, 3> FPrintBoxes{};
    std::array<TVelWinSpinEdit *, 3> FXFields{}, FYFields{};
    // The sheet last chosen (index into FPresets), -1 for none.
    int FSheet = -1;
    // The margins the fields were last filled with, inches.
    std::array<float, 3> FFilledX{}, FFilledY{};
};
