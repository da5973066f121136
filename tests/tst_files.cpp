#include "calculator/MainWindow.h"
#include "core/CalcFile.h"
#include "core/TextFiles.h"
#include "shell/App.h"
#include "shell/AppUtils.h"
#include "tests/TestSupport.h"

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QStandardPaths>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

class TestFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void savedFileLoadsBack();
    void emptyInputsWriteTenTabs();
    void readingRules_data();
    void readingRules();
    void oldMacLineEndsReadAsOneLine();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void readFailureAfterOpeningLoadsNothing();
    void unreadableOpenFileUnderAnotherNameIsForgotten();
    void clearKeepsTheFileNewForgetsIt();
    void nameThePreferencesCannotHoldIsStoredAsNone();
    void dialogs();
    void firstDialogFolder_data();
    void firstDialogFolder();
    void cancelledDialogsChangeNothing();
    void dialogsOpenWhereTheLastChosenFileIs();
    void saveThatCannotBeWrittenWarns();
    void saveReplacesRatherThanOverwrites();
    void longestNamesSaveLikeAnyOther_data();
    void longestNamesSaveLikeAnyOther();
    void fieldsKeepTabsAndLineEndsOut();

private:
    void typeAll(const QStringList& texts);
    void load(const QString& path);
    void saveAs(const QString& path);

    std::unique_ptr<TempHome> home_;
    QPointer<MainWindow> window_;
};

void TestFiles::init()
{
    home_ = std::make_unique<TempHome>();
    window_ = Shared::MainWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
}

void TestFiles::cleanup()
{
    delete window_; // without closing: nothing is saved or stored
    Shared::App()->ClearQuitRequest();
    LastFolder.clear();
    home_.reset();
}

void TestFiles::typeAll(const QStringList& texts)
{
    const QList<QLineEdit*> fields = fileOrder(*window_);
    for (int i = 0; i < fields.size(); ++i) {
        fields[i]->clear();
        QTest::keyClicks(fields[i], texts.value(i));
    }
}

void TestFiles::load(const QString& path)
{
    FileDialogAnswers answers;
    answers.Queue(path);
    QTest::mouseClick(window_->btnLoad(), Qt::LeftButton);
    QCOMPARE(answers.Shown().size(), 1);
}

void TestFiles::saveAs(const QString& path)
{
    FileDialogAnswers answers;
    answers.Queue(path);
    QTest::mouseClick(window_->btnSave(), Qt::LeftButton);
    QCOMPARE(answers.Shown().size(), 1);
}

void TestFiles::savedFileLoadsBack()
{
    // A name and a field beyond ASCII (the amount typed with its currency), in UTF-8 both
    // ways.
    const QStringList texts{"150", "5",   "100", "125.5", "£50.00", " 350",
                            "40",  "250", "125", "50",    "4e1"};
    typeAll(texts);
    const QStringList results = resultsOf(*window_);
    const QString path = home_->Path() + "/trips/Long trip to Zürich.voyacal";
    QDir().mkpath(home_->Path() + "/trips");
    saveAs(path);
    QCOMPARE(readBytes(path), texts.join('\t').toUtf8() + NativeLineEnd);
    QCOMPARE(window_->FileName(), QDir::toNativeSeparators(path));
    QCOMPARE(window_->stFileName()->text(), QStringLiteral("Long trip to Zürich"));

    QTest::mouseClick(window_->btnNew1(), Qt::LeftButton);
    QCOMPARE(textsOf(*window_), padded({}));
    load(path);
    QCOMPARE(textsOf(*window_), texts);
    QCOMPARE(resultsOf(*window_), results);
    QCOMPARE(window_->stFileName()->text(), QStringLiteral("Long trip to Zürich"));
    QCOMPARE(LastFolder, home_->Path() + "/trips");
}

