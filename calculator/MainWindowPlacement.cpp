#include "MainWindow.h"

#include "App.h"

void MainWindow::Event_Open() {}

void MainWindow::Event_Close()
{
    Shared::App()->Quit(0);
}

void MainWindow::Event_Activate() {}
