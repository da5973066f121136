#include "core/AppDataFolder.h"
#include "core/PrefUtils.h"
#include "core/TextFiles.h"
#include "shell/App.h"
#include "shell/AppUtils.h"
#include "tests/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
const QString nativeSeparator = QStringLiteral("\\");
#else
const QString nativeSeparator = QStringLiteral("/");
#endif

// Gives its bytes, then fails as a disk that cannot be read does.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(const QByteArray& bytes)
        : bytes_(bytes)
    {
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        const qint64 piece = std::min<qint64>(size, bytes_.size());
        if (piece == 0)
            return -1;
        std::memcpy(data, bytes_.constData(), size_t(piece));
        bytes_.remove(0, piece);
        return piece;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
};

} // namespace

class TestPrefs : public QObject {
    Q_OBJECT

private slots:
    void missingFileReadsEmptyAndFirstWriteMakesIt();
    void firstRunDefaultsInOrder();
    void rewriteKeepsOrderAndOtherLines();
    void duplicateKeysFirstWins();
    void lineWithoutEqualsIsKept();
    void valueHoldingEquals();
    void emptyFile();
    void noEmptyLineAfterLastLineEnd();
    void rewriteReplacesRatherThanOverwrites();
    void otherLinesKeptByteForByte();
    void windowsLineEnds();
    void oversizedFileIsLeftAlone();
    void readFailureReadsNothing();
    void writePastSizeBoundStoresNothing();
    void unstorableWriteStoresNothing_data();
    void unstorableWriteStoresNothing();
    void textEndingInCarriageReturnKept();
    void byteOrderMarkReadPastAndKept();
    void valueNotUtf8ReadsEmpty();
    void blockedFolderSwallowsEverything();
    void fileName_data();
    void fileName();
    void pathFunctions_data();
    void pathFunctions();
    void removeExtension_data();
    void removeExtension();
    void inStrRev_data();
    void inStrRev();
    void sqlEscape();
};

void TestPrefs::missingFileReadsEmptyAndFirstWriteMakesIt()
{
    TempHome home;
    QCOMPARE(PrefsFilePath(), QString());
    QCOMPARE(GetPref(PrefKey::X), QString());
    QVERIFY(QDir(home.DataFolder()).exists()); // the folders are made by every call

    SetPref(PrefKey::X, "12");
    QCOMPARE(home.PrefsLines(), QStringList{"X=12"});
    QCOMPARE(PrefsFilePath(), QDir::toNativeSeparators(home.PrefsPath()));
    QCOMPARE(GetPref(PrefKey::X), QStringLiteral("12"));
}

void TestPrefs::firstRunDefaultsInOrder()
{
    TempHome home;
    Shared::App()->RaiseOpen();
    QCOMPARE(home.PrefsLines(), QStringList({"X=-1", "Y=-1", "LoadLast=True",
                                             "FileName=", "Measurement=0", "TabIndex=0"}));
    QCOMPARE(GetPref(PrefKey::FileName), QString());
    QCOMPARE(GetPref(PrefKey::LoadLast), QStringLiteral("True"));

    // A later start writes nothing, whatever the file holds.
    home.WritePrefs({"X=5"});
    Shared::App()->RaiseOpen();
    QCOMPARE(home.PrefsLines(), QStringList{"X=5"});
}

void TestPrefs::rewriteKeepsOrderAndOtherLines()
{
    TempHome home;
    home.WritePrefs({"X=1", "Y=2", "LoadLast=True"});
    QVERIFY(SetPref(PrefKey::Y, "-30"));
    QCOMPARE(home.PrefsLines(), QStringList({"X=1", "Y=-30", "LoadLast=True"}));
    SetPref(PrefKey::TabIndex, "3");
    QCOMPARE(home.PrefsLines(), QStringList({"X=1", "Y=-30", "LoadLast=True", "TabIndex=3"}));
    SetPref(PrefKey::X, QString());
    QCOMPARE(home.PrefsLines(), QStringList({"X=", "Y=-30", "LoadLast=True", "TabIndex=3"}));
    QCOMPARE(GetPref(PrefKey::X), QString());
}

