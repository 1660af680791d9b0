// Titles from music files as a user meets them: a new cover's wizard, its
// track-list window with the "From music files…" menu, the wizard after the
// folder's titles, lengths and picture arrived, and the cover Finish builds.
// Saves a picture of each step.
// Run: build/bench/app/shots_music_files OUTPUT-FOLDER

#include "BenchApp.h"
#include "MusicTestSupport.h"
#include "TfrmTarvik.h"
#include "TfrmWizard.h"
#include "uCDDBFRM.h"

#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// The picture is a 600 x 600 gradient with a centred word, returned as JPEG bytes in memory so it
// can be put into the music files' tags with no file of its own.
QByteArray AlbumPicture()
{
    QImage image(600, 600, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0, QColor(20, 40, 120));
    sky.setColorAt(1, QColor(240, 140, 60));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 48, QFont::Bold));
    // If the named font is not installed, Qt draws with a substitute, so the look can differ
    // between machines.
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Ночь"));
    p.end();
    QByteArray bytes;
    // The buffer writes into bytes and must be open for writing before the image is saved into it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    TBenchApp bench(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir music;
    const QByteArray picture = AlbumPicture();
    // Three files go into a temporary folder: two FLAC files carrying the picture and one MP3 with
    // none, with lengths 214, 166 and 245 and track numbers 1/3 to 3/3 in their tags.
    MusicTest::TaggedFlac(music.filePath("01 Последний герой.flac"), 214,
                          {"Последний герой", "Кино", "Ночь", "", "1/3", "", "1986"}, {{picture, true}});
    MusicTest::TaggedFlac(music.filePath("02 Мама анархия.flac"), 166, {"Мама анархия", "Кино", "Ночь", "", "2/3", "", "1986"},
                          {{picture, true}});
    MusicTest::TaggedMp3(music.filePath("10 Видели ночь.mp3"), 245, {"Видели ночь", "Кино", "Ночь", "", "3/3", "", "1986"});

    TfrmTarvik w;
    w.show();
    while (w.FFirstActivation)
        QCoreApplication::processEvents();
    // The wizard is opened as it is for a new cover.
    w.btnWizardClick(true);
    TfrmWizard *wizard = w.Wizard();
    QCoreApplication::processEvents();

    // The timer is set before btnCDDBClick because the track-list window that call opens is modal,
    // found below as the active modal widget: the lambda runs 500 ms later inside that window's
    // event loop.
    QTimer::singleShot(500, [&] {
        auto *window = qobject_cast<TfrmCDDB *>(QApplication::activeModalWidget());
        // Without a track-list window the lambda reports it and ends the running event loop with
        // code 1.
        if (!window) {
            std::puts("no track-list window");
            QCoreApplication::exit(1);
            return;
        }
        window->grab().save(out + QStringLiteral("/1-tracklist.png"));
        auto *button = window->findChild<QPushButton *>(QStringLiteral("btnMusicFiles"));
        QMenu *menu = button->menu();
        // The menu is popped up under its button and events are handled so it is drawn before the
        // grab; it is hidden again before the titles are taken from the folder.
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        QCoreApplication::processEvents();
        menu->grab().save(out + QStringLiteral("/2-menu.png"));
        menu->hide();
        window->TakeTitlesFromFiles({music.path()});
    });
    wizard->btnCDDBClick();
    QCoreApplication::processEvents();
    // By the time btnCDDBClick returns, the titles from the files are on the wizard's first page.
    wizard->grab().save(out + QStringLiteral("/3-wizard-page1.png"));
    // Two Next clicks reach the third page; the third click at 542 is Finish, which builds the
    // cover.
    wizard->btnNextClick();
    wizard->btnNextClick();
    QCoreApplication::processEvents();
    wizard->grab().save(out + QStringLiteral("/4-wizard-page3.png"));
    wizard->btnNextClick();
    // Twenty rounds of events let the built cover be drawn before the first grab.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    w.grab().save(out + QStringLiteral("/5-cover-front.png"));
    // Each surface is shown and its events handled before its grab.
    w.ShowSurface(TSurfaceCode::Back);
    QCoreApplication::processEvents();
    w.grab().save(out + QStringLiteral("/6-cover-back.png"));
    w.ShowSurface(TSurfaceCode::Inside);
    QCoreApplication::processEvents();
    w.grab().save(out + QStringLiteral("/7-cover-inside.png"));
    w.Modified = false;
    return 0;
}
