// Faults met for real: a full disk, files that are not regular files, a process short of
// memory, a folder that takes no new file. Each runs in a child process (FaultInjection.h),
// which reports what the user would have seen; the files it leaves are checked here.

#include "calculator/MainWindow.h"
#include "core/CalcFile.h"
#include "core/PrefUtils.h"
#include "core/TextFiles.h"
#include "shell/App.h"
#include "shell/AppUtils.h"
#include "tests/FaultInjection.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray oldLine = "150\t5\t100\t\t\t\t\t\t\t\t\n";
const QByteArray oldPrefs = "X=10\nY=20\nLoadLast=True\nFileName=\nMeasurement=1\nTabIndex=2\n";

bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool makeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    qstrcpy(address.sun_path, name.constData());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd); // the file stays
    return bound;
}

// What a path is: "file", "folder", "fifo", "socket", "device" or "missing".
QString kindOf(const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    if (S_ISREG(status.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("socket");
    return QStringLiteral("device");
}

// Makes a node of the kind at path; a device is not made but named: /dev/null.
QString makeNode(const QString& kind, const QString& path)
{
    if (kind == "fifo")
        return makeFifo(path) ? path : QString();
    if (kind == "socket")
        return makeSocket(path) ? path : QString();
    if (kind == "folder")
        return QDir().mkpath(path) ? path : QString();
    return QStringLiteral("/dev/null");
}

// The window's state as the child reports it.
QByteArray stateOf(const MainWindow& window)
{
    return (window.FileName() + '|' + window.stFileName()->text() + '|' + textsOf(window).join(','))
        .toUtf8();
}

QByteArray messagesOf(const MessageBoxAnswers& messages)
{
    QStringList texts;
    for (const ShownMessage& shown : messages.Shown())
        texts << shown.text;
    return texts.join('|').toUtf8();
}

// In the child: a click on "Save as" or "Load" that the file dialog answers with path and
// any message box with "OK"; the messages shown, then the window's state.
QByteArray choose(MainWindow& window, QPushButton* button, const QString& path)
{
    MessageBoxAnswers messages;
    messages.Queue("OK");
    FileDialogAnswers answers;
    answers.Queue(path);
    QTest::mouseClick(button, Qt::LeftButton);
    return messagesOf(messages) + '#' + stateOf(window);
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fullDiskWriteFailsAndKeepsTheFile_data();
    void fullDiskWriteFailsAndKeepsTheFile();
    void fullDiskSaveAsWarns();
    void fullDiskClosingKeepsFileAndSettings();
    void storedFileNotRegularIsNotRead_data();
    void storedFileNotRegularIsNotRead();
    void chosenFileNotRegularChangesNothing_data();
    void chosenFileNotRegularChangesNothing();
    void preferencesNotRegularStoreNothing_data();
    void preferencesNotRegularStoreNothing();
    void manyTabsLoadInLittleMemory();
    void storedFileTooLargeForMemoryOpensNothing();
    void writableFileInReadOnlyFolder_data();
    void writableFileInReadOnlyFolder();
    void replaceRefusedInStickyFolder();

private:
    std::unique_ptr<TempHome> home_;
};

void TestFaults::init()
{
    home_ = std::make_unique<TempHome>();
}

void TestFaults::cleanup()
{
    home_.reset();
}

void TestFaults::fullDiskWriteFailsAndKeepsTheFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<QString>("name");   // of the calculation file
    QTest::addColumn<int>("firstField"); // how long the first field written is
    const QString trip = QStringLiteral("trip.voyacal");
    // No room beside it for a temporary file's longer name: it is written in place.
    const QString longest = QString(255 - 8, 'n') + ".voyacal";
    for (const char* writer : {"calculation file", "preferences"}) {
        QTest::addRow("%s, no room", writer) << QString(writer) << qint64(0) << trip << 2;
        QTest::addRow("%s, room for a few bytes", writer)
            << QString(writer) << qint64(7) << trip << 2;
    }
    // Longer than the write buffer, so written at once, and only in part.
    QTest::newRow("calculation file, a long line, room for a few bytes")
        << "calculation file" << qint64(7) << trip << 20000;
    QTest::newRow("calculation file, longest name, no room")
        << "calculation file" << qint64(0) << longest << 2;
    QTest::newRow("calculation file, longest name, room for a few bytes")
        << "calculation file" << qint64(7) << longest << 2;
    QTest::newRow("calculation file, longest name, a long line, room for a few bytes")
        << "calculation file" << qint64(7) << longest << 20000;
}

void TestFaults::fullDiskWriteFailsAndKeepsTheFile()
{
    QFETCH(QString, writer);
    QFETCH(qint64, room);
    QFETCH(QString, name);
    QFETCH(int, firstField);
    const bool calc = writer == "calculation file";
    const QString path = calc ? home_->Path() + '/' + name : home_->PrefsPath();
    writeBytes(path, calc ? oldLine : oldPrefs);

    const std::optional<QByteArray> report = RunInChild({room}, [&] {
        if (calc)
            return QByteArray(CalcFile::Write(path, padded({QString(firstField, '9'), "9", "999"}))
                                  ? "written"
                                  : "failed");
        SetPref(PrefKey::X, QStringLiteral("123"));
        return QByteArray("done");
    });
    QVERIFY(report);
    if (calc)
        QCOMPARE(*report, QByteArray("failed"));
    QCOMPARE(readBytes(path), calc ? oldLine : oldPrefs);
    // Nothing is left behind beside it either.
    QCOMPARE(entriesOf(QFileInfo(path).absolutePath()), QStringList{QFileInfo(path).fileName()});
}

void TestFaults::fullDiskSaveAsWarns()
{
    const QString path = home_->Path() + "/trip.voyacal";
    writeBytes(path, oldLine);
    const std::optional<QByteArray> report = RunInChild({0}, [&] {
        MainWindow* window = Shared::MainWindow();
        QTest::keyClicks(window->edPPL1(), "99");
        return choose(*window, window->btnSave(), path);
    });
    QVERIFY(report);
    QCOMPARE(*report, QByteArray("Unable to create the file.#|No file loaded.|99,,,,,,,,,,"));
    QCOMPARE(readBytes(path), oldLine);
}

void TestFaults::fullDiskClosingKeepsFileAndSettings()
{
    const QString path = home_->Path() + "/trip.voyacal";
    writeBytes(path, oldLine);
    const QByteArray prefs = QByteArray(oldPrefs).replace(
        "FileName=", "FileName=" + QDir::toNativeSeparators(path).toUtf8());
    writeBytes(home_->PrefsPath(), prefs);
    const std::optional<QByteArray> report = RunInChild({0}, [&] {
        MainWindow* window = Shared::MainWindow();
        const QByteArray loaded = stateOf(*window);
        QTest::keyClicks(window->edPPL1(), "9");
        window->move(300, 200);
        window->close();
        return loaded;
    });
    QVERIFY(report);
    QCOMPARE(*report, (path + "|trip|150,5,100,,,,,,,,").toUtf8());
    QCOMPARE(readBytes(path), oldLine);
    QCOMPARE(readBytes(home_->PrefsPath()), prefs);
}

void TestFaults::storedFileNotRegularIsNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("socket") << "socket";
    QTest::newRow("folder") << "folder";
    QTest::newRow("device") << "device";
}