void TestPrefs::duplicateKeysFirstWins()
{
    TempHome home;
    home.WritePrefs({"X=1", "Y=2", "X=3"});
    QCOMPARE(GetPref(PrefKey::X), QStringLiteral("1"));
    SetPref(PrefKey::X, "9");
    QCOMPARE(home.PrefsLines(), QStringList({"X=9", "Y=2", "X=3"}));
}

void TestPrefs::lineWithoutEqualsIsKept()
{
    TempHome home;
    home.WritePrefs({"X=1", "stray line", "", "Y", "Y=7"});
    // A stray line no longer stops every later write.
    SetPref(PrefKey::TabIndex, "2");
    QCOMPARE(home.PrefsLines(), QStringList({"X=1", "stray line", "", "Y", "Y=7", "TabIndex=2"}));
    // A line that is just the key reads as an empty value, and is the one a write sets.
    QCOMPARE(GetPref(PrefKey::Y), QString());
    SetPref(PrefKey::Y, "8");
    QCOMPARE(home.PrefsLines(), QStringList({"X=1", "stray line", "", "Y=8", "Y=7", "TabIndex=2"}));
    QCOMPARE(GetPref(PrefKey::Y), QStringLiteral("8"));
}

void TestPrefs::valueHoldingEquals()
{
    TempHome home;
    const QString path = "/home/me/a=b/trip=1.voyacal";
    SetPref(PrefKey::FileName, path);
    SetPref(PrefKey::X, "4");
    QCOMPARE(GetPref(PrefKey::FileName), path);
    QCOMPARE(home.PrefsLines(), QStringList({"FileName=" + path, "X=4"}));
}

void TestPrefs::emptyFile()
{
    TempHome home;
    home.WritePrefs({});
    QCOMPARE(PrefsFilePath(), QDir::toNativeSeparators(home.PrefsPath()));
    QCOMPARE(GetPref(PrefKey::LoadLast), QString());
    SetPref(PrefKey::LoadLast, "False");
    QCOMPARE(home.PrefsLines(), QStringList{"LoadLast=False"});
}

void TestPrefs::noEmptyLineAfterLastLineEnd()
{
    TempHome home;
    for (int i = 0; i < 3; ++i) {
        SetPref(PrefKey::X, QString::number(i));
        SetPref(PrefKey::Y, QString::number(i));
    }
    QCOMPARE(readBytes(home.PrefsPath()),
             QByteArray("X=2") + NativeLineEnd + "Y=2" + NativeLineEnd);
}

void TestPrefs::rewriteReplacesRatherThanOverwrites()
{
#ifdef Q_OS_UNIX
    TempHome home;
    home.WritePrefs({"X=1", "Y=2"});
    // A second name for the old file: a rewrite in place would change what it holds too,
    // a new file moved into place leaves it alone.
    const QString oldName = home.Path() + "/old.prefs";
    QCOMPARE(::link(QFile::encodeName(home.PrefsPath()).constData(),
                    QFile::encodeName(oldName).constData()),
             0);
    SetPref(PrefKey::X, "5");
    QCOMPARE(home.PrefsLines(), QStringList({"X=5", "Y=2"}));
    QCOMPARE(readLines(oldName), QStringList({"X=1", "Y=2"}));
#else
    QSKIP("needs hard links");
#endif
}

void TestPrefs::otherLinesKeptByteForByte()
{
    TempHome home;
    const QByteArray odd = QByteArray("junk\xff\xfe\x00bytes=") + QByteArray(3000, '=');
    writeBytes(home.PrefsPath(), "X=1\n" + odd + "\nY=2\n");
    SetPref(PrefKey::X, "7");
    QCOMPARE(readBytes(home.PrefsPath()),
             QByteArray("X=7") + NativeLineEnd + odd + NativeLineEnd + "Y=2" + NativeLineEnd);
    QCOMPARE(GetPref(PrefKey::Y), QStringLiteral("2"));
}

void TestPrefs::windowsLineEnds()
{
    TempHome home;
    writeBytes(home.PrefsPath(), "X=1\r\nY=2\r\n");
    QCOMPARE(GetPref(PrefKey::X), QStringLiteral("1"));
    SetPref(PrefKey::Y, "3");
    QCOMPARE(home.PrefsLines(), QStringList({"X=1", "Y=3"}));
}

