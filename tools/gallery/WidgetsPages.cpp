// Pages of the shared controls and small dialogs.
#include "Gallery.h"

#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/List_BoxClass.h"
#include "widgets/ui/MesQ.h"
#include "widgets/ui/PrefWin.h"
#include "widgets/ui/QrNBut.h"
#include "widgets/ui/StatWin.h"
#include "widgets/ui/renwin.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Returns a parentless widget; each caller wraps it in a unique_ptr at once. Children made with it
// as parent are deleted with it. Without setAutoFillBackground the Window colour of the palette
// would not be painted.
QWidget* darkPanel(QSize size) {
    auto* w = new QWidget;
    w->resize(size);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(0x2A, 0x2B, 0x30));
    pal.setColor(QPalette::WindowText, QColor(0xC8, 0xC8, 0xC8));
    w->setPalette(pal);
    return w;
}

// The label belongs to parent and gets a fixed 300 by 16 box; text wider than that is cut off.
void note(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, 300, 16);
}

// The caller chooses the style number, and this file uses 0, 77, 201 and 202. Every button here
// gets kRaiseChanged.
QrNBut* button(QWidget* parent, QRect at, const QString& caption, int style) {
    auto* b = new QrNBut(parent);
    b->setBounds(at.x(), at.y(), at.width(), at.height());
    b->SetMe(caption, QrNBut::kRaiseChanged, style);
    return b;
}

// Gives the scroll bar's thumb a one-based caption. For example, Value 6 shows "Bank 7".
class ThumbCaption : public HorScrollHost {
public:
    QString GetCaption(HorScrollClass& b) override { return QStringLiteral("Bank %1").arg(b.Value + 1); }
};
// One instance at namespace scope, so it outlives every page; setHost keeps only its address.
ThumbCaption thumbCaption;

// Each row shows one style in its states, laid out left to right at a 90-pixel pitch.
static Gallery::Page buttons{
    "widgets-01-buttons", [] {
        std::unique_ptr<QWidget> w(darkPanel({560, 250}));
        note(w.get(), "Bevel (0): off, on, pressed", 10, 6);
        for (int i = 0; i < 3; ++i) {
            QrNBut* b = button(w.get(), {10 + i * 90, 26, 80, 22}, QStringLiteral("Osc %1").arg(i + 1), 0);
            // Each comma joins two assignments into one statement.
            b->BackColor = QColor(0x3A, 0x3D, 0x45), b->BackColorDn = QColor(0x20, 0x22, 0x28);
            b->ForeColor = QColor(0xD0, 0xD0, 0xD0), b->UpFrame = QColor(0x70, 0x74, 0x7E);
            b->DnFrame = QColor(0x14, 0x15, 0x18);
            b->SetJustific(1, 12, 0, 3);
            // Only the middle button gets SetValue with highlight colours; the third shows the
            // pressed state through Down alone.
            if (i == 1) b->SetValue(true, QColor(0x2D, 0x8C, 0xBA), QColor(0xFF, 0xFF, 0xFF));
            b->Down = i == 2;
        }
        note(w.get(), "Dark label (77): off, on, pressed", 10, 58);
        for (int i = 0; i < 3; ++i) {
            QrNBut* b = button(w.get(), {10 + i * 90, 78, 80, 18}, QStringLiteral("BANKS"), 77);
            // This style's "on" state is set through Value directly rather than through SetValue.
            b->Value = i == 1;
            b->Down = i == 2;
        }
        note(w.get(), "Silver (201, 202): up, pressed", 10, 108);
        for (int i = 0; i < 2; ++i) {
            QrNBut* b = button(w.get(), {10 + i * 90, 128, 80, 15}, QStringLiteral("MIDI"), 201);
            b->Down = i == 1;
            QrNBut* c = button(w.get(), {190 + i * 90, 126, 80, 18}, QStringLiteral("GLOBALS"), 202);
            c->Down = i == 1;
        }
        // This pop-up button gets two menu items, and only the first is passed true.
        QrNBut* pop = button(w.get(), {370, 126, 120, 18}, QStringLiteral("View  \u25BE"), 202);
        pop->AddMenuItem("Expanded", true);
        pop->AddMenuItem("Names only");

        note(w.get(), "LED check boxes and arrow buttons", 10, 158);
        for (int i = 0; i < 2; ++i) {
            // Each pass makes a labelled LED of 140 by 16 and a bare one that is only moved. The
            // two kinds take opposite Value settings.
            auto* led = new LedCheckClassLb(w.get());
            led->setGeometry(10 + i * 150, 178, 140, 16);
            led->Caption = i ? QStringLiteral("Auto Audition") : QStringLiteral("Overwrite");
            led->Value = i == 1;
            auto* bare = new LedCheckClass(w.get());
            bare->move(320 + i * 40, 180);
            bare->Value = i == 0;
        }
        for (int i = 0; i < 2; ++i) {
            // The second constructor argument is the loop index, 0 or 1, and only the second
            // button gets Arbdowm set.
            auto* a = new ArrowButton(w.get(), i);
            a->setGeometry(10 + i * 50, 204, 40, 36);
            a->Arbdowm = i == 1;
        }
        return w;
    }};

