#include "MainWindow.h"

void MainWindow::btnLoad_Action(QPushButton*) {}
void MainWindow::btnSave_Action(QPushButton*) {}
void MainWindow::btnNew_Action(QPushButton*) {}
void MainWindow::btnNew1_Action(QPushButton*) {}