void TestFiles::emptyInputsWriteTenTabs()
{
    const QString path = home_->Path() + "/empty.voyacal";
    saveAs(path);
    QCOMPARE(readBytes(path), QByteArray(10, '\t') + NativeLineEnd);
    typeAll({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
    load(path);
    QCOMPARE(textsOf(*window_), padded({}));
    QCOMPARE(resultsOf(*window_), QStringList({"", "", "", ""}));
    QVERIFY(!window_->btnCopy()->isEnabled());
}

void TestFiles::readingRules_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("only the first line") << QByteArray("1\t2\n3\t4\n") << QStringList{"1", "2"};
    QTest::newRow("fewer fields, no line end") << QByteArray("150\t5") << QStringList{"150", "5"};
    QTest::newRow("no TAB") << QByteArray("150 5 100\n") << QStringList{"150 5 100"};
    QTest::newRow("more fields") << QByteArray("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\n")
                                 << QStringList{"1", "2", "3", "4",  "5", "6",
                                                "7", "8", "9", "10", "11"};
    QTest::newRow("two TABs in a row") << QByteArray("1\t\t3\n") << QStringList{"1", "", "3"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("empty first line") << QByteArray("\n1\t2\n") << QStringList{};
    QTest::newRow("Windows line end") << QByteArray("1\t2\r\n") << QStringList{"1", "2"};
    QTest::newRow("UTF-8") << QByteArray("\xc2\xa3"
                                         "5\n")
                           << QStringList{"£5"};
    QTest::newRow("invalid UTF-8") << QByteArray("\xff\xfe"
                                                 "1\n")
                                   << QStringList{QString::fromUtf8("\xff\xfe"
                                                                    "1")};
    QTest::newRow("fields as long as an input holds")
        << QByteArray(CalcFile::MaxFieldLength, 'x') + '\t' +
               QString(CalcFile::MaxFieldLength, QChar(0x00e9)).toUtf8() + '\n'
        << QStringList{QString(CalcFile::MaxFieldLength, 'x'),
                       QString(CalcFile::MaxFieldLength, QChar(0x00e9))};
    QTest::newRow("carriage return ends the line") << QByteArray("1\r2\t3\n") << QStringList{"1"};
}

void TestFiles::readingRules()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, fields);
    const QString path = home_->Path() + "/case.name.voyacal";
    writeBytes(path, content);
    typeAll({"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"});
    load(path);
    QCOMPARE(textsOf(*window_), padded(fields));
    QCOMPARE(window_->FileName(), QDir::toNativeSeparators(path));
    QCOMPARE(window_->stFileName()->text(), QStringLiteral("case.name"));
}

void TestFiles::oldMacLineEndsReadAsOneLine()
{
    // Older Mac editors end lines with CR alone.
    const QString path = home_->Path() + "/mac.voyacal";
    writeBytes(path, "150\t5\t100\r2nd\t2\t3\r");
    typeAll({"150", "5", "100"});
    const QStringList typed = resultsOf(*window_);
    load(path);
    QCOMPARE(textsOf(*window_), padded({"150", "5", "100"}));
    QCOMPARE(resultsOf(*window_), typed);
    QVERIFY(window_->close());
    QCOMPARE(readBytes(path), "150\t5\t100" + QByteArray(8, '\t') + NativeLineEnd);
}

void TestFiles::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // A first line longer than any the program writes.
    QTest::newRow("line too long") << QByteArray(CalcFile::MaxLineBytes + 1, '7');
    // A text longer than an input field holds: the field would cut it, and closing would
    // write the cut text back.
    QTest::newRow("field too long")
        << "1\t" + QByteArray(CalcFile::MaxFieldLength + 1, '2') + "\t3\n";
    QTest::newRow("field too long, in characters")
        << QString(CalcFile::MaxFieldLength + 1, QChar(0x00e9)).toUtf8();
}

void TestFiles::unreadableFileChangesNothing()
{
    QFETCH(QByteArray, content);
    const QString good = home_->Path() + "/good.voyacal";
    writeBytes(good, "150\t5\t100\n");
    load(good);
    const QStringList before = textsOf(*window_);

    const QString bad = home_->Path() + "/bad.voyacal";
    writeBytes(bad, content);
    load(bad);
    QCOMPARE(textsOf(*window_), before);
    QCOMPARE(window_->FileName(), QDir::toNativeSeparators(good));
    QCOMPARE(window_->stFileName()->text(), QStringLiteral("good"));
    QCOMPARE(window_->stResult1()->text().isEmpty(), false);
    // The folder still follows the chosen file.
    QCOMPARE(LastFolder, home_->Path());
}

