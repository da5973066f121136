#pragma once

// How the process starts: ProgramEntry -> AppMain -> StartupSteps (InitFileTypes,
// CreateApp) -> the Open event -> OpenDefaultWindow -> the event loop.

#include <QPixmap>

class QAction;

int ProgramEntry(int& argc, char** argv);
void RunStartupInitialisers();
void AppMain();
void StartupSteps();
void InitFileTypes();
void CreateApp();
void OpenDefaultWindow();

namespace Shared {
// File > "Reset permissions for this app", found by name in the application's menu bar.
QAction* miReset();
// The program's 48 by 48 picture, "App48.png" beside the executable; null while missing.
QPixmap App48();
} // namespace Shared
