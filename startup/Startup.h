#pragma once

// How the process starts: ProgramEntry -> AppMain -> StartupSteps (InitFileTypes,
// CreateApp) -> the Open event -> OpenDefaultWindow -> the event loop.

int ProgramEntry(int& argc, char** argv);
void RunStartupInitialisers();
void AppMain();
void StartupSteps();
void InitFileTypes();
void CreateApp();
void OpenDefaultWindow();