void TestFiles::readFailureAfterOpeningLoadsNothing()
{
#ifdef Q_OS_LINUX
    // A regular file that opens and cannot be read: the process's memory from address 0,
    // where nothing is mapped.
    typeAll({"150", "5", "100"});
    load("/proc/self/mem");
    QCOMPARE(textsOf(*window_), padded({"150", "5", "100"}));
    QCOMPARE(window_->FileName(), QString());
    QCOMPARE(window_->stFileName()->text(), QStringLiteral("No file loaded."));
#else
    QSKIP("needs Linux's /proc");
#endif
}

void TestFiles::unreadableOpenFileUnderAnotherNameIsForgotten()
{
#ifdef Q_OS_UNIX
    const QString real = home_->Path() + "/real/trip.voyacal";
    writeBytes(real, "150\t5\t100\n");
    QVERIFY(QFile::link(home_->Path() + "/real", home_->Path() + "/link"));
    load(real);
    // The open file becomes one the program cannot read, and is loaded again through a
    // folder link: still the open file, which closing must not overwrite.
    const QByteArray unreadable = "1\t" + QByteArray(CalcFile::MaxFieldLength + 1, '2') + '\n';
    writeBytes(real, unreadable);
    load(home_->Path() + "/link/trip.voyacal");
    QCOMPARE(window_->FileName(), QString());
    QCOMPARE(window_->stFileName()->text(), QStringLiteral("No file loaded."));
    QVERIFY(window_->close());
    QCOMPARE(readBytes(real), unreadable);
#else
    QSKIP("needs symbolic links");
#endif
}

void TestFiles::clearKeepsTheFileNewForgetsIt()
{
    const QString path = home_->Path() + "/trip.voyacal";
    writeBytes(path, "150\t5\t100\n");
    load(path);
    QVERIFY(window_->btnCopy()->isEnabled());
    // Neither clears the box or goes back to the first tab.
    QTest::mouseClick(window_->cbLoadLast(), Qt::LeftButton);
    QVERIFY(window_->cbLoadLast()->isChecked());
    window_->TabPanel1()->setCurrentIndex(2);
    QTest::mouseClick(window_->btnNew(), Qt::LeftButton); // "Clear"
    QCOMPARE(textsOf(*window_), padded({}));
    QCOMPARE(resultsOf(*window_), QStringList({"", "", "", ""}));
    QVERIFY(!window_->btnCopy()->isEnabled());
    QCOMPARE(window_->FileName(), QDir::toNativeSeparators(path));
    QCOMPARE(window_->stFileName()->text(), QStringLiteral("trip"));
    QVERIFY(window_->cbLoadLast()->isChecked());
    QCOMPARE(window_->TabPanel1()->currentIndex(), 2);

    QTest::mouseClick(window_->btnNew1(), Qt::LeftButton); // "New"
    QCOMPARE(window_->FileName(), QString());
    QCOMPARE(window_->stFileName()->text(), QStringLiteral("No file loaded."));
    QVERIFY(window_->cbLoadLast()->isChecked());
    QCOMPARE(window_->TabPanel1()->currentIndex(), 2);
}

void TestFiles::nameThePreferencesCannotHoldIsStoredAsNone()
{
#ifdef Q_OS_UNIX
    const QString earlier = home_->Path() + "/earlier.voyacal";
    writeBytes(earlier, "150\t5\t100\n");
    home_->WritePrefs({"LoadLast=True", "FileName=" + QDir::toNativeSeparators(earlier)});
    // The preferences have no escaping for a line end.
    const QString odd = home_->Path() + "/two\nlines.voyacal";
    writeBytes(odd, "1\t2\t3\n");
    QTest::mouseClick(window_->cbLoadLast(), Qt::LeftButton);
    load(odd);
    QTest::keyClicks(window_->edPPL1(), "9");
    QVERIFY(window_->close());
    QCOMPARE(readBytes(odd), "19\t2\t3" + QByteArray(8, '\t') + NativeLineEnd);
    QCOMPARE(home_->PrefsLines().filter("FileName"), QStringList{"FileName="});
    QCOMPARE(readBytes(earlier), QByteArray("150\t5\t100\n"));
#else
    QSKIP("no file name here holds a line end");
#endif
}

