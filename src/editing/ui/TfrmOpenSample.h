#pragma once
// TfrmOpenSample: File, Open Sample. Lists the sample covers with their
// titles and preview pictures; Open (or a double click) chooses one.
//
//     TfrmOpenSample dialog(SampleCovers::List(SampleCovers::Folder()), this);
//     if (dialog.exec() == QDialog::Accepted)
//         OpenSample(dialog.SelectedPath());

#include "SampleCovers.h"

#include <QDialog>

namespace Ui {
class TfrmOpenSample;
}

class TfrmOpenSample : public QDialog
{
    Q_OBJECT
public:
    TfrmOpenSample(const QList<SampleCovers::TSample> &samples, QWidget *parent = nullptr);
    ~TfrmOpenSample() override;

    // The document of the sample chosen; empty when none is.
    QString SelectedPath() const;

    void btnOpenClick();

private:
    Ui::TfrmOpenSample *ui;
    QList<SampleCovers::TSample> FSamples;
};
