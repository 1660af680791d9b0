// Makes the pictures of the README from the program itself, so they show
// the windows as they are: the wizard's first and third page, the cover it
// makes (which is also docs/screenshot.png), the print options and the
// label sheet dialog. Every window is the program's own, driven as a user
// drives it, on a 1024 x 768 screen, in centimetres, with fresh settings.
// Run: scripts/make-screenshots.sh (or build/bench/app/make_screenshots DOCS-FOLDER)

#include "BenchApp.h"
#include "TfrmTarvik.h"
#include "TfrmWizard.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace {

// A photo for the front cover: a sunset over the sea, drawn here so the
// pictures need no file from elsewhere.
QString MakePhoto(const QString &folder)
{
    QImage photo(1200, 1200, QImage::Format_RGB32);
    QPainter p(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 760);
    sky.setColorAt(0, QColor(38, 44, 110));
    sky.setColorAt(0.55, QColor(214, 96, 84));
    sky.setColorAt(1, QColor(250, 196, 102));
    p.fillRect(0, 0, 1200, 760, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 226, 150));
    p.drawEllipse(QPointF(600, 700), 150, 150);
    QLinearGradient sea(0, 760, 0, 1200);
    sea.setColorAt(0, QColor(44, 60, 104));
    sea.setColorAt(1, QColor(12, 18, 40));
    p.fillRect(0, 760, 1200, 440, sea);
    p.setBrush(QColor(255, 210, 140, 90));
    for (int i = 0; i < 12; ++i)
        p.drawRect(QRectF(520 + (i % 3) * 20, 780 + i * 30, 160 - (i % 4) * 25, 6));
    QPainterPath hill;
    hill.moveTo(0, 780);
    hill.cubicTo(220, 600, 360, 640, 470, 780);
    hill.closeSubpath();
    p.setBrush(QColor(20, 22, 46));
    p.drawPath(hill);
    p.end();
    const QString path = folder + QStringLiteral("/sunset.jpg");
    photo.save(path, "JPG", 90);
    return path;
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool Save(QWidget *window, const QString &file)
{
    Settle();
    if (window->grab().save(file))
        return true;
    std::fprintf(stderr, "make_screenshots: cannot write %s\n", qPrintable(file));
    return false;
}

// Runs `look` on the next modal dialog that comes up, then closes it.
void OnNextDialog(const std::function<void(QWidget *)> &look)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, look] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        look(dialog);
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
    });
    poll->start(50);
}

template <class T>
T *Find(QObject *parent, const char *name)
{
    T *child = parent->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("make_screenshots: no %s", name);
    return child;
}

} // namespace

int main(int argc, char *argv[])
{
    TBenchApp bench(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_screenshots DOCS-FOLDER\n");
        return 2;
    }
    const QString docs = QString::fromLocal8Bit(argv[1]);
    const QString images = docs + QStringLiteral("/images");
    QDir().mkpath(images);
    const QString photo = MakePhoto(bench.home->path());
    bool ok = true;

    TfrmTarvik w;
    w.show();
    while (w.FFirstActivation)
        QCoreApplication::processEvents();
    Find<QAction>(&w, "mnuCm")->trigger();

    // The wizard, as a new user starts it: Edit, Use Tarvik Wizard.
    Find<QAction>(&w, "mnuUseTarvikWizard")->trigger();
    TfrmWizard *wizard = w.Wizard();
    Find<QLineEdit>(wizard, "txtCDTitle")->setText(QStringLiteral("Summer Nights"));
    Find<QLineEdit>(wizard, "txtCDAuthor")->setText(QStringLiteral("The Lighthouse Band"));
    Find<QPlainTextEdit>(wizard, "txtCDTracks")
        ->setPlainText(QStringLiteral("Harbour Lights\nLow Tide\nThe Long Pier\nSalt and Pepper\nNight Ferry\n"
                                      "Driftwood\nLast Light"));
    ok = Save(wizard, images + QStringLiteral("/wizard-titles.png")) && ok;
    Find<QPushButton>(wizard, "btnNext")->click();
    Find<QPushButton>(wizard, "btnNext")->click();
    wizard->PictureChooser = [&photo](const QString &) { return photo; };
    Find<QToolButton>(wizard, "btnImageFront")->click();
    ok = Save(wizard, images + QStringLiteral("/wizard-pictures.png")) && ok;
    Find<QPushButton>(wizard, "btnNext")->click(); // Finish
    Settle();

    // The cover the wizard made, the title selected so the panel shows it.
    w.ShowSurface(TSurfaceCode::Front);
    Settle();
    ok = Save(&w, docs + QStringLiteral("/screenshot.png")) && ok;
    ok = Save(&w, images + QStringLiteral("/cover.png")) && ok;

    // File, Print: the print options; from them, the label sheet dialog.
    OnNextDialog([&](QWidget *printing) {
        ok = Save(printing, images + QStringLiteral("/print-options.png")) && ok;
        OnNextDialog([&](QWidget *labels) { ok = Save(labels, images + QStringLiteral("/label-sheet.png")) && ok; });
        w.PrintLabelClick(printing);
    });
    Find<QAction>(&w, "mnuPrint")->trigger();

    w.Modified = false;
    return ok ? 0 : 1;
}
