#pragma once

#include "Framework.h"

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

namespace Shared {
// The running application object.
::App* App();
} // namespace Shared
