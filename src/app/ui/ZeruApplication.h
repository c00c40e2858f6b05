#pragma once
#include <QApplication>

// The application object. No exception may cross the event loop: one that
// escapes a handler is caught here and the program carries on.
class ZeruApplication : public QApplication {
    Q_OBJECT
public:
    ZeruApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
