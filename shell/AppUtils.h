#pragma once

// What every window shares and no window owns: the version text, the three message
// dialogs and the product's web page. The application-data folder is core/AppDataFolder.h.

#include <QString>

class QWidget;

// Whether this is a sandboxed build; set once at start-up, false for this build.
extern bool SandboxedBuild;
// The folder of the last load or save dialog; empty until a dialog first opens.
extern QString LastFolder;

QString VersionString();

// Modal to parent when one is given, else to the whole application; titled "Voya".
bool AskYesNo(const QString& message, const QString& explanation, QWidget* parent);
void ShowWarning(const QString& message, const QString& explanation, QWidget* parent);
void ShowInfo(const QString& message, const QString& explanation, QWidget* parent);

void OpenProductPage();
