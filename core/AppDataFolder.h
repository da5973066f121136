#pragma once

// Where the program keeps its settings: Quenbrook/Voya in the per-user application-data
// folder.

#include <QString>

#include <optional>

// The folder, both levels made when missing, at every call. No value when a folder cannot
// be made.
std::optional<QString> AppDataFolder();
// Whether AppDataFolder can be made.
bool CheckAppDataFolder();