void TestFaults::storedFileNotRegularIsNotRead()
{
    QFETCH(QString, kind);
    const QString node = makeNode(kind, home_->Path() + "/trip.voyacal");
    QVERIFY(!node.isEmpty());
    home_->WritePrefs({"LoadLast=True", "FileName=" + QDir::toNativeSeparators(node)});
    // A device node is never closed over, not even by a program that would replace it.
    const bool device = kind == "device";
    const std::optional<QByteArray> report = RunInChild({}, [&] {
        MainWindow* window = Shared::MainWindow();
        QTest::keyClicks(window->edPPL1(), "99");
        const QByteArray opened = stateOf(*window);
        if (!device)
            window->close();
        return opened;
    });
    QVERIFY(report);
    QCOMPARE(*report, QByteArray("|No file loaded.|99,,,,,,,,,,"));
    QCOMPARE(kindOf(node), device ? QStringLiteral("device") : kind);
    if (!device)
        QVERIFY(home_->PrefsLines().contains("FileName="));
}

void TestFaults::chosenFileNotRegularChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("save");
    for (const char* kind : {"fifo", "socket", "device"}) {
        QTest::addRow("Load a %s", kind) << QString(kind) << false;
        if (qstrcmp(kind, "device") != 0)
            QTest::addRow("Save as onto a %s", kind) << QString(kind) << true;
    }
}

