#pragma once

// The one open window of a class, which the accessor named after the class returns or
// builds. A window is the open one from the moment it is kept until its closing is
// accepted: a closed window is gone at once, before Qt deletes it, so the next call of the
// accessor builds a new one.
//
//     if (!SharedWindow<AboutWindow>::Open()) {
//         auto* window = new AboutWindow;
//         SharedWindow<AboutWindow>::Keep(window);
//         window->Event_Open();
//     }
//     return SharedWindow<AboutWindow>::Open();
//
// and in the window's closeEvent, after its own handling: SharedWindow<...>::Closed(this,
// event).

#include <QCloseEvent>
#include <QPointer>

template <typename Window> class SharedWindow {
public:
    // The open window of the class, or none.
    static Window* Open() { return slot(); }
    static void Keep(Window* window) { slot() = window; }
    // The window's close event, once handled: an accepted one ends the window.
    static void Closed(const Window* window, const QCloseEvent* event)
    {
        if (event->isAccepted() && slot() == window)
            slot() = nullptr;
    }

private:
    static QPointer<Window>& slot()
    {
        static QPointer<Window> open;
        return open;
    }
};
