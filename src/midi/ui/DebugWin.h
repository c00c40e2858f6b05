#pragma once
// The MIDI monitor: a small window titled "Debug" that lists messages as
// text. The SysEx lines written by PrintXR and PrintXS are kept apart in
// DebStr, which "Copy" puts on the clipboard; the other prints append to the
// text area only, and the next PrintXR or PrintXS shows DebStr again. Nothing
// in the editor feeds it; whoever logs into it tests Deb_Module::DebugWin_ON
// first, so logging never creates the window.

#include <QByteArray>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace Deb_Module {
inline bool DebugWin_ON = false;
}  // namespace Deb_Module

class DebugWin : public QWidget {
public:
    // The one window, created (and shown) on first use.
    static DebugWin* instance();
    static bool exists();

    void Print(const QString& s);
    void PrintS(const QString& s);
    void PrintI(int n);
    void PrintIL(int n);
    void PrintC(int a, int b, int c);
    void PrintX(const QByteArray& s);
    void PrintXL(const QByteArray& s, int count);
    void PrintXR(const QByteArray& s);
    void PrintXS(const QByteArray& s);
    void ClearD();

    QString DebStr;
    QPlainTextEdit* Text1;
    QPushButton* BevelButton1;  // "Copy"
    QPushButton* BevelButton2;  // "Clear"

    void BevelButton1_Action();
    void BevelButton2_Action();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    DebugWin();
    void append(const QString& piece);
    static QString hexList(const QByteArray& s, int count);
};
