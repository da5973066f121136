#pragma once

// Real faults for the tests to inject, without privileges (Linux only): a full disk, a
// process short of memory, permission bits that bind even when the tests run as root.
// Each is set up in a forked child process, so that the test process itself never meets
// it; the child also dies on a watchdog, so that a hang fails the test instead of
// stalling it.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// Whether the program runs under a sanitizer, which reserves address space of its own and
// makes a memory limit meaningless.
#if defined(__SANITIZE_ADDRESS__)
#define VOYA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOYA_SANITIZED 1
#endif
#endif

struct ChildFaults {
    // A write may grow a file to this many bytes and no further, and then fails as on a
    // full disk (EFBIG; SIGXFSZ is ignored); negative for no limit.
    qint64 fileSizeLimit = -1;
    // Address space the child may take beyond what it holds when it starts; negative for
    // no limit.
    qint64 memoryHeadroom = -1;
    // Permission bits bind the child even when it runs as root: it gives up the
    // capabilities that override them. readOnlyFolder must then name a folder that the test
    // has made read-only, where the child sees that they bind.
    bool permissionsBind = false;
    QString readOnlyFolder = QString();
    // The watchdog: a child still running after this many seconds is killed.
    int seconds = 20;
};

// Runs body in a forked child under the faults and hands back what it returned; no value
// when the child did not end that way (it threw, crashed, or hung and was killed), or when
// a fault did not take effect: before the body runs, the child checks that each one
// does, since a test under a fault that failed silently would test nothing.
std::optional<QByteArray> RunInChild(const ChildFaults& faults,
                                     const std::function<QByteArray()>& body);
