#pragma once
// Shared start of every test program: a fresh set of XDG folders so that
// settings, custom colours and the log never touch the user's own, the
// offscreen platform, and the Qt test runner.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <sys/resource.h>
#include <functional>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TARVIK_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVIK_TEST_ASAN 1
#endif
#endif

#ifdef TARVIK_TEST_ASAN
extern "C" {
size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, size_t),
                                              void (*freeHook)(const volatile void *));
}
#endif

namespace TarvikTest {

// Lowers the file size limit of the process for its lifetime: writes past it
// fail with EFBIG as on a full disk, for root too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = m_old;
        tight.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

// Bounds what the process may take above what it uses now, for the
// object's lifetime, so a reader that expands without bound is caught
// instead of quietly using gigabytes. Normally the address space is capped
// and an allocation past it fails. Under AddressSanitizer such a cap means
// nothing (its shadow memory and its quarantine of freed blocks take far
// more), so the peak of the live heap is watched through the sanitizer's
// allocation hook instead and withinBound() tells afterwards.
class MemoryBound
{
public:
    explicit MemoryBound(rlim_t headroom)
    {
#ifdef TARVIK_TEST_ASAN
        static const bool hooked = __sanitizer_install_malloc_and_free_hooks(&watchHeap, &ignoreFree) != 0;
        m_ok = hooked;
        m_start = __sanitizer_get_current_allocated_bytes();
        m_headroom = headroom;
        peak().store(m_start);
        watching().store(true);
#else
        QFile statm(QStringLiteral("/proc/self/statm"));
        statm.open(QIODevice::ReadOnly);
        const rlim_t used = rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
        getrlimit(RLIMIT_AS, &m_old);
        rlimit tight = m_old;
        tight.rlim_cur = used + headroom;
        m_ok = used > 0 && setrlimit(RLIMIT_AS, &tight) == 0;
#endif
    }
    ~MemoryBound()
    {
#ifdef TARVIK_TEST_ASAN
        watching().store(false);
#else
        setrlimit(RLIMIT_AS, &m_old);
#endif
    }
    MemoryBound(const MemoryBound &) = delete;
    MemoryBound &operator=(const MemoryBound &) = delete;

    bool ok() const { return m_ok; }
    // True while the heap has stayed within the bound (with a cap in place
    // an allocation past it has already failed).
    bool withinBound() const
    {
#ifdef TARVIK_TEST_ASAN
        return peak().load() - m_start <= m_headroom;
#else
        return true;
#endif
    }

private:
#ifdef TARVIK_TEST_ASAN
    static std::atomic<size_t> &peak()
    {
        static std::atomic<size_t> value{0};
        return value;
    }
    static std::atomic<bool> &watching()
    {
        static std::atomic<bool> value{false};
        return value;
    }
    static void watchHeap(const volatile void *, size_t)
    {
        if (!watching().load(std::memory_order_relaxed))
            return;
        const size_t now = __sanitizer_get_current_allocated_bytes();
        size_t seen = peak().load(std::memory_order_relaxed);
        while (now > seen && !peak().compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
        }
    }
    // the sanitizer takes both hooks or none
    static void ignoreFree(const volatile void *) {}
    size_t m_start = 0;
    size_t m_headroom = 0;
#else
    rlimit m_old{};
#endif
    bool m_ok = false;
};

// Points the per-user folders at a new temporary folder that lives as long
// as the returned object.
inline QTemporaryDir *isolateUserFolders()
{
    auto *home = new QTemporaryDir();
    const QString root = home->path();
    for (const char *sub : {"config", "data", "cache", "runtime"})
        QDir(root).mkpath(QLatin1String(sub));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + "/cache"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return home;
}

// A child widget or action by its object name; the test stops when there
// is none, so a renamed control fails loudly instead of crashing later.
template <typename T = QWidget>
T *Child(const QObject *parent, const char *name)
{
    T *child = parent->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return child;
}

// A left click on the named button, as a user gives it.
inline void Click(const QObject *parent, const char *name)
{
    QTest::mouseClick(Child<QAbstractButton>(parent, name), Qt::LeftButton);
}

// Runs action on the first modal window of type T that comes up.
template <typename T>
void WhenModal(QObject *context, std::function<void(T *)> action)
{
    auto *poll = new QTimer(context);
    poll->start(10);
    QObject::connect(poll, &QTimer::timeout, context, [poll, action] {
        auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!window)
            return;
        poll->stop();
        poll->deleteLater();
        action(window);
    });
}

// Picks a file in Qt's own file dialog as a user does: typed into the file
// name box (selectFile leaves the box alone while it has the focus). A
// dialog that will not take it is rejected, so a test fails instead of
// waiting.
inline void ChooseFile(QFileDialog *dialog, const QString &path)
{
    dialog->setDirectory(QFileInfo(path).path());
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(path).fileName());
    else
        dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept();
    if (dialog->isVisible())
        dialog->reject();
}

} // namespace TarvikTest

#define TARVIK_TEST_MAIN(TestObject)                                      \
    int main(int argc, char *argv[])                                      \
    {                                                                     \
        std::unique_ptr<QTemporaryDir> home(TarvikTest::isolateUserFolders()); \
        QApplication app(argc, argv);                                     \
        app.setOrganizationName(QStringLiteral("Renvald"));               \
        app.setApplicationName(QStringLiteral("Tarvik"));                 \
        TestObject tc;                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                        \
        return QTest::qExec(&tc, argc, argv);                             \
    }
