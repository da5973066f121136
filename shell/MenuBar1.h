#pragma once

#include <QMenuBar>

// The one menu bar of the application: File, Edit and Help. It is built once, installed
// as the application's menu bar, and borrowed by the main window.
class MenuBar1 : public QMenuBar {
    Q_OBJECT

public:
    MenuBar1();

    void Constructor();
    void Untitled0(); // File
    void Untitled1(); // Edit
    void Untitled2(); // Help
};

namespace Shared {
// The shared menu bar, built on first use and kept until the process ends.
::MenuBar1* MenuBar1();
} // namespace Shared
