/*
 * Handles the category column of the bank manager window: clicks, the right-click menu, drops and
 * notices on each category box, and the in-place name editor CatText. A name click selects that
 * category in the library list. Choosing Rename lays CatText over the box. Hiding it commits the
 * text through RenameCategory, which trims, stores, redraws and reports the label; another box
 * click, Return or Enter all hide it. CatToChange holds the category CatText edits between
 * CatText_Show and CatText_Hide.
 */
#include "banks/ui/P_BANK.h"

#include "banks/ui/CatBox_Class.h"
#include "banks/ui/P_BANK_parts.h"
#include "base/Seams.h"
#include "library/ui/ListBox_ProgLib_Class.h"

#include <QLabel>
#include <QLineEdit>

namespace {
using namespace BankManagerParts;

// Builds one pop-up entry; the tag is the value popupAt returns when that entry is picked.
Seams::MenuItem menuItem(const QString& text, int tag) {
    Seams::MenuItem m;
    m.text = text;
    m.tag = tag;
    return m;
}

}  // namespace

// ---------------------------------------------------------------- category column

void P_BANK::CatBox_MouseDown_Name(int category) {
    // Clicks do nothing while the library list is disabled. A click on another category while the
    // name editor is open commits the pending rename first.
    if (!LibGrid->isEnabled()) return;
    if (CatText->isVisible() && CatToChange != category) CatText_Hide();
    LibGrid->Select_CurCat(category);
}

void P_BANK::CatBox_MouseDown_NUM(int) {
    // A click on the number part only commits any open rename.
    if (LibGrid->isEnabled()) CatText_Hide();
}

void P_BANK::CatBox_PopUp_Name(int category, int x, int y) {
    if (!lib()) return;
    const QString label = lib()->Cat_Label[size_t(category)];
    const QString standard = CategoryNames::Default_Category(category);
    std::vector<Seams::MenuItem> items;
    // Entries appear only when they apply: Paste when the copy buffer holds programs, Clear when
    // the category is not empty, Reset when the label differs from the default. Tags 1, 2, 6 and 7
    // select the cases below.
    if (lib()->COPY_COUNT > 0) items.push_back(menuItem(QStringLiteral("Paste: ") + lib()->Copy_RangeString(true), 1));
    if (lib()->getCatSize(category) > 0)
        items.push_back(menuItem(QStringLiteral("Clear ") + label + QStringLiteral(" Category"), 2));
    items.push_back(menuItem(QStringLiteral("Rename -") + label + QStringLiteral("- Category"), 6));
    if (label != standard)
        items.push_back(menuItem(QStringLiteral("Reset Category Name to -") + standard + QStringLiteral("-"), 7));
    // x and y are local to the box, so they are mapped to the screen for the menu.
    const QPoint at = CatBox[size_t(category)]->mapToGlobal(QPoint(x, y));
    switch (Seams::menus().popupAt(items, at)) {
        case 1: {
            const int n = lib()->COPY_COUNT;
            // One FullNotice spans the whole paste loop; empty copy slots are skipped.
            const Library_Class::FullNotice notice(lib());
            for (int k = 0; k < n; ++k)
                if (const ProgramPtr& p = lib()->COPY[size_t(k)]) lib()->AddItem(p->GetData(), category);
            // Only a single pasted program makes the target category current.
            if (n == 1) lib()->Current_Cat = category;
            DISPLAY_CATS();
            break;
        }
        case 2:
            lib()->ClearCat(category);
            DISPLAY_CATS();
            break;
        case 6:
            // Category 0 is never renamed from here; CatText_Show also refuses categories below 1.
            if (category == 0) break;
            CatToChange = category;
            CatText_Show();
            break;
        case 7:
            RenameCategory(standard, category);
            break;
        default:
            break;
    }
}

void P_BANK::CatBox_Notify(int category, const QString& text) {
    if (lib()) NotifyT->setText(text + lib()->Cat_Label[size_t(category)]);
}

void P_BANK::CatBox_DropObject(int category, const ClaimedDrag& drag) {
    // The library list redisplays the window itself once it has changed.
    LibGrid->dropOnCategoryBox(drag, category);
}

void P_BANK::CatText_Show() {
    // The editor covers only the name part of the box, with its text selected so typing replaces
    // it.
    if (CatToChange < 1 || !lib()) return;
    CatText->setText(lib()->Cat_Label[size_t(CatToChange)]);
    const CatBox_Class* box = CatBox[size_t(CatToChange)];
    CatText->setGeometry(box->x(), box->y(), CatBox_Class::NameWidth, box->height());
    CatText->selectAll();
    CatText->show();
    CatText->raise();
    CatText->setFocus();
}

void P_BANK::CatText_Hide() {
    // Hiding always commits the editor's text, so an untouched editor rewrites the same label.
    if (!CatText->isVisible()) return;
    RenameCategory(CatText->text(), CatToChange);
    CatText->hide();
}

bool P_BANK::CatText_KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) CatText_Hide();
    // Returns false for every key, Return and Enter included.
    return false;
}

void P_BANK::RenameCategory(QString name, int category) {
    if (!lib() || !Library_Class::validCategory(category)) return;
    // Names under two UTF-8 bytes are ignored, so an emptied editor keeps the old label.
    if (name.toUtf8().size() < 2) return;
    // Names are counted in UTF-8 bytes; a character that would cross the
    // twentieth byte is left out whole.
    QString kept;
    int bytes = 0;
    // For example, nineteen ASCII letters then a two-byte character reach 21 bytes, so that
    // character is dropped and 19 bytes are kept.
    for (const uint c : name.toUcs4()) {
        const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        bytes += int(ch.toUtf8().size());
        if (bytes > 20) break;
        kept += ch;
    }
    name = kept;
    lib()->Cat_Label[size_t(category)] = name;
    // Only categories below BoxesShown have a box to refresh; the label is stored either way.
    if (category < BoxesShown) CatBox[size_t(category)]->refreshMe();
    DISPLAY_BANK();
    DISPLAY_CATS();
    // Listeners outside are told after the redraws, with the trimmed name.
    bankManagerOutside().categoryRenamed(category, name);
}