void TestFiles::dialogs()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    FileDialogAnswers answers;
    QTest::mouseClick(window_->btnLoad(), Qt::LeftButton);
    QTest::mouseClick(window_->btnSave(), Qt::LeftButton);
    QCOMPARE(answers.Shown().size(), 2);
    const ShownFileDialog& open = answers.Shown()[0];
    const ShownFileDialog& save = answers.Shown()[1];
    QCOMPARE(open.title, QStringLiteral("Load fuel calculation"));
    QVERIFY(!open.save);
    QCOMPARE(open.fileMode, QFileDialog::ExistingFile); // only a file that is there
    QCOMPARE(save.title, QStringLiteral("Save fuel calculation"));
    QVERIFY(save.save);
    for (const ShownFileDialog& shown : answers.Shown()) {
        QCOMPARE(shown.nameFilters, QStringList{"voyacal (*.voyacal)"});
        QCOMPARE(shown.directory, documents);
        QVERIFY(shown.hadParent);
        QCOMPARE(shown.modality, Qt::WindowModal);
    }
    QCOMPARE(save.suggestedName, "Voya - " +
                                     QLocale().toString(QDate::currentDate(), QLocale::LongFormat) +
                                     ".voyacal");
}

void TestFiles::firstDialogFolder_data()
{
    QTest::addColumn<QString>("documents"); // what stands at ~/Documents
    QTest::addColumn<bool>("opensThere");
    QTest::newRow("a documents folder") << "folder" << true;
    QTest::newRow("no documents folder") << "nothing" << false;
    QTest::newRow("a file in its place") << "file" << false;
}

void TestFiles::firstDialogFolder()
{
    QFETCH(QString, documents);
    QFETCH(bool, opensThere);
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(path, home_->Path() + "/Documents");
    if (documents == "folder")
        QDir().mkpath(path);
    else if (documents == "file")
        writeBytes(path, "not a folder");
    FileDialogAnswers answers;
    QTest::mouseClick(window_->btnLoad(), Qt::LeftButton);
    QCOMPARE(answers.Shown().size(), 1);
    // Never the program's working folder, which the dialog would fall back on.
    QCOMPARE(answers.Shown().first().directory, opensThere ? path : home_->Path());
    QCOMPARE(LastFolder, opensThere ? path : home_->Path());
}

void TestFiles::cancelledDialogsChangeNothing()
{
    const QString path = home_->Path() + "/trip.voyacal";
    writeBytes(path, "150\t5\t100\n");
    load(path);
    LastFolder.clear();
    FileDialogAnswers answers; // nothing queued: both are cancelled
    QTest::mouseClick(window_->btnLoad(), Qt::LeftButton);
    QTest::mouseClick(window_->btnSave(), Qt::LeftButton);
    QCOMPARE(answers.Shown().size(), 2);
    QCOMPARE(textsOf(*window_), padded({"150", "5", "100"}));
    QCOMPARE(window_->FileName(), QDir::toNativeSeparators(path));
    QCOMPARE(readBytes(path), QByteArray("150\t5\t100\n"));
    QCOMPARE(LastFolder, home_->Path()); // no documents folder here
}

void TestFiles::dialogsOpenWhereTheLastChosenFileIs()
{
    const QString trips = home_->Path() + "/trips";
    const QString elsewhere = home_->Path() + "/elsewhere";
    const QString empty = home_->Path() + "/empty";
    for (const QString& folder : {trips, elsewhere, empty})
        QVERIFY(QDir().mkpath(folder));
    writeBytes(trips + "/trip.voyacal", "150\t5\t100\n");
    // A first line longer than any the program writes: a file that cannot be read.
    writeBytes(elsewhere + "/huge.voyacal", QByteArray(CalcFile::MaxLineBytes + 1, '7'));

    FileDialogAnswers answers;
    answers.Queue(trips + "/trip.voyacal");
    QTest::mouseClick(window_->btnLoad(), Qt::LeftButton);
    // Cancelled dialogs leave the folder where it was.
    QTest::mouseClick(window_->btnSave(), Qt::LeftButton);
    QTest::mouseClick(window_->btnLoad(), Qt::LeftButton);
    // A chosen file moves it even when it cannot be read; a file that does not exist does not.
    answers.Queue(elsewhere + "/huge.voyacal");
    QTest::mouseClick(window_->btnLoad(), Qt::LeftButton);
    answers.Queue(empty + "/none.voyacal");
    QTest::mouseClick(window_->btnLoad(), Qt::LeftButton);
    QTest::mouseClick(window_->btnSave(), Qt::LeftButton);

    QStringList folders;
    for (const ShownFileDialog& shown : answers.Shown())
        folders << shown.directory;
    // The first dialog opens wherever the folder starts.
    QCOMPARE(folders.mid(1), QStringList({trips, trips, trips, elsewhere, elsewhere}));
    QCOMPARE(window_->FileName(), QDir::toNativeSeparators(trips + "/trip.voyacal"));
}

