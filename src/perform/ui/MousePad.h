#pragma once
// The floating "X-Y Pad" window: one XY pad whose current preset is kept in
// "soundPadT.prfn" in the application folder, read when the window is made
// and written when the application quits. Closing only hides it.

#include <QByteArray>
#include <QWidget>

class PadControl;

class MousePad : public QWidget {
    Q_OBJECT
public:
    static MousePad& window();
    static MousePad* existing();
    // The application quits: the state file is written and the window closes.
    static void closeForQuit();

    PadControl* PadC() const { return padC_; }
    QByteArray GF_PADSET;  // the record last read from or written to the file

    // Reads the state file; true when it held a record. A file cut short
    // of a record is set aside and the user told.
    bool File_Load_Pad();
    void File_Save_Pad();

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    MousePad();
    PadControl* padC_;
    bool quitting_ = false;
};
