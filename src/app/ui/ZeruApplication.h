#pragma once
#include <QApplication>

// The application object. No exception may cross the event loop: one that
// escapes a handler is caught here and the program carries on. It starts
// filling the font database on a worker (Fonts::startLoading); the launch
// installs the font substitutions before its first window.
class ZeruApplication : public QApplication {
    Q_OBJECT
public:
    ZeruApplication(int& argc, char** argv);
    ~ZeruApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;
};
