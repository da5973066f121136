#include "shell/AboutWindow.h"

#include "framework/Framework.h"
#include "framework/LayoutFonts.h"
#include "framework/SharedWindow.h"
#include "shell/App.h"
#include "shell/AppUtils.h"
#include "shell/SiteInfo.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

namespace {

const QString RunTimeClassName = QStringLiteral("AboutWindow.AboutWindow");

} // namespace

AboutWindow::AboutWindow()
{
    Layout();
    CreateControls();
}

void AboutWindow::RegisterClass()
{
    Runtime::RegisterClass(RunTimeClassName, {QStringLiteral("Open")});
}

bool AboutWindow::IsEventImplemented(const QString& eventName)
{
    return Runtime::ClassImplementsEvent(RunTimeClassName, eventName);
}

void AboutWindow::Layout()
{
    ui_.setupUi(this);
    ApplyPixelSizes(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // A title bar with a close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(344, 261);
    // Centred on the main screen. Placed before it is shown, so that Qt does not centre
    // it on another window instead.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.x() + (available.width() - width()) / 2,
             available.y() + (available.height() - height()) / 2);
    }
}

void AboutWindow::CreateControls()
{
    _CreateControls0();
}

void AboutWindow::_CreateControls0()
{
    // The credit line is part of the layout, but its words live with the maker's other texts.
    ui_.stIcons->setText(QString::fromUtf8(SiteInfo::IconCredit));

    // Bound only once every control is built, so that no handler runs while building.
    ui_.stEmail->installEventFilter(this);
    ui_.stURL->installEventFilter(this);
    connect(ui_.btnOk, &QPushButton::clicked, this, Guarded([this] { btnOk_Action(ui_.btnOk); }));
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool email = watched == ui_.stEmail;
    if (!email && watched != ui_.stURL)
        return QDialog::eventFilter(watched, event);
    QLabel* label = email ? ui_.stEmail : ui_.stURL;
    bool handled = false;
    Runtime::RunHandler([&] {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton)
                break;
            const QPoint at = press->position().toPoint();
            handled = email ? stEmail_MouseDown(label, at.x(), at.y())
                            : stURL_MouseDown(label, at.x(), at.y());
            break;
        }
        case QEvent::Enter:
            email ? stEmail_MouseEnter(label) : stURL_MouseEnter(label);
            break;
        case QEvent::Leave:
            email ? stEmail_MouseExit(label) : stURL_MouseExit(label);
            break;
        default:
            break;
        }
    });
    return handled;
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // The window has no cancel button: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    SharedWindow<AboutWindow>::Closed(this, event);
}

void AboutWindow::Event_Open()
{
    ui_.Canvas1->setPixmap(Shared::App48());
    ui_.stCopyright->setText(QString::fromUtf8(SiteInfo::Copyright));
    ui_.stProgramName->setText(QStringLiteral("Voya"));
    ui_.stVersion->setText(QStringLiteral("Version ") + VersionString());
    ui_.stEmail->setText(QString::fromUtf8(SiteInfo::SupportEmail));
    ui_.stURL->setText(QString::fromUtf8(SiteInfo::Website));
    ui_.stReg->setText(QString::fromUtf8(SiteInfo::Tagline));
}

bool AboutWindow::stEmail_MouseDown(QLabel*, qint64, qint64)
{
    // The address as it reads now, handed over as it stands.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + stEmail()->text()));
    return false;
}

void AboutWindow::stEmail_MouseEnter(QLabel* sender)
{
    sender->setCursor(Qt::PointingHandCursor);
}

void AboutWindow::stEmail_MouseExit(QLabel* sender)
{
    sender->setCursor(Qt::ArrowCursor);
}

bool AboutWindow::stURL_MouseDown(QLabel*, qint64, qint64)
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(SiteInfo::Website)));
    return false;
}

void AboutWindow::stURL_MouseEnter(QLabel* sender)
{
    sender->setCursor(Qt::PointingHandCursor);
}

void AboutWindow::stURL_MouseExit(QLabel* sender)
{
    sender->setCursor(Qt::ArrowCursor);
}

void AboutWindow::btnOk_Action(QPushButton*)
{
    close();
}

namespace Shared {

::AboutWindow* AboutWindow()
{
    if (!SharedWindow<::AboutWindow>::Open()) {
        auto* window = new ::AboutWindow;
        SharedWindow<::AboutWindow>::Keep(window);
        window->Event_Open();
    }
    return SharedWindow<::AboutWindow>::Open();
}

} // namespace Shared
