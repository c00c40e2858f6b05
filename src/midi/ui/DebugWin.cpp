/*
 * Implements the MIDI monitor as one top-level window, created on demand and tracked by a guarded
 * pointer, with Deb_Module::DebugWin_ON showing whether it is open. PrintXR and PrintXS add to
 * DebStr and redraw the whole text from it; the other prints add to whatever the text area shows.
 * Copy takes DebStr, Clear empties both. Closing deletes the window, and the next instance()
 * builds a new one.
 */
#include "midi/ui/DebugWin.h"
#include "base/StateReset.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QPointer>

namespace {
// QPointer turns null when the window deletes itself on close, so instance() and exists() see it
// gone.
QPointer<DebugWin> g_window;
// Deleting the window here skips closeEvent, so the flag is cleared by hand.
StateReset::Entry resetWindow{"DebugWin", [] {
                                  delete g_window;
                                  Deb_Module::DebugWin_ON = false;
                              }};
// SysEx lines end in CR LF; the other prints end in LF only.
const QString kCrLf = QStringLiteral("\r\n");
const QString kLineEnd = QStringLiteral("\n");
}  // namespace

DebugWin* DebugWin::instance() {
    if (!g_window) {
        g_window = new DebugWin();
        g_window->show();
        Deb_Module::DebugWin_ON = true;
    }
    // Raised on every call, so logging brings an open window forward.
    g_window->raise();
    return g_window;
}

bool DebugWin::exists() { return bool(g_window); }

DebugWin::DebugWin() : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Debug"));
    resize(491, 300);
    setMinimumSize(64, 64);
    setMaximumSize(491, 32000);
    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(13, 8, 374, 280);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = Text1->font();
    font.setPointSize(12);
    Text1->setFont(font);
    BevelButton1 = new QPushButton(QStringLiteral("Copy"), this);
    BevelButton1->setGeometry(405, 22, 60, 22);
    BevelButton2 = new QPushButton(QStringLiteral("Clear"), this);
    BevelButton2->setGeometry(405, 56, 60, 22);
    connect(BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
    connect(BevelButton2, &QPushButton::clicked, this, [this] { BevelButton2_Action(); });
}

QString DebugWin::hexList(const QByteArray& s, int count) {
    QString out;
    // e.g. a count of 10 on a 4-byte message prints only 4 bytes.
    const int n = std::min<int>(count, int(s.size()));  // never past the bytes there are
    // Uppercase hex without padding, so 0x0A gives "A ".
    for (int i = 0; i < n; ++i) out += QString::number(quint8(s[i]), 16).toUpper() + QLatin1Char(' ');
    return out;
}

// Rebuilds the whole text on each print, so the cost grows with the text's length.
void DebugWin::append(const QString& piece) { Text1->setPlainText(Text1->toPlainText() + piece); }

void DebugWin::Print(const QString& s) {
    setWindowTitle(s);
    append(s + kLineEnd);
}
void DebugWin::PrintS(const QString& s) { append(s + kLineEnd); }
void DebugWin::PrintI(int n) {
    setWindowTitle(QString::number(n));
    append(QString::number(n) + kLineEnd);
}
// No line end: numbers join the current line, each after a space.
void DebugWin::PrintIL(int n) { append(QLatin1Char(' ') + QString::number(n)); }
void DebugWin::PrintC(int a, int b, int c) {
    // e.g. 176, 7, 100 prints "B0 7 64".
    append(QStringLiteral("%1 %2 %3").arg(a, 0, 16).arg(b, 0, 16).arg(c, 0, 16).toUpper() + kLineEnd);
}
void DebugWin::PrintX(const QByteArray& s) { PrintXL(s, int(s.size())); }
void DebugWin::PrintXL(const QByteArray& s, int count) {
    append(QStringLiteral("(%1) ").arg(s.size()) + hexList(s, count) + kCrLf);
}
void DebugWin::PrintXR(const QByteArray& s) {
    DebStr += QStringLiteral("REC (%1) ").arg(s.size()) + hexList(s, int(s.size())) + kCrLf;
    Text1->setPlainText(DebStr);
}
void DebugWin::PrintXS(const QByteArray& s) {
    DebStr += QStringLiteral("TRN (%1) ").arg(s.size()) + hexList(s, int(s.size())) + kCrLf;
    Text1->setPlainText(DebStr);
}
void DebugWin::ClearD() {
    DebStr.clear();
    Text1->setPlainText(QString());
}

void DebugWin::BevelButton1_Action() { QApplication::clipboard()->setText(DebStr); }
void DebugWin::BevelButton2_Action() { ClearD(); }

void DebugWin::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Only the height follows the window, 20 pixels less; the width stays as set.
    Text1->resize(Text1->width(), height() - 20);
}

void DebugWin::closeEvent(QCloseEvent* e) {
    Deb_Module::DebugWin_ON = false;
    QWidget::closeEvent(e);
}
