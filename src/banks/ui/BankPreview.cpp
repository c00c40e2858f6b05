/*
 * A window that lists the program names of the mirror's banks as plain text. The constructor
 * builds and wires every control and then captions the bank buttons. A single-bank button renders
 * its bank with PrintBank, and each "All" button renders sixteen banks in a row through
 * showListing. Either way the text lands in both the text field and Result, and the copy button
 * puts Result on the clipboard. The two check boxes are read each time a listing is made.
 */
#include "banks/ui/BankPreview.h"

#include "model/Declaration_Module.h"
#include "widgets/ui/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// A function-local slot that every call shares, so instance() and showWindow always reach the same
// window holder.
WindowSlot<BankPreview>& slot() {
    static WindowSlot<BankPreview> s;
    return s;
}

// Sizes are the design's pixel sizes, so the texts fit their controls.
QFont namedFont(const QString& family, int size) {
    QFont f(family);
    // Pixel size rather than point size, so a text measures the same whatever the screen's
    // resolution.
    f.setPixelSize(size);
    // The comparison ignores case, so both "courier" here and "Courier" from the category toggle
    // get the typewriter hint.
    if (family.compare(QLatin1String("courier"), Qt::CaseInsensitive) == 0) f.setStyleHint(QFont::TypeWriter);
    return f;
}

// resizeEvent keeps the text field's bottom kBottomGap above the window's bottom. At the starting
// height of 385 that gives 385 - 71 - 20 = 294, the height the field is built with.
constexpr int kTextTop = 71;
constexpr int kBottomGap = 20;
const QString kEol = QStringLiteral("\n");
}  // namespace

BankPreview& BankPreview::instance() { return slot().open(); }

void BankPreview::showWindow() {
    BankPreview& w = instance();
    w.show();
    w.raise();
    w.activateWindow();
}

BankPreview::BankPreview(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Program Bank Names"));
    resize(674, 385);
    // The minimum height equals the starting height, so the window can grow taller but never
    // shorter than its design.
    setMinimumSize(64, 385);
    setMaximumSize(32000, 32000);
    const QFont arial = namedFont(QStringLiteral("Arial"), 12);
    auto button = [&](const QString& text, QRect place) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(place);
        b->setFont(arial);
        return b;
    };
    // Created in tab order.
    oks = button(QStringLiteral("OK"), {601, 343, 55, 22});
    oks->setDefault(true);
    scl = button(QStringLiteral("Copy to clipboard"), {539, 285, 117, 22});
    EditField1 = new QPlainTextEdit(this);
    EditField1->setGeometry(14, kTextTop, 404, 294);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setTabChangesFocus(true);
    EditField1->setFont(namedFont(QStringLiteral("courier"), 12));
    QPalette pal = EditField1->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    EditField1->setPalette(pal);
    constexpr std::array<int, 8> lefts{14, 64, 114, 165, 218, 268, 318, 368};
    // The first row of bank buttons (y 10) holds banks 0-7. Banks 8-15 use the same lefts at y 34
    // and are created last, after the check boxes.
    for (int i = 0; i < 8; ++i) QrNBut[size_t(i)] = button(QString(), {lefts[size_t(i)], 10, 50, 22});
    QrNButU = button(QString(), {529, 10, 115, 22});
    QrNButF = button(QString(), {529, 34, 115, 22});
    CheckB_num = new QCheckBox(QStringLiteral("Include numbers"), this);
    // Wide to the window's edge: the mapped font runs wider than the design's.
    CheckB_num->setGeometry(529, 100, 141, 20);
    CheckB_num->setChecked(true);
    CheckB_cat = new QCheckBox(QStringLiteral("Include categories"), this);
    CheckB_cat->setGeometry(529, 132, 141, 20);
    for (int i = 8; i < 16; ++i) QrNBut[size_t(i)] = button(QString(), {lefts[size_t(i - 8)], 34, 50, 22});

    connect(oks, &QPushButton::clicked, this, [this] { oks_Action(); });
    connect(scl, &QPushButton::clicked, this, [this] { scl_Action(); });
    for (int i = 0; i < 16; ++i)
        connect(QrNBut[size_t(i)], &QPushButton::clicked, this, [this, i] { QrNBut_Action(i); });
    connect(QrNButU, &QPushButton::clicked, this, [this] { QrNButU_Action(); });
    connect(QrNButF, &QPushButton::clicked, this, [this] { QrNButF_Action(); });
    connect(CheckB_cat, &QCheckBox::clicked, this, [this] { CheckB_cat_Action(); });
    Event_Open();
}

void BankPreview::Event_Open() {
    // Only the sixteen user banks get a button of their own; the factory banks are listed only all
    // together.
    for (int i = 0; i < 16; ++i) QrNBut[size_t(i)]->setText(Declaration_Module::FormatBankSmall(i));
    QrNButF->setText(QStringLiteral("All Factory Banks"));
    QrNButU->setText(QStringLiteral("All User Banks"));
}

QString BankPreview::PrintBank(int bank) const {
    const bool numbers = CheckB_num->isChecked();
    const bool categories = CheckB_cat->isChecked();
    QString text = QStringLiteral("Bank ") + Declaration_Module::FormatBankSmall(bank) + kEol + kEol;
    for (int p = 0; p < 16; ++p) {
        const ProgramPtr prog = Declaration_Module::mirrorSlot(bank, p);
        // Numbers are two digits, zero-padded and counted from 1: slot 0 prints "01 ", slot 15
        // prints "16 ".
        if (numbers) text += QStringLiteral("%1 ").arg(p + 1, 2, 10, QLatin1Char('0'));
        // An empty slot lists as a blank name, so the columns stay aligned.
        text += prog ? prog->NameCL() : QString(20, QLatin1Char(' '));
        // A label is added only for a category above 0, so a program in category 0 never shows
        // one.
        if (categories && prog && prog->Cat() > 0) text += QStringLiteral("    ") + prog->Category();
        text += kEol;
    }
    return text;
}

void BankPreview::oks_Action() { close(); }

void BankPreview::scl_Action() { QApplication::clipboard()->setText(Result); }

void BankPreview::QrNBut_Action(int index) {
    // The copy button copies Result, not the field, so any edits typed into the field are not
    // copied.
    Result = PrintBank(index);
    EditField1->setPlainText(Result);
}

void BankPreview::showListing(int firstBank) {
    QString text;
    // Each bank's listing is followed by two more line breaks. firstBank 0 gives banks 0-15 and 16
    // gives 16-31.
    for (int b = firstBank; b < firstBank + 16; ++b) text += PrintBank(b) + kEol + kEol;
    EditField1->setPlainText(text);
    Result = text;
}

void BankPreview::QrNButU_Action() { showListing(0); }
void BankPreview::QrNButF_Action() { showListing(16); }

void BankPreview::CheckB_cat_Action() {
    // Only the font changes; text already shown gains or loses category labels only at the next
    // listing.
    EditField1->setFont(namedFont(CheckB_cat->isChecked() ? QStringLiteral("Courier") : QStringLiteral("System"), 12));
}

void BankPreview::resizeEvent(QResizeEvent*) {
    // The check skips a resize that arrives before the constructor has created the text field. The
    // field keeps its width and follows only the window's height.
    if (EditField1) EditField1->resize(EditField1->width(), height() - kTextTop - kBottomGap);
}
