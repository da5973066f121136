#pragma once

// The system's requests that the program end, which it must not lose what the user typed
// to: SIGTERM (a shutdown, systemctl), SIGHUP (its terminal closed) and SIGINT (Ctrl+C in
// that terminal). Each runs quit from the event loop, never inside the signal handler,
// which only wakes the loop. A signal that was ignored when the program started (nohup, a
// background job) stays ignored. Does nothing on systems without these signals.

#include <functional>

class QObject;

// Once per process; quit runs in the event loop, parent owns what watches for the signals.
void QuitOnTerminationSignals(QObject* parent, std::function<void()> quit);
