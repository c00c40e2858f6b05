#pragma once
// The preferences window: how the mouse wheel and a knob drag change the
// values of the on-screen controls. It edits elements 0 and 1 of
// Preferences_Module::Pref_Control in place, so a choice counts at the next
// wheel or drag step; the settings are saved with "zeru5rf.ini" at quit.

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

class PrefWin : public QWidget {
    Q_OBJECT
public:
    // The one window, created when none exists; closing it destroys it.
    static PrefWin* instance();
    // Whether the window exists now (without creating it).
    static bool exists();

    explicit PrefWin(QWidget* parent = nullptr);
    ~PrefWin() override;

    QTabWidget* TabPanel1 = nullptr;
    std::array<QLabel*, 6> ST{};        // members 4 and 5 are used
    std::array<QComboBox*, 2> ECcom{};  // member n edits Pref_Control element n
    QPushButton* PushButton1 = nullptr;

    // Sets the lists' rows from the settings.
    void Event_Activate();
    // Stores the chosen row of list n.
    void ECcom_Change(int n);
    void PushButton1_Action();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
