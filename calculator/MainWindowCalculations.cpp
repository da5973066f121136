#include "calculator/MainWindow.h"

#include "core/FuelCalculations.h"
#include "core/NumberText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

double valueOf(const QLineEdit* field)
{
    return TextToNumber(field->text());
}

} // namespace

void MainWindow::CalcResult1()
{
    ui_.stResult1->setText(FuelCalc::JourneyCost(valueOf(ui_.edPPL1), valueOf(ui_.edDist1),
                                                 valueOf(ui_.edMPG1), uk_, curSym_));
    HandleCopyButton();
}

void MainWindow::CalcResult2()
{
    ui_.stResult2->setText(
        FuelCalc::RealMpg(valueOf(ui_.edPPL2), valueOf(ui_.edSpent2), valueOf(ui_.edDist2), uk_));
    HandleCopyButton();
}

void MainWindow::CalcResult3()
{
    ui_.stResult3->setText(
        FuelCalc::FuelPerJourney(valueOf(ui_.edMPG3), valueOf(ui_.edDist3), uk_));
    HandleCopyButton();
}

void MainWindow::CalcResult4()
{
    ui_.stResult4->setText(FuelCalc::FuelPerCost(valueOf(ui_.edPPL4), valueOf(ui_.edSpent4),
                                                 valueOf(ui_.edMPG4), uk_));
    HandleCopyButton();
}

void MainWindow::HandleCopyButton()
{
    const QLabel* results[] = {ui_.stResult1, ui_.stResult2, ui_.stResult3, ui_.stResult4};
    const int tab = ui_.TabPanel1->currentIndex();
    if (tab >= 0 && tab < 4)
        ui_.btnCopy->setEnabled(!results[tab]->text().isEmpty());
}

void MainWindow::UpdateCurSym()
{
    ui_.CurSym1->setText(curSym_);
    ui_.CurSym2->setText(curSym_);
}

void MainWindow::pmMeasurement_Change(QComboBox* sender)
{
    const int index = sender->currentIndex();
    uk_ = index == 0;
    curSym_ = index == 0 ? QStringLiteral("\u00A3") : QStringLiteral("$");
    UpdateCurSym();
    CalcResult1();
    CalcResult2();
    CalcResult3();
    CalcResult4();
}

void MainWindow::TabPanel1_Change(QTabWidget*)
{
    HandleCopyButton();
}

// One body per tab, whichever of its fields changed.

void MainWindow::edDist1_TextChange(QLineEdit*)
{
    CalcResult1();
}

void MainWindow::edMPG1_TextChange(QLineEdit*)
{
    CalcResult1();
}

void MainWindow::edPPL1_TextChange(QLineEdit*)
{
    CalcResult1();
}

void MainWindow::edDist2_TextChange(QLineEdit*)
{
    CalcResult2();
}

void MainWindow::edSpent2_TextChange(QLineEdit*)
{
    CalcResult2();
}

void MainWindow::edPPL2_TextChange(QLineEdit*)
{
    CalcResult2();
}

void MainWindow::edDist3_TextChange(QLineEdit*)
{
    CalcResult3();
}

void MainWindow::edMPG3_TextChange(QLineEdit*)
{
    CalcResult3();
}

void MainWindow::edMPG4_TextChange(QLineEdit*)
{
    CalcResult4();
}

void MainWindow::edSpent4_TextChange(QLineEdit*)
{
    CalcResult4();
}

void MainWindow::edPPL4_TextChange(QLineEdit*)
{
    CalcResult4();
}

void MainWindow::btnCopy_Action(QPushButton*)
{
    using FuelCalc::PriceText;
    QString sentence;
    switch (ui_.TabPanel1->currentIndex()) {
    case 0:
        sentence = QStringLiteral("At ") + curSym_ + PriceText(ui_.edPPL1->text()) +
                   QStringLiteral(" per litre, averaging ") + ui_.edMPG1->text() +
                   QStringLiteral(" MPG over ") + ui_.edDist1->text() + QStringLiteral(" miles: ") +
                   ui_.stResult1->text();
        break;
    case 1:
        sentence = QStringLiteral("When spending ") + curSym_ + ui_.edSpent2->text() +
                   QStringLiteral(" at ") + curSym_ + PriceText(ui_.edPPL2->text()) +
                   QStringLiteral(" per litre: ") + ui_.stResult2->text();
        break;
    case 2:
        sentence = ui_.stResult3->text() + QStringLiteral(" to cover ") + ui_.edDist3->text() +
                   QStringLiteral(" miles doing an average of ") + ui_.edMPG3->text() +
                   QStringLiteral(" MPG");
        break;
    case 3:
        sentence = QStringLiteral("When spending ") + curSym_ + ui_.edSpent4->text() +
                   QStringLiteral(" at ") + curSym_ + PriceText(ui_.edPPL4->text()) +
                   QStringLiteral(" per litre: ") + ui_.stResult4->text();
        // Decided by the text, not its value: a typed 0 still says what was typed.
        if (!ui_.edMPG4->text().isEmpty())
            sentence += QStringLiteral(" averaging ") + ui_.edMPG4->text() + QStringLiteral(" MPG");
        break;
    default:
        break;
    }
    if (!sentence.isEmpty())
        QGuiApplication::clipboard()->setText(sentence);
}
