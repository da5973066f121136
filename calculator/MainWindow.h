#pragma once

#include "ui_MainWindow.h"

#include <QHash>
#include <QMainWindow>

#include <functional>

class QAction;
class QMenu;
class QuitMenuItem;
class MainWindow;

namespace Shared {
// The open main window, built and opened when there is none.
::MainWindow* MainWindow();
} // namespace Shared

// The fuel calculator: four calculation tabs, the measurement setting, the calculation
// files and the window's own settings. The application's default window.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    static void RegisterClass();
    static bool IsEventImplemented(const QString& eventName);

    // Properties.
    QString FileName() const { return fileName_; }
    bool UK() const { return uk_; }
    QString CurSym() const { return curSym_; }

    // Controls.
    QComboBox* pmMeasurement() const { return ui_.pmMeasurement; }
    QCheckBox* cbLoadLast() const { return ui_.cbLoadLast; }
    QPushButton* btnLoad() const { return ui_.btnLoad; }
    QPushButton* btnSave() const { return ui_.btnSave; }
    QPushButton* btnNew() const { return ui_.btnNew; }
    QLabel* stFileName() const { return ui_.stFileName; }
    QPushButton* btnConversions() const { return ui_.btnConversions; }
    QTabWidget* TabPanel1() const { return ui_.TabPanel1; }
    QLabel* StaticText12() const { return ui_.StaticText12; }
    QLabel* StaticText18() const { return ui_.StaticText18; }
    QLineEdit* edDist1() const { return ui_.edDist1; }
    QLabel* StaticText17() const { return ui_.StaticText17; }
    QLineEdit* edMPG1() const { return ui_.edMPG1; }
    QLineEdit* edPPL1() const { return ui_.edPPL1; }
    QLabel* StaticText4() const { return ui_.StaticText4; }
    ElidingLabel* stResult1() const { return ui_.stResult1; }
    QLabel* StaticText13() const { return ui_.StaticText13; }
    QLineEdit* edDist2() const { return ui_.edDist2; }
    QLabel* StaticText21() const { return ui_.StaticText21; }
    QLabel* StaticText22() const { return ui_.StaticText22; }
    QLabel* CurSym1() const { return ui_.CurSym1; }
    QLineEdit* edSpent2() const { return ui_.edSpent2; }
    QLineEdit* edPPL2() const { return ui_.edPPL2; }
    QLabel* StaticText5() const { return ui_.StaticText5; }
    ElidingLabel* stResult2() const { return ui_.stResult2; }
    ElidingLabel* stResult3() const { return ui_.stResult3; }
    QLineEdit* edDist3() const { return ui_.edDist3; }
    QLabel* StaticText23() const { return ui_.StaticText23; }
    QLabel* StaticText24() const { return ui_.StaticText24; }
    QLineEdit* edMPG3() const { return ui_.edMPG3; }
    QLabel* StaticText14() const { return ui_.StaticText14; }
    QLineEdit* edMPG4() const { return ui_.edMPG4; }
    ElidingLabel* stResult4() const { return ui_.stResult4; }
    QLabel* StaticText27() const { return ui_.StaticText27; }
    QLabel* StaticText26() const { return ui_.StaticText26; }
    QLabel* CurSym2() const { return ui_.CurSym2; }
    QLineEdit* edSpent4() const { return ui_.edSpent4; }
    QLineEdit* edPPL4() const { return ui_.edPPL4; }
    QLabel* StaticText25() const { return ui_.StaticText25; }
    QLabel* StaticText15() const { return ui_.StaticText15; }
    QLabel* StaticText28() const { return ui_.StaticText28; }
    QPushButton* btnCopy() const { return ui_.btnCopy; }
    QPushButton* btnNew1() const { return ui_.btnNew1; }
    QLabel* stFileName1() const { return ui_.stFileName1; }

    // Menu entries of the window's menu bar, found by name.
    QMenu* HelpMenu() const;
    QAction* HelpWebsite() const;
    QAction* HelpHelp() const;
    QAction* HelpAbout() const;
    QMenu* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    QMenu* FileMenu() const;
    QuitMenuItem* FileQuit() const;
    QAction* miReset() const;

    void AddMenuHandlers(QObject* target);

    // Control events.
    void pmMeasurement_Change(QComboBox* sender);
    void btnLoad_Action(QPushButton* sender);
    void btnSave_Action(QPushButton* sender);
    void btnNew_Action(QPushButton* sender);
    void btnConversions_Action(QPushButton* sender);
    void TabPanel1_Change(QTabWidget* sender);
    void edDist1_TextChange(QLineEdit* sender);
    void edMPG1_TextChange(QLineEdit* sender);
    void edPPL1_TextChange(QLineEdit* sender);
    void edDist2_TextChange(QLineEdit* sender);
    void edSpent2_TextChange(QLineEdit* sender);
    void edPPL2_TextChange(QLineEdit* sender);
    void edDist3_TextChange(QLineEdit* sender);
    void edMPG3_TextChange(QLineEdit* sender);
    void edMPG4_TextChange(QLineEdit* sender);
    void edSpent4_TextChange(QLineEdit* sender);
    void edPPL4_TextChange(QLineEdit* sender);
    void btnCopy_Action(QPushButton* sender);
    void btnNew1_Action(QPushButton* sender);

    // Window events.
    void Event_Open();
    void Event_Close();
    void Event_Activate();

    // Calculations.
    void CalcResult1();
    void UpdateCurSym();
    void CalcResult2();
    void CalcResult3();
    void CalcResult4();
    void HandleCopyButton();

    // Calculation files.
    void ClearAll(bool forgetFile);
    // Both take the file's path, empty for none. SaveFile tells whether the file was
    // written; LoadFile whether it was read.
    bool SaveFile(const QString& path);
    bool LoadFile(const QString& path);

    // Placement.
    void SetWindowPos();
    void DoTitle();
    // What closing keeps: the open file saved, then the window's settings stored. A session
    // manager asks for it too, before the session ends.
    void SaveFileAndSettings();

    // Menu handlers.
    bool _HelpHelp_Action();
    bool _HelpAbout_Action();
    bool _HelpWebsite_Action();
    bool _miReset_Action();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void BindControlEvents();
    QList<QLineEdit*> InputFields() const;
    void LoadChosenFile();
    void RegisterMenuHandler(const QString& itemName, std::function<bool()> handler);

    Ui::MainWindow ui_;
    QString fileName_;
    bool uk_ = true;
    QString curSym_;
    QHash<QString, std::function<bool()>> menuHandlers_;
};
