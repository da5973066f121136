#pragma once

#include "ui_AboutWindow.h"

#include <QDialog>

class AboutWindow;

namespace Shared {
// The open About window, or a new one, built and opened, when there is none.
::AboutWindow* AboutWindow();
} // namespace Shared

// The About box: the program's picture, name and version, the maker's addresses and
// credits. Shown modally; a closed About window is gone and the next one starts afresh.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    AboutWindow();

    static void RegisterClass();
    static bool IsEventImplemented(const QString& eventName);

    // Controls.
    QLabel* stProgramName() const { return ui_.stProgramName; }
    QLabel* stVersion() const { return ui_.stVersion; }
    QLabel* stCopyright() const { return ui_.stCopyright; }
    QLabel* stEmail() const { return ui_.stEmail; }
    QLabel* stURL() const { return ui_.stURL; }
    QLabel* Canvas1() const { return ui_.Canvas1; }
    QPushButton* btnOk() const { return ui_.btnOk; }
    QLabel* stReg() const { return ui_.stReg; }
    QLabel* stIcons() const { return ui_.stIcons; }

    // Control events.
    bool stEmail_MouseDown(QLabel* sender, qint64 x, qint64 y);
    void stEmail_MouseEnter(QLabel* sender);
    void stEmail_MouseExit(QLabel* sender);
    bool stURL_MouseDown(QLabel* sender, qint64 x, qint64 y);
    void stURL_MouseEnter(QLabel* sender);
    void stURL_MouseExit(QLabel* sender);
    void btnOk_Action(QPushButton* sender);

    // Window events.
    void Event_Open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();

    Ui::AboutWindow ui_;
};
