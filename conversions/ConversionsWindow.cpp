#include "conversions/ConversionsWindow.h"

#include "core/NumberText.h"
#include "core/TextFiles.h"
#include "core/UnitConversions.h"
#include "framework/Framework.h"
#include "framework/LayoutFonts.h"
#include "framework/SharedWindow.h"
#include "shell/AppUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMainWindow>

namespace {

const QString RunTimeClassName = QStringLiteral("ConversionsWindow.ConversionsWindow");

// The application's open main window, which the conversions window is shown over; none is
// built for it.
QWidget* openMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

ConversionsWindow::ConversionsWindow(QWidget* parent)
    : QDialog(parent)
{
    Layout();
    CreateControls();
}

void ConversionsWindow::RegisterClass()
{
    Runtime::RegisterClass(RunTimeClassName, {QStringLiteral("Open"), QStringLiteral("KeyDown")});
}

bool ConversionsWindow::IsEventImplemented(const QString& eventName)
{
    return Runtime::ClassImplementsEvent(RunTimeClassName, eventName);
}

void ConversionsWindow::Layout()
{
    ui_.setupUi(this);
    ApplyPixelSizes(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Resizable, with a minimize box and a close box but no maximize box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

void ConversionsWindow::CreateControls()
{
    inputs_ = {ui_.edValue1, ui_.edValue2, ui_.edValue3, ui_.edValue4, ui_.edValue5};
    results_ = {ui_.stResult1, ui_.stResult2, ui_.stResult3, ui_.stResult4, ui_.stResult5};
    BindControlEvents();
}

void ConversionsWindow::BindControlEvents()
{
    // Bound only once every control is built, so that no handler runs while building.
    const std::pair<QPushButton*, void (ConversionsWindow::*)(QPushButton*)> buttons[] = {
        {ui_.btnConv1, &ConversionsWindow::btnConv1_Action},
        {ui_.btnClose, &ConversionsWindow::btnClose_Action},
        {ui_.btnCopy, &ConversionsWindow::btnCopy_Action},
        {ui_.PushButton1, &ConversionsWindow::PushButton1_Action},
        {ui_.PushButton2, &ConversionsWindow::PushButton2_Action},
        {ui_.PushButton3, &ConversionsWindow::PushButton3_Action},
        {ui_.PushButton4, &ConversionsWindow::PushButton4_Action},
        {ui_.PushButton5, &ConversionsWindow::PushButton5_Action},
        {ui_.PushButton6, &ConversionsWindow::PushButton6_Action},
        {ui_.PushButton7, &ConversionsWindow::PushButton7_Action},
        {ui_.PushButton8, &ConversionsWindow::PushButton8_Action},
        {ui_.btnConv11, &ConversionsWindow::btnConv11_Action},
    };
    for (const auto& [button, handler] : buttons) {
        connect(button, &QPushButton::clicked, this,
                Guarded([this, button = button, handler = handler] { (this->*handler)(button); }));
    }
}

// Window events.

void ConversionsWindow::Event_Open()
{
    for (ElidingLabel* result : results_)
        result->setText(QString());
}

bool ConversionsWindow::Event_KeyDown(const QString& key)
{
    if (!key.isEmpty() && key.at(0).unicode() == 27)
        btnClose()->click();
    return false;
}

void ConversionsWindow::keyPressEvent(QKeyEvent* event)
{
    QString key = event->text();
    if (key.isEmpty() && event->key() == Qt::Key_Escape)
        key = QChar(27);
    bool handled = false;
    Runtime::RunHandler([&] { handled = Event_KeyDown(key); });
    if (handled)
        event->accept();
    else
        // Not QDialog's own handling: that would close the window on Escape and press a
        // default button on Return, and this window has neither.
        QWidget::keyPressEvent(event);
}

void ConversionsWindow::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    SharedWindow<ConversionsWindow>::Closed(this, event);
}

// Control events.

void ConversionsWindow::btnClose_Action(QPushButton*)
{
    close();
}

void ConversionsWindow::Convert(int row, const std::function<QString(double)>& conversion,
                                const QString& sourceUnit)
{
    results_[row]->setText(QString());
    const QString typed = inputs_[row]->text();
    results_[row]->setText(conversion(TextToNumber(typed)));
    sources_[row] = sourceUnit;
    convertedInputs_[row] = typed;
}

bool ConversionsWindow::MeasurementIsUK() const
{
    if (!measurementIsUK_)
        throw NilObjectException("The conversions window has no measurement setting to read.");
    return measurementIsUK_();
}

void ConversionsWindow::btnConv1_Action(QPushButton*)
{
    Convert(
        0, [this](double x) { return UnitConversions::MpgToL100Km(x, MeasurementIsUK()); },
        QStringLiteral("MPG"));
}

void ConversionsWindow::btnConv11_Action(QPushButton*)
{
    Convert(
        0, [this](double x) { return UnitConversions::L100KmToMpg(x, MeasurementIsUK()); },
        QStringLiteral("L/100KM"));
}

void ConversionsWindow::PushButton1_Action(QPushButton*)
{
    Convert(
        1, [this](double x) { return UnitConversions::MplToMpg(x, MeasurementIsUK()); },
        QStringLiteral("Miles Per Litre"));
}

void ConversionsWindow::PushButton2_Action(QPushButton*)
{
    Convert(
        1, [this](double x) { return UnitConversions::MpgToMpl(x, MeasurementIsUK()); },
        QStringLiteral("Miles Per Gallon"));
}

void ConversionsWindow::PushButton3_Action(QPushButton*)
{
    Convert(2, UnitConversions::KilometersToMiles, QStringLiteral("Kilometers"));
}

void ConversionsWindow::PushButton4_Action(QPushButton*)
{
    Convert(2, UnitConversions::MilesToKilometers, QStringLiteral("Miles"));
}

void ConversionsWindow::PushButton5_Action(QPushButton*)
{
    Convert(
        3, [this](double x) { return UnitConversions::BhpToPs(x, MeasurementIsUK()); },
        QStringLiteral("BHP"));
}

void ConversionsWindow::PushButton6_Action(QPushButton*)
{
    Convert(
        3, [this](double x) { return UnitConversions::PsToBhp(x, MeasurementIsUK()); },
        QStringLiteral("PS"));
}

void ConversionsWindow::PushButton7_Action(QPushButton*)
{
    Convert(4, UnitConversions::LbfFtToNm, QStringLiteral("lbf/ft"));
}

void ConversionsWindow::PushButton8_Action(QPushButton*)
{
    Convert(4, UnitConversions::NmToLbfFt, QStringLiteral("Nm"));
}

void ConversionsWindow::btnCopy_Action(QPushButton*)
{
    QString text;
    for (int row = 0; row < RowCount; ++row) {
        const QString result = results_[row]->text();
        if (result.isEmpty())
            continue;
        // The line states what the result was worked out from, even when the field has
        // been edited since.
        text += convertedInputs_[row] + QLatin1Char(' ') + sources_[row] + QStringLiteral(" = ") +
                result + QLatin1StringView(NativeLineEnd);
    }
    if (text.isEmpty()) {
        ShowWarning(QStringLiteral("There are no results to copy."), QString(), this);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
}

namespace Shared {

::ConversionsWindow* ConversionsWindow()
{
    if (!SharedWindow<::ConversionsWindow>::Open()) {
        auto* window = new ::ConversionsWindow(openMainWindow());
        SharedWindow<::ConversionsWindow>::Keep(window);
        window->Event_Open();
    }
    return SharedWindow<::ConversionsWindow>::Open();
}

} // namespace Shared
