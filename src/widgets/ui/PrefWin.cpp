#include "widgets/ui/PrefWin.h"
#include "base/StateReset.h"

#include "base/Preferences_Module.h"
#include "widgets/ui/Fonts.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {
QPointer<PrefWin> g_window;
StateReset::Entry resetWindow{"PrefWin", [] { delete g_window; }};

constexpr int kWindowWidth = 492;
constexpr int kWindowHeight = 311;
constexpr int kTabLeft = 20;
constexpr int kTabTop = 14;
}  // namespace

PrefWin* PrefWin::instance() {
    if (!g_window) g_window = new PrefWin();
    return g_window;
}

bool PrefWin::exists() { return !g_window.isNull(); }

PrefWin::PrefWin(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(kWindowWidth, kWindowHeight);
    // The window's sizes are in pixels, and so is its text: a size in
    // points grows with the screen's resolution and no longer fits the
    // labels' 201 pixels.
    Fonts::installSubstitutes();
    QFont f(QStringLiteral("System"));
    f.setPixelSize(12);
    setFont(f);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setGeometry(kTabLeft, kTabTop, 452, 269);
    auto* page = new QWidget;
    TabPanel1->addTab(page, QStringLiteral("Editor Controls"));
    // The controls are placed in window coordinates; the page starts below
    // the tab bar.
    const int pageTop = kTabTop + TabPanel1->tabBar()->sizeHint().height();
    auto place = [&](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(left - kTabLeft, top - pageTop, width, height);
    };

    auto label = [&](int member, const QString& text, int top) {
        auto* l = new QLabel(text, page);
        l->setObjectName(QStringLiteral("ST_%1").arg(member));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("color: black"));
        place(l, 43, top, 201, 20);
        ST[size_t(member)] = l;
    };
    label(4, QStringLiteral("Mouse wheel value adjustment:"), 79);
    label(5, QStringLiteral("Knob value adjustments"), 111);

    auto list = [&](int member, const QStringList& rows, int top) {
        auto* c = new QComboBox(page);
        c->setObjectName(QStringLiteral("ECcom_%1").arg(member));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(rows);
        c->setCurrentIndex(-1);
        place(c, 256, top, 202, 20);
        connect(c, &QComboBox::currentIndexChanged, this, [this, member](int) { ECcom_Change(member); });
        ECcom[size_t(member)] = c;
    };
    list(0, {QStringLiteral("Scroll Down to Increase values"), QStringLiteral("Scroll Up to Increase values")}, 79);
    list(1,
         {QStringLiteral("Circular motion"), QStringLiteral("Linear - vertical motion"),
          QStringLiteral("Linear -vertical/horizontal")},
         111);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setAutoDefault(false);
    PushButton1->setDefault(false);
    PushButton1->setGeometry(361, 284, 80, 22);
    connect(PushButton1, &QPushButton::clicked, this, &PrefWin::PushButton1_Action);
}

PrefWin::~PrefWin() = default;

void PrefWin::Event_Activate() {
    using Preferences_Module::Pref_Control;
    ECcom[0]->setCurrentIndex(Pref_Control[0] == 1 ? 0 : 1);
    // A knob gesture outside the three rows (a hand-edited file) shows, and
    // then stores, the circular one, so the window stays usable.
    const int knob = Pref_Control[1];
    ECcom[1]->setCurrentIndex(knob >= 0 && knob < ECcom[1]->count() ? knob : 0);
    // Setting a row the list already shows raises no change; store it anyway,
    // as a fresh choice would.
    ECcom_Change(0);
    ECcom_Change(1);
}

void PrefWin::ECcom_Change(int n) {
    if (n < 0 || n >= int(ECcom.size())) return;
    const int r = ECcom[size_t(n)]->currentIndex();
    if (r < 0) return;
    int value = r;
    if (n == 0) value = (r == 0) ? 1 : -1;
    Preferences_Module::Pref_Control[size_t(n)] = value;
}

void PrefWin::PushButton1_Action() { close(); }

void PrefWin::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void PrefWin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first showing counts as an activation even where the platform
    // activates nothing (offscreen).
    Event_Activate();
}