void TestFaults::chosenFileNotRegularChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, save);
    const QString good = home_->Path() + "/good.voyacal";
    writeBytes(good, oldLine);
    const QString node = makeNode(kind, home_->Path() + "/other.voyacal");
    QVERIFY(!node.isEmpty());
    const std::optional<QByteArray> report = RunInChild({}, [&] {
        MainWindow* window = Shared::MainWindow();
        window->LoadFile(good);
        return choose(*window, save ? window->btnSave() : window->btnLoad(), node);
    });
    QVERIFY(report);
    QCOMPARE(*report, (save ? "Unable to create the file.#" : "#") + good.toUtf8() +
                          "|good|150,5,100,,,,,,,,");
    QCOMPARE(kindOf(node), kind);
    QCOMPARE(readBytes(good), oldLine);
}

void TestFaults::preferencesNotRegularStoreNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
}

void TestFaults::preferencesNotRegularStoreNothing()
{
    QFETCH(QString, kind);
    QDir().mkpath(home_->DataFolder());
    QVERIFY(!makeNode(kind, home_->PrefsPath()).isEmpty());
    const std::optional<QByteArray> report = RunInChild({}, [&] {
        Shared::App()->RaiseOpen();
        MainWindow* window = Shared::MainWindow();
        const QByteArray opened =
            stateOf(*window) + '|' + (window->cbLoadLast()->isChecked() ? "ticked" : "clear");
        window->close();
        return opened;
    });
    QVERIFY(report);
    QCOMPARE(*report, QByteArray("|No file loaded.|,,,,,,,,,,|clear"));
    QCOMPARE(kindOf(home_->PrefsPath()), kind);
    QCOMPARE(entriesOf(home_->DataFolder()), QStringList{QFileInfo(home_->PrefsPath()).fileName()});
}

void TestFaults::manyTabsLoadInLittleMemory()
{
#ifdef VOYA_SANITIZED
    QSKIP("a sanitizer's own reservations leave no room for a memory limit");
#endif
    // As long a first line as the reader takes, all TABs: about 16.7 million fields.
    const QString path = home_->Path() + "/tabs.voyacal";
    writeBytes(path, QByteArray(CalcFile::MaxLineBytes, '\t'));
    const std::optional<QByteArray> report = RunInChild({-1, 192 * 1024 * 1024}, [&] {
        MainWindow* window = Shared::MainWindow();
        MessageBoxAnswers messages;
        FileDialogAnswers answers;
        answers.Queue(path);
        QTest::mouseClick(window->btnLoad(), Qt::LeftButton);
        return messagesOf(messages) + '#' + stateOf(*window);
    });
    QVERIFY(report);
    QCOMPARE(*report, "#" + path.toUtf8() + "|tabs|,,,,,,,,,,");
}

void TestFaults::storedFileTooLargeForMemoryOpensNothing()
{
#ifdef VOYA_SANITIZED
    QSKIP("a sanitizer's own reservations leave no room for a memory limit");
#endif
    // As long a first line as the reader takes, in a process with half that to spare.
    const QString path = home_->Path() + "/long.voyacal";
    writeBytes(path, QByteArray(CalcFile::MaxLineBytes, '7'));
    home_->WritePrefs({"LoadLast=True", "FileName=" + QDir::toNativeSeparators(path)});
    const std::optional<QByteArray> report = RunInChild({-1, 8 * 1024 * 1024}, [&] {
        MessageBoxAnswers messages;
        MainWindow* window = Shared::MainWindow();
        return messagesOf(messages) + '#' + stateOf(*window);
    });
    QVERIFY(report);
    QCOMPARE(*report, QByteArray("#|No file loaded.|,,,,,,,,,,"));
}