void TestPrefs::oversizedFileIsLeftAlone()
{
    TempHome home;
    // Far larger than any preferences: neither read nor replaced.
    const QByteArray huge = "X=1\n" + QByteArray(2 * 1024 * 1024, 'a');
    writeBytes(home.PrefsPath(), huge);
    QCOMPARE(GetPref(PrefKey::X), QString());
    SetPref(PrefKey::Y, "2");
    QCOMPARE(readBytes(home.PrefsPath()), huge);
}

void TestPrefs::readFailureReadsNothing()
{
    // What was read before the failure holds a value, and a rewrite of it would lose every
    // line after it.
    FailingDevice failing("X=10\n");
    QVERIFY(!PrefsFormat::Read(failing));
    QBuffer whole;
    whole.setData("X=10\n");
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const std::optional<PrefsFormat::Content> content = PrefsFormat::Read(whole);
    QVERIFY(content);
    QCOMPARE(PrefsFormat::ValueOf(*content, PrefKey::X), QStringLiteral("10"));
}

void TestPrefs::writePastSizeBoundStoresNothing()
{
    TempHome home;
    // Exactly as large as the reader takes, in the writer's own line ends; one more line
    // would make every setting unreadable.
    const QByteArray end = NativeLineEnd;
    const QByteArray start = "X=1" + end + "Pad=";
    const QByteArray full =
        start + QByteArray(MaxPrefsBytes - start.size() - end.size(), 'p') + end;
    writeBytes(home.PrefsPath(), full);
    QCOMPARE(GetPref(PrefKey::X), QStringLiteral("1"));
    SetPref(PrefKey::Y, "2");
    QCOMPARE(readBytes(home.PrefsPath()), full);
    SetPref(PrefKey::X, "3"); // the same size: still stored
    QCOMPARE(GetPref(PrefKey::X), QStringLiteral("3"));
}

void TestPrefs::unstorableWriteStoresNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("line feed in value") << PrefKey::FileName << "/home/me/a\nY=5.voyacal";
    QTest::newRow("windows line end in value") << PrefKey::FileName << "a\r\nb";
    QTest::newRow("line feed in key") << "X\nY"
                                      << "1";
    QTest::newRow("equals in key") << "X=Y"
                                   << "1";
}

void TestPrefs::unstorableWriteStoresNothing()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    TempHome home;
    const QByteArray before = "X=1\nY=2\nFileName=/home/me/trip.voyacal\n";
    writeBytes(home.PrefsPath(), before);
    QVERIFY(!SetPref(key, value));
    QCOMPARE(readBytes(home.PrefsPath()), before);
    QCOMPARE(GetPref(PrefKey::Y), QStringLiteral("2"));
}

void TestPrefs::textEndingInCarriageReturnKept()
{
    TempHome home;
    // The first CR belongs to the value, the second to the line end.
    writeBytes(home.PrefsPath(), "X=a\r\r\nY=1\n");
    QCOMPARE(GetPref(PrefKey::X), QStringLiteral("a\r"));
    SetPref(PrefKey::Y, "2");
    QCOMPARE(GetPref(PrefKey::X), QStringLiteral("a\r"));
    SetPref(PrefKey::FileName, "b\r");
    QCOMPARE(GetPref(PrefKey::FileName), QStringLiteral("b\r"));
    QCOMPARE(GetPref(PrefKey::Y), QStringLiteral("2"));
}

void TestPrefs::byteOrderMarkReadPastAndKept()
{
    TempHome home;
    writeBytes(home.PrefsPath(), "\xEF\xBB\xBFX=5\r\nY=7\r\n");
    QCOMPARE(GetPref(PrefKey::X), QStringLiteral("5"));
    SetPref(PrefKey::X, "6");
    QCOMPARE(readBytes(home.PrefsPath()),
             QByteArray("\xEF\xBB\xBFX=6") + NativeLineEnd + "Y=7" + NativeLineEnd);
    // Only at the very start is it a mark.
    writeBytes(home.PrefsPath(), "Y=7\n\xEF\xBB\xBFX=5\n");
    QCOMPARE(GetPref(PrefKey::X), QString());
}

