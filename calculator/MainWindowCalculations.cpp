#include "MainWindow.h"

void MainWindow::pmMeasurement_Change(QComboBox* sender)
{
    uk_ = sender->currentIndex() == 0;
    curSym_ = uk_ ? QStringLiteral("£") : QStringLiteral("$");
}
void MainWindow::TabPanel1_Change(QTabWidget*) {}
void MainWindow::edDist1_TextChange(QLineEdit*) {}
void MainWindow::edMPG1_TextChange(QLineEdit*) {}
void MainWindow::edPPL1_TextChange(QLineEdit*) {}
void MainWindow::edDist2_TextChange(QLineEdit*) {}
void MainWindow::edSpent2_TextChange(QLineEdit*) {}
void MainWindow::edPPL2_TextChange(QLineEdit*) {}
void MainWindow::edDist3_TextChange(QLineEdit*) {}
void MainWindow::edMPG3_TextChange(QLineEdit*) {}
void MainWindow::edMPG4_TextChange(QLineEdit*) {}
void MainWindow::edSpent4_TextChange(QLineEdit*) {}
void MainWindow::edPPL4_TextChange(QLineEdit*) {}
void MainWindow::btnCopy_Action(QPushButton*) {}
