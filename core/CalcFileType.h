#pragma once

#include "core/FileType.h"

// The calculation file type, ".voyacal"; made once at start-up.
const FileType& CalcFileType();
void InitCalcFileType();
