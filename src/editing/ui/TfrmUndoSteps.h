#pragma once
// TfrmUndoSteps: how many changes Undo can take back (File, Preferences,
// Undo steps). OK stores the number ("UndoSteps" among the preferences);
// Cancel stores nothing.
//
//     TfrmUndoSteps dialog(History.Steps(), this);
//     if (dialog.exec() == QDialog::Accepted)
//         History.SetSteps(dialog.Steps());

#include <QDialog>

namespace Ui {
class TfrmUndoSteps;
}

class TfrmUndoSteps : public QDialog
{
    Q_OBJECT
public:
    TfrmUndoSteps(int steps, QWidget *parent = nullptr);
    ~TfrmUndoSteps() override;

    // What OK stored; the number given until then.
    int Steps() const { return FSteps; }

    void btnOkClick();

private:
    Ui::TfrmUndoSteps *ui;
    int FSteps;
};