void TestFaults::writableFileInReadOnlyFolder_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<qint64>("room"); // negative for no limit
    QTest::newRow("Save as onto a writable file") << "existing" << qint64(-1);
    QTest::newRow("Save as of a new file") << "new" << qint64(-1);
    QTest::newRow("preferences") << "preferences" << qint64(-1);
    // Written in place, a write that fails must not have destroyed what was there.
    for (const qint64 room : {0, 7}) {
        QTest::addRow("Save as onto a writable file, room for %lld bytes", room)
            << "existing" << room;
        QTest::addRow("preferences, room for %lld bytes", room) << "preferences" << room;
    }
}

void TestFaults::writableFileInReadOnlyFolder()
{
    QFETCH(QString, what);
    QFETCH(qint64, room);
    const bool prefs = what == "preferences";
    const bool full = room >= 0;
    const QString folder = prefs ? home_->DataFolder() : home_->Path() + "/locked";
    const QString path = prefs ? home_->PrefsPath() : folder + "/trip.voyacal";
    QDir().mkpath(folder);
    if (what != "new")
        writeBytes(path, prefs ? oldPrefs : oldLine);
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const std::optional<QByteArray> report = RunInChild({room, -1, true, folder}, [&] {
        if (prefs) {
            SetPref(PrefKey::X, QStringLiteral("123"));
            return QByteArray();
        }
        MainWindow* window = Shared::MainWindow();
        QTest::keyClicks(window->edPPL1(), "99");
        return choose(*window, window->btnSave(), path);
    });
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(report);
    if (full) {
        if (!prefs)
            QCOMPARE(*report,
                     QByteArray("Unable to create the file.#|No file loaded.|99,,,,,,,,,,"));
        QCOMPARE(readBytes(path), prefs ? oldPrefs : oldLine);
    } else if (prefs) {
        QCOMPARE(readBytes(path), QByteArray(oldPrefs).replace("X=10", "X=123"));
    } else if (what == "new") {
        QCOMPARE(*report, QByteArray("Unable to create the file.#|No file loaded.|99,,,,,,,,,,"));
        QCOMPARE(kindOf(path), QStringLiteral("missing"));
    } else {
        QCOMPARE(*report, "#" + path.toUtf8() + "|trip|99,,,,,,,,,,");
        QCOMPARE(readBytes(path), "99" + QByteArray(10, '\t') + NativeLineEnd);
    }
    QCOMPARE(entriesOf(folder), QStringList{QFileInfo(path).fileName()}.mid(what == "new"));
}

void TestFaults::replaceRefusedInStickyFolder()
{
    // A folder anyone may add to, where only a file's owner may replace it (as in /tmp),
    // holding a file that anyone may write but another user owns.
    const QString shared = home_->Path() + "/shared";
    const QString path = shared + "/trip.voyacal";
    const QString locked = home_->Path() + "/locked";
    QDir().mkpath(shared);
    QDir().mkpath(locked);
    writeBytes(path, oldLine);
    constexpr uid_t nobody = 65534;
    if (::chown(QFile::encodeName(shared).constData(), nobody, nobody) != 0 ||
        ::chown(QFile::encodeName(path).constData(), nobody, nobody) != 0)
        QSKIP("giving the folder and the file to another user needs root");
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    const std::optional<QByteArray> report = RunInChild({-1, -1, true, locked}, [&] {
        const QByteArray written = CalcFile::Write(path, padded({"99"})) ? "written" : "failed";
        MainWindow* window = Shared::MainWindow();
        QTest::keyClicks(window->edPPL1(), "99");
        return written + '#' + choose(*window, window->btnSave(), path);
    });
    QVERIFY(report);
    QCOMPARE(*report,
             QByteArray("failed#Unable to create the file.#|No file loaded.|99,,,,,,,,,,"));
    QCOMPARE(readBytes(path), oldLine);
    QCOMPARE(entriesOf(shared), QStringList{"trip.voyacal"});
}

VOYA_TEST_MAIN(TestFaults)
#include "tst_faults.moc"
