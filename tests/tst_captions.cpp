// Every caption of every window fits its control at the default font, as each window
// stands right after opening: a longer caption or a font that clips it is caught here.

#include "calculator/MainWindow.h"
#include "conversions/ConversionsWindow.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <memory>

namespace {

// The caption as drawn: "&" marks a mnemonic, "&&" is a literal ampersand.
QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// What the caption needs beside what the control gives it; empty when the caption fits.
QString shortfall(QWidget* widget)
{
    widget->ensurePolished();
    const QFontMetrics metrics = widget->fontMetrics();
    QSize needed, room;
    QString caption;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        caption = label->text();
        if (caption.isEmpty())
            return {};
        const int m = label->margin();
        const QRect area = label->contentsRect().adjusted(m, m, -m, -m);
        room = area.size();
        needed =
            label->wordWrap()
                ? metrics.boundingRect(area, int(label->alignment()) | Qt::TextWordWrap, caption)
                      .size()
                : QSize(metrics.horizontalAdvance(caption), metrics.height());
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        caption = withoutMnemonic(button->text());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The margins the style puts around a push button's label, without the least
        // width it gives a button; the label itself is drawn inside the frame.
        const int wide = 1000;
        const int margins =
            button->style()
                ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(wide, 0), button)
                .width() -
            wide;
        const QRect inside =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        needed = QSize(metrics.horizontalAdvance(caption) + margins, metrics.height());
        room = QSize(button->width(), inside.height());
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        caption = withoutMnemonic(box->text());
        needed = QSize(box->sizeHint().width(), metrics.height());
        room = box->size();
    }
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(widget->objectName(), caption)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

QStringList shortfalls(QWidget* window)
{
    QStringList found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QPushButton*>(widget) &&
            !qobject_cast<QCheckBox*>(widget))
            continue;
        const QString missing = shortfall(widget);
        if (!missing.isEmpty())
            found << missing;
    }
    return found;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theCheckSeesAClippedCaption();
    void everyCaptionFits();

private:
    std::unique_ptr<TempHome> home_;
    QPointer<MainWindow> main_;
};

void TestCaptions::initTestCase()
{
    home_ = std::make_unique<TempHome>();
    main_ = Shared::MainWindow();
    QVERIFY(main_);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_));
    // The font the windows are measured in: the platform's default, which the offscreen
    // platform takes from fontconfig as a desktop session does.
    const QFontInfo font(QApplication::font());
    qInfo("default font: %s, %d px", qPrintable(font.family()), font.pixelSize());
}

void TestCaptions::cleanupTestCase()
{
    if (main_)
        main_->close();
    Shared::App()->ClearQuitRequest();
}

void TestCaptions::theCheckSeesAClippedCaption()
{
    // With a font that had no real glyphs every caption would "fit": these must not.
    QWidget window;
    auto* label =
        new QLabel(QStringLiteral("Convert between MPG and Litres per 100 Kilometers"), &window);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(20, 20, 300, 20);
    auto* button = new QPushButton(QStringLiteral("Kilometers to Miles"), &window);
    button->setObjectName(QStringLiteral("button"));
    button->setGeometry(20, 50, 100, 20);
    auto* box = new QCheckBox(QStringLiteral("Load last saved file when app starts"), &window);
    box->setObjectName(QStringLiteral("box"));
    box->setGeometry(20, 80, 200, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(shortfalls(&window).size(), 3);

    label->resize(400, 20);
    button->resize(150, 20);
    box->resize(300, 20);
    QCOMPARE(shortfalls(&window), QStringList());
}

void TestCaptions::everyCaptionFits()
{
    QStringList found = shortfalls(main_);

    QPointer<AboutWindow> about = Shared::AboutWindow();
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    found += shortfalls(about);
    delete about;

    QPointer<ConversionsWindow> conversions = Shared::ConversionsWindow();
    conversions->show();
    QVERIFY(QTest::qWaitForWindowExposed(conversions));
    found += shortfalls(conversions);
    delete conversions;

    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

VOYA_TEST_MAIN(TestCaptions)
#include "tst_captions.moc"