void TestFiles::saveThatCannotBeWrittenWarns()
{
    MessageBoxAnswers messages;
    messages.Queue("OK");
    typeAll({"150", "5", "100"});
    const QString path = home_->Path() + "/no such folder/trip.voyacal";
    saveAs(path);
    QCOMPARE(messages.Shown().size(), 1);
    QCOMPARE(messages.Shown().first().text, QStringLiteral("Unable to create the file."));
    QCOMPARE(messages.Shown().first().icon, QMessageBox::Warning);
    QVERIFY(!messages.Shown().first().hadParent);
    QCOMPARE(window_->FileName(), QString());
    QCOMPARE(window_->stFileName()->text(), QStringLiteral("No file loaded."));
    QCOMPARE(LastFolder, home_->Path() + "/no such folder");

    // A folder standing where the file should be cannot be replaced either.
    QDir().mkpath(home_->Path() + "/taken.voyacal");
    messages.Queue("OK");
    saveAs(home_->Path() + "/taken.voyacal");
    QCOMPARE(messages.Shown().size(), 2);
    QCOMPARE(window_->FileName(), QString());
}

void TestFiles::saveReplacesRatherThanOverwrites()
{
#ifdef Q_OS_UNIX
    const QString path = home_->Path() + "/trip.voyacal";
    writeBytes(path, "old\n");
    // A second name for the old file: writing in place would change it too.
    const QString oldName = home_->Path() + "/old.voyacal";
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(oldName).constData()),
             0);
    typeAll({"150"});
    saveAs(path);
    QCOMPARE(readBytes(path), QByteArray("150") + QByteArray(10, '\t') + NativeLineEnd);
    QCOMPARE(readBytes(oldName), QByteArray("old\n"));
#else
    QSKIP("needs hard links");
#endif
}

void TestFiles::longestNamesSaveLikeAnyOther_data()
{
    QTest::addColumn<int>("length");
    // A temporary file beside it takes seven characters more.
    QTest::newRow("room for a temporary name") << 248;
    QTest::newRow("no room for a temporary name") << 249;
    QTest::newRow("as long as a name can be") << 255;
}

void TestFiles::longestNamesSaveLikeAnyOther()
{
    QFETCH(int, length);
    const QString folder = home_->Path() + "/trips";
    const QString name = QString(length - 8, 'n') + ".voyacal";
    const QString path = folder + '/' + name;
    writeBytes(path, "150\t5\t100\n");
    load(path);
    QCOMPARE(window_->FileName(), QDir::toNativeSeparators(path));
    MessageBoxAnswers messages;
    QTest::keyClicks(window_->edPPL1(), "9");
    saveAs(path);
    QCOMPARE(messages.Shown().size(), 0);
    QCOMPARE(readBytes(path), "1509\t5\t100" + QByteArray(8, '\t') + NativeLineEnd);
    QTest::keyClicks(window_->edMPG1(), "9");
    QVERIFY(window_->close());
    QCOMPARE(readBytes(path), "1509\t59\t100" + QByteArray(8, '\t') + NativeLineEnd);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{name});
}

void TestFiles::fieldsKeepTabsAndLineEndsOut()
{
    QLineEdit* field = window_->edPPL1();
    field->setFocus();
    QGuiApplication::clipboard()->setText("14\t5.9\r\n");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("145.9"));
    QCOMPARE(field->cursorPosition(), 5);
    QTest::keyClicks(field, "1");
    QCOMPARE(field->text(), QStringLiteral("145.91"));
    // However long a pasted text, it fits the file.
    QGuiApplication::clipboard()->setText(QString(CalcFile::MaxFieldLength + 10, '1'));
    field->clear();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text().size(), CalcFile::MaxFieldLength);
}

VOYA_TEST_MAIN(TestFiles)
#include "tst_files.moc"
