#pragma once
// The application's style: the platform's own in everything but the menu
// bar's overflow arrow, which is drawn here, and only when it is shown. The
// platform's arrow is read from picture files by image plugins, and the
// first such read loads every installed image plugin library; every menu
// bar makes that button when it is built, so the launch would pay for it
// before the first paint.

#include <QProxyStyle>

class AppStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // The overflow arrow: two chevrons pointing right (down for a vertical
    // bar) in `colour`, painted at whatever size and pixel ratio it is shown.
    static QIcon extensionArrow(bool vertical, QColor colour);
};