// Four bars, each 301 pixels wide, set at a 36-pixel pitch with their label 16 pixels above. For
// example, i = 2 puts the label at y 76 and the bar at y 92.
static Gallery::Page scrollBars{"widgets-02-scroll-bars", [] {
                                    std::unique_ptr<QWidget> w(darkPanel({340, 150}));
                                    const struct {
                                        int max, value;
                                        const char* text;
                                    } bars[] = {{31, 0, "Bank scroll at 0"},
                                                {13, 13, "301 px, Max 13, at 13"},
                                                {13, 6, "With its thumb caption"},
                                                {0, 0, "Max 0: empty"}};
                                    for (int i = 0; i < 4; ++i) {
                                        note(w.get(), QString::fromLatin1(bars[i].text), 10, 4 + i * 36);
                                        auto* b = new HorScrollClass(w.get());
                                        b->setGeometry(10, 20 + i * 36, 301, 15);
                                        b->Max = bars[i].max;
                                        b->Value = bars[i].value;
                                        // Every bar gets a LargeChange of 2.
                                        b->LargeChange = 2;
                                        // Only the third bar gets the caption host, so at value 6
                                        // its thumb reads "Bank 7".
                                        if (i == 2) b->setHost(&thumbCaption);
                                    }
                                    return w;
                                }};

// The fourth column keeps its default width, since only the first three are set.
static Gallery::Page lcdList{"widgets-03-lcd-list", [] {
                                 auto list = std::make_unique<List_BoxClass>();
                                 list->resize(380, 200);
                                 list->setColumnCount(4);
                                 list->setHorizontalHeaderLabels({"No.", "Name", "Category", "Send"});
                                 list->setColumnWidth(0, 40);
                                 list->setColumnWidth(1, 150);
                                 list->setColumnWidth(2, 90);
                                 const char* names[][2] = {{"Warm Strings", "Strings"},
                                                           {"Deep Bass", "Bass"},
                                                           {"Glass Pad", "Pad"},
                                                           {"Pluck Lead", "Lead"},
                                                           {"Noise Sweep", "FX"}};
                                 for (int r = 0; r < 5; ++r) {
                                     // AddRow puts the number in the first column. Rows are added
                                     // in order, so r is also the row index that setCell uses.
                                     list->AddRow(QString::number(r + 1));
                                     list->setCell(r, 1, QString::fromLatin1(names[r][0]));
                                     list->setCell(r, 2, QString::fromLatin1(names[r][1]));
                                     list->setCell(r, 3, QStringLiteral("Send"));
                                 }
                                 // Sets the list index to 2, the "Glass Pad" row.
                                 list->setListIndex(2);
                                 return list;
                             }};

static Gallery::Page mesq{
    "widgets-04-question", [] {
        auto box = std::make_unique<MesQ>();
        // This page passes true, true, false, and the next page passes true for all three.
        box->fill(QStringLiteral("Data not received or received incomplete - request again?"), {true, true, false});
        return box;
    }};

static Gallery::Page mesq3{
    "widgets-05-question-three", [] {
        auto box = std::make_unique<MesQ>();
        box->fill(QStringLiteral("Would you like to save changes to the library?"), {true, true, true});
        return box;
    }};

static Gallery::Page rename{"widgets-06-rename", [] {
                                auto w = std::make_unique<renwin>();
                                // A stand-alone program with a zeroed BlockSize block, a name and
                                // category 4, handed to fillRename.
                                QRN_program p;
                                p.SetData(QByteArray(QRN_program::BlockSize, '\0'));
                                p.SetNameA(QStringLiteral("Warm Strings"));
                                p.SetCat(4);
                                w->fillRename(p, 0, 0, QStringLiteral("ED"));
                                return w;
                            }};

static Gallery::Page status{"widgets-07-status", [] {
                                auto w = std::make_unique<StatWin>();
                                w->Stat->setText(QStringLiteral("Octave 3"));
                                // Timer1 is stopped before the window is handed to the capture
                                // loop.
                                w->Timer1->stop();
                                return w;
                            }};

static Gallery::Page preferences{"widgets-08-preferences", [] {
                                     auto w = std::make_unique<PrefWin>();
                                     // Event_Activate is called by hand on the new window before
                                     // it is returned.
                                     w->Event_Activate();
                                     return w;
                                 }};

}  // namespace
