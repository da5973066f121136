#include "calculator/MainWindow.h"

#include "core/NumberText.h"
#include "core/PrefUtils.h"
#include "shell/App.h"
#include "shell/AppUtils.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

// A stored number truncated toward zero, kept within a range a window edge can take;
// every value beyond it fails the range checks alike.
int storedInteger(const QString& text)
{
    const double value = std::trunc(TextToNumber(text));
    constexpr double limit = 1 << 24;
    return int(std::clamp(value, -limit, limit));
}

// A stored index, or 0 when it is not one of count entries.
int storedIndex(const QString& text, int count)
{
    const double value = std::trunc(TextToNumber(text));
    return value >= 0 && value < count ? int(value) : 0;
}

// The centred edge: each half with its fraction, the difference truncated toward zero.
int centred(int available, int extent)
{
    return int(std::trunc(available / 2.0 - extent / 2.0));
}

} // namespace

void MainWindow::Event_Open()
{
    DoTitle();
    SetWindowPos();
    ClearAll(true);
    ui_.cbLoadLast->setChecked(GetPref(PrefKey::LoadLast) == PrefBool(true));
    ui_.cbLoadLast->setEnabled(true);
    if (ui_.cbLoadLast->isChecked()) {
        fileName_ = GetPref(PrefKey::FileName);
        LoadFile(QDir::fromNativeSeparators(fileName_));
    }
    ui_.TabPanel1->setCurrentIndex(storedIndex(GetPref(PrefKey::TabIndex), 4));
    // The setting takes effect even when the pop-up already shows it.
    const int measurement = storedIndex(GetPref(PrefKey::Measurement), 2);
    if (ui_.pmMeasurement->currentIndex() == measurement)
        pmMeasurement_Change(ui_.pmMeasurement);
    else
        ui_.pmMeasurement->setCurrentIndex(measurement);
}

void MainWindow::Event_Activate()
{
    DoTitle();
}

void MainWindow::DoTitle()
{
    setWindowTitle(QStringLiteral("Voya"));
    if (!SandboxedBuild)
        setWindowTitle(QStringLiteral("Quenbrook ") + windowTitle());
}

void MainWindow::SetWindowPos()
{
    const QString storedX = GetPref(PrefKey::X);
    QSize available = Runtime::AvailableScreenSize();
    move(storedX.isEmpty() ? centred(available.width(), width()) : storedInteger(storedX), y());
    available = Runtime::AvailableScreenSize();
    if (x() < 0 || x() > available.width())
        move(centred(available.width(), width()), y());

    const QString storedY = GetPref(PrefKey::Y);
    available = Runtime::AvailableScreenSize();
    move(x(), storedY.isEmpty() ? centred(available.height(), height()) : storedInteger(storedY));
    available = Runtime::AvailableScreenSize();
    if (y() < 0 || y() > available.height())
        move(x(), centred(available.height(), height()));
}

void MainWindow::Event_Close()
{
    SaveFileAndSettings();
    Shared::App()->Quit(0);
}

void MainWindow::SaveFileAndSettings()
{
    // The open file keeps what the fields hold now, without asking.
    if (!fileName_.isEmpty())
        SaveFile(QDir::fromNativeSeparators(fileName_));
    SetPref(PrefKey::X, QString::number(Shared::MainWindow()->x()));
    SetPref(PrefKey::Y, QString::number(Shared::MainWindow()->y()));
    SetPref(PrefKey::TabIndex, QString::number(ui_.TabPanel1->currentIndex()));
    SetPref(PrefKey::LoadLast, PrefBool(ui_.cbLoadLast->isChecked()));
    // A name the preferences cannot hold is stored as none, never left naming another file.
    if (ui_.cbLoadLast->isChecked() && !SetPref(PrefKey::FileName, fileName_))
        SetPref(PrefKey::FileName, QString());
    SetPref(PrefKey::Measurement, QString::number(ui_.pmMeasurement->currentIndex()));
}
