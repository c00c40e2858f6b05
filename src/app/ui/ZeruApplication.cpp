#include "app/ui/ZeruApplication.h"

#include "widgets/ui/AppStyle.h"
#include "widgets/ui/Fonts.h"

#include <QDebug>
#include <exception>

ZeruApplication::ZeruApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("ZERU 5 Editor"));
    setOrganizationName(QStringLiteral("Corvane"));
    setApplicationVersion(QStringLiteral(ZERU5_VERSION));
    setStyle(new AppStyle);
    Fonts::startLoading();
}

ZeruApplication::~ZeruApplication() { Fonts::finishLoading(); }

bool ZeruApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        qWarning() << "unhandled exception in event handler:" << e.what();
    } catch (...) {
        qWarning() << "unhandled exception in event handler";
    }
    return false;
}