void TestPrefs::valueNotUtf8ReadsEmpty()
{
    TempHome home;
    writeBytes(home.PrefsPath(), "FileName=/home/me/trip\xff.voyacal\nX=\xc3\xa9\n");
    QCOMPARE(GetPref(PrefKey::FileName), QString());
    QCOMPARE(GetPref(PrefKey::X), QStringLiteral("\u00e9"));
    // A rewrite keeps the line as it was.
    SetPref(PrefKey::Y, "1");
    QVERIFY(readBytes(home.PrefsPath()).startsWith("FileName=/home/me/trip\xff.voyacal\n"));
}

void TestPrefs::blockedFolderSwallowsEverything()
{
    TempHome home;
    QDir().mkpath(home.Path() + "/.local/share");
    QFile blocker(home.Path() + "/.local/share/Quenbrook");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetPref(PrefKey::X, "1");
    QCOMPARE(GetPref(PrefKey::X), QString());
    QCOMPARE(PrefsFilePath(), QString());
    QVERIFY(!AppDataFolder());
    QVERIFY(!CheckAppDataFolder());
}

void TestPrefs::fileName_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("prefs");
    QTest::newRow("plain") << "voya"
                           << "voya.prefs";
    QTest::newRow("windows") << "calc.exe"
                             << "calc.prefs";
    QTest::newRow("upper case") << "CALC.EXE"
                                << "CALC.prefs";
    QTest::newRow("debug build") << "calc.Debug.exe"
                                 << "calc.prefs";
    QTest::newRow("every occurrence") << "a.exe.exe"
                                      << "a.prefs";
}

void TestPrefs::fileName()
{
    QFETCH(QString, executable);
    QFETCH(QString, prefs);
    QCOMPARE(PrefsFileNameOf(executable), prefs);
}

void TestPrefs::pathFunctions_data()
{
    const QString sep = nativeSeparator;
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("no separator") << "trip.voyacal"
                                  << "trip.voyacal";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("folders") << sep + "home" + sep + "me" + sep + "trip.voyacal"
                             << "trip.voyacal";
    QTest::newRow("ends with separator") << "home" + sep << "";
}

void TestPrefs::pathFunctions()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(PathSeparator(), nativeSeparator);
    QCOMPARE(FileNameOfPath(path), name);
}

void TestPrefs::removeExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one extension") << "trip.voyacal"
                                   << "trip";
    QTest::newRow("several points") << "a.b.c"
                                    << "a.b";
    QTest::newRow("no point") << "trip"
                              << "trip";
    QTest::newRow("only a leading point") << ".voyacal"
                                          << ".voyacal";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPrefs::removeExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(RemoveExtension(name), expected);
}

void TestPrefs::inStrRev_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<int>("position");
    QTest::newRow("last occurrence") << "a.b.c"
                                     << "." << false << 4;
    QTest::newRow("first character of a longer text") << "abcabc"
                                                      << "bz" << false << 5;
    QTest::newRow("empty sought") << "abc"
                                  << "" << false << 0;
    QTest::newRow("empty source") << ""
                                  << "a" << false << 0;
    QTest::newRow("missing") << "abc"
                             << "x" << false << 0;
    QTest::newRow("case heeded") << "aBc"
                                 << "b" << false << 0;
    QTest::newRow("case ignored") << "aBc"
                                  << "b" << true << 2;
}

void TestPrefs::inStrRev()
{
    QFETCH(QString, source);
    QFETCH(QString, sought);
    QFETCH(bool, ignoreCase);
    QFETCH(int, position);
    QCOMPARE(InStrRev(source, sought, ignoreCase), position);
}

void TestPrefs::sqlEscape()
{
    QCOMPARE(SQLEscape("it's Bob's"), QStringLiteral("it''s Bob''s"));
    QCOMPARE(SQLEscape(""), QString());
}

VOYA_TEST_MAIN(TestPrefs)
#include "tst_prefs.moc"
