#include "calculator/MainWindow.h"

#include "calculator/FieldTextValidator.h"
#include "conversions/ConversionsWindow.h"
#include "core/CalcFile.h"
#include "framework/Framework.h"
#include "framework/LayoutFonts.h"
#include "framework/SharedWindow.h"
#include "framework/WindowPositionLayout.h"
#include "shell/MenuBar1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>

namespace {

const QString RunTimeClassName = QStringLiteral("MainWindow.MainWindow");

// The measurement setting as the conversions read it, at each press: the main window's,
// through its accessor.
bool mainWindowIsUK()
{
    ::MainWindow* main = Shared::MainWindow();
    if (!main)
        throw NilObjectException("There is no main window.");
    return main->UK();
}

} // namespace

MainWindow::MainWindow()
{
    Layout();
    CreateControls();
    AddMenuHandlers(this);
    // Qt closes no window when the session is about to end: what closing keeps is kept now.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            Guarded([this] { SaveFileAndSettings(); }));
}

MainWindow::~MainWindow()
{
    // The menu bar is the application's and outlives every window that shows it.
    if (QWidget* bar = menuWidget()) {
        layout()->setMenuBar(nullptr);
        bar->hide();
        bar->setParent(nullptr);
    }
}

void MainWindow::RegisterClass()
{
    Runtime::RegisterClass(RunTimeClassName, {QStringLiteral("Open"), QStringLiteral("Close"),
                                              QStringLiteral("Activate")});
}

bool MainWindow::IsEventImplemented(const QString& eventName)
{
    return Runtime::ClassImplementsEvent(RunTimeClassName, eventName);
}

void MainWindow::Layout()
{
    setMenuBar(Shared::MenuBar1());
    ui_.setupUi(this);
    ApplyPixelSizes(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The content area below the menu bar has the layout's size, and the window
    // cannot be resized.
    ui_.centralwidget->setFixedSize(490, 415);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The shared bar is hidden while no window holds it, so each window shows it. The
    // window takes its full size, content and bar, now: the opening centres it by that.
    menuWidget()->show();
    layout()->activate();
}

void MainWindow::CreateControls()
{
    // What an input may hold is what a calculation file can hold.
    for (QLineEdit* field : InputFields()) {
        field->setMaxLength(CalcFile::MaxFieldLength);
        field->setValidator(new FieldTextValidator(field));
    }
    // The controls of each page are laid out in the content area's coordinates.
    for (int page = 0; page < ui_.TabPanel1->count(); ++page)
        new WindowPositionLayout(ui_.TabPanel1->widget(page), ui_.centralwidget);
    BindControlEvents();
}

void MainWindow::BindControlEvents()
{
    // Bound only once every control is built, so that no handler runs while building.
    connect(ui_.pmMeasurement, &QComboBox::currentIndexChanged, this,
            Guarded([this] { pmMeasurement_Change(ui_.pmMeasurement); }));
    connect(ui_.btnLoad, &QPushButton::clicked, this,
            Guarded([this] { btnLoad_Action(ui_.btnLoad); }));
    connect(ui_.btnSave, &QPushButton::clicked, this,
            Guarded([this] { btnSave_Action(ui_.btnSave); }));
    connect(ui_.btnNew, &QPushButton::clicked, this,
            Guarded([this] { btnNew_Action(ui_.btnNew); }));
    connect(ui_.btnConversions, &QPushButton::clicked, this,
            Guarded([this] { btnConversions_Action(ui_.btnConversions); }));
    connect(ui_.TabPanel1, &QTabWidget::currentChanged, this,
            Guarded([this] { TabPanel1_Change(ui_.TabPanel1); }));

    const std::pair<QLineEdit*, void (MainWindow::*)(QLineEdit*)> fields[] = {
        {ui_.edDist1, &MainWindow::edDist1_TextChange},
        {ui_.edMPG1, &MainWindow::edMPG1_TextChange},
        {ui_.edPPL1, &MainWindow::edPPL1_TextChange},
        {ui_.edDist2, &MainWindow::edDist2_TextChange},
        {ui_.edSpent2, &MainWindow::edSpent2_TextChange},
        {ui_.edPPL2, &MainWindow::edPPL2_TextChange},
        {ui_.edDist3, &MainWindow::edDist3_TextChange},
        {ui_.edMPG3, &MainWindow::edMPG3_TextChange},
        {ui_.edMPG4, &MainWindow::edMPG4_TextChange},
        {ui_.edSpent4, &MainWindow::edSpent4_TextChange},
        {ui_.edPPL4, &MainWindow::edPPL4_TextChange},
    };
    for (const auto& [field, handler] : fields) {
        connect(field, &QLineEdit::textChanged, this,
                Guarded([this, field = field, handler = handler] { (this->*handler)(field); }));
    }

    connect(ui_.btnCopy, &QPushButton::clicked, this,
            Guarded([this] { btnCopy_Action(ui_.btnCopy); }));
    connect(ui_.btnNew1, &QPushButton::clicked, this,
            Guarded([this] { btnNew1_Action(ui_.btnNew1); }));
}

// Window events: the handlers they raise open, activate and close the window.

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Runtime::RunHandler([this] { Event_Activate(); });
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Runtime::RunHandler([this] { Event_Close(); });
    event->accept();
    SharedWindow<MainWindow>::Closed(this, event);
}

// "Conversions..." shows the conversions window modally over this one, handing it how to
// read the measurement setting.
void MainWindow::btnConversions_Action(QPushButton*)
{
    ::ConversionsWindow* window = Shared::ConversionsWindow();
    if (!window)
        throw NilObjectException("There is no conversions window.");
    window->SetMeasurementSource(mainWindowIsUK);
    window->exec();
}

namespace Shared {

::MainWindow* MainWindow()
{
    if (!SharedWindow<::MainWindow>::Open()) {
        auto* window = new ::MainWindow;
        SharedWindow<::MainWindow>::Keep(window);
        window->Event_Open();
        window->show();
    }
    return SharedWindow<::MainWindow>::Open();
}

} // namespace Shared
