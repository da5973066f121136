#pragma once

#include "framework/Framework.h"

#include <QPixmap>

class QAction;

// The application object: one for the life of the process, created by CreateApp.
class App : public FrameworkApplication {
    Q_OBJECT

public:
    App(int& argc, char** argv);

    // Runs once right after creation; there is nothing for it to do.
    void Constructor() {}

protected:
    void Event_Open() override;
    void Event_Close() override;
};

// What the whole program reaches through the application object.
namespace Shared {
// The running application object.
::App* App();
// File > "Reset permissions for this app", found by name in the application's menu bar.
QAction* miReset();
// The program's 48 by 48 picture, "App48.png" beside the executable; null while missing.
QPixmap App48();
} // namespace Shared
