#pragma once

#include "ui_ConversionsWindow.h"

#include <QDialog>

#include <array>
#include <functional>
#include <utility>

class ConversionsWindow;

namespace Shared {
// The open conversions window, or a newly built and opened one when none is open. It is
// never shown here.
::ConversionsWindow* ConversionsWindow();
} // namespace Shared

// Five rows of two-way unit conversions and a copy of every result. Shown modally from the
// main window; a closed window is gone, so every showing starts empty.
class ConversionsWindow : public QDialog {
    Q_OBJECT

public:
    explicit ConversionsWindow(QWidget* parent = nullptr);

    static void RegisterClass();
    static bool IsEventImplemented(const QString& eventName);

    // How the window reads the measurement setting (true for "Imperial (UK)"): asked at each
    // press of a conversion that depends on it. Handed over by whoever opens the window; a
    // conversion that needs it on a window without one raises the nil-object error.
    void SetMeasurementSource(std::function<bool()> isUK) { measurementIsUK_ = std::move(isUK); }

    // Properties: the unit each row's last conversion converted from; empty before it.
    QString Source1() const { return sources_[0]; }
    QString Source2() const { return sources_[1]; }
    QString Source3() const { return sources_[2]; }
    QString Source4() const { return sources_[3]; }
    QString Source5() const { return sources_[4]; }

    // Controls.
    QLabel* StaticText1() const { return ui_.StaticText1; }
    QLineEdit* edValue1() const { return ui_.edValue1; }
    QPushButton* btnConv1() const { return ui_.btnConv1; }
    ElidingLabel* stResult1() const { return ui_.stResult1; }
    QPushButton* btnClose() const { return ui_.btnClose; }
    QPushButton* btnCopy() const { return ui_.btnCopy; }
    QPushButton* PushButton1() const { return ui_.PushButton1; }
    QPushButton* PushButton2() const { return ui_.PushButton2; }
    ElidingLabel* stResult2() const { return ui_.stResult2; }
    QLineEdit* edValue2() const { return ui_.edValue2; }
    QLabel* StaticText5() const { return ui_.StaticText5; }
    QPushButton* PushButton3() const { return ui_.PushButton3; }
    QPushButton* PushButton4() const { return ui_.PushButton4; }
    QLabel* StaticText6() const { return ui_.StaticText6; }
    ElidingLabel* stResult3() const { return ui_.stResult3; }
    QLineEdit* edValue3() const { return ui_.edValue3; }
    QLabel* StaticText8() const { return ui_.StaticText8; }
    QPushButton* PushButton5() const { return ui_.PushButton5; }
    QPushButton* PushButton6() const { return ui_.PushButton6; }
    ElidingLabel* stResult4() const { return ui_.stResult4; }
    QLineEdit* edValue4() const { return ui_.edValue4; }
    QPushButton* PushButton7() const { return ui_.PushButton7; }
    QPushButton* PushButton8() const { return ui_.PushButton8; }
    ElidingLabel* stResult5() const { return ui_.stResult5; }
    QLineEdit* edValue5() const { return ui_.edValue5; }
    QLabel* StaticText9() const { return ui_.StaticText9; }
    QLabel* StaticText2() const { return ui_.StaticText2; }
    QPushButton* btnConv11() const { return ui_.btnConv11; }
    QFrame* Separator1() const { return ui_.Separator1; }

    // Control events.
    void btnConv1_Action(QPushButton* sender);
    void btnClose_Action(QPushButton* sender);
    void btnCopy_Action(QPushButton* sender);
    void PushButton1_Action(QPushButton* sender);
    void PushButton2_Action(QPushButton* sender);
    void PushButton3_Action(QPushButton* sender);
    void PushButton4_Action(QPushButton* sender);
    void PushButton5_Action(QPushButton* sender);
    void PushButton6_Action(QPushButton* sender);
    void PushButton7_Action(QPushButton* sender);
    void PushButton8_Action(QPushButton* sender);
    void btnConv11_Action(QPushButton* sender);

    // Window events. Event_KeyDown returns whether it handled the key: never.
    bool Event_KeyDown(const QString& key);
    void Event_Open();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr int RowCount = 5;

    void Layout();
    void CreateControls();
    void BindControlEvents();
    // Runs one conversion of a row (0 to 4) on the number its field holds.
    void Convert(int row, const std::function<QString(double)>& conversion,
                 const QString& sourceUnit);
    bool MeasurementIsUK() const;

    Ui::ConversionsWindow ui_;
    std::array<QLineEdit*, RowCount> inputs_{};
    // As their own class, whose setText keeps a shortened result's tooltip in step.
    std::array<ElidingLabel*, RowCount> results_{};
    std::array<QString, RowCount> sources_;
    // The field text each row's last conversion read, which its copied line states.
    std::array<QString, RowCount> convertedInputs_;
    std::function<bool()> measurementIsUK_;
};
