// The value menus. Each is built afresh into Declaration_Module::BaseMenu,
// popped up through the menu seam and answered by the chosen item's tag;
// group items carry a caption and a submenu only, so they never come back.
// The parameter's current value plays no part: nothing is check-marked.

#include "model/ValueTexts.h"

#include "base/Seams.h"
#include "model/Declaration_Module.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

namespace {

using Seams::MenuItem;

// Without an entry's range the generic list keeps to its old length; note
// names exist for every key, so their list always runs to the top key.
constexpr int kGenericListLastValue = 100;
constexpr int kTopKey = 127;
// The largest value a parameter change can carry (two 7-bit halves).
constexpr int kLargestParameterValue = 16383;

MenuItem choice(const QString& text, int tag) {
    MenuItem item;
    item.text = text;
    item.tag = tag;
    return item;
}

MenuItem group(const QString& caption) {
    MenuItem item;
    item.text = caption;
    return item;
}

void addRange(MenuItem& into, int first, int last, const std::function<QString(int)>& text) {
    for (int v = first; v <= last; ++v) into.children.push_back(choice(text(v), v));
}

void addValues(MenuItem& into, std::initializer_list<int> values, const std::function<QString(int)>& text) {
    for (int v : values) into.children.push_back(choice(text(v), v));
}

void newRoot() { Declaration_Module::BaseMenu = {}; }

// Shows the menu held in BaseMenu, moved offset pixels left of the mouse,
// and returns the chosen tag, or -1.
int popUpBaseMenu(int xOffset) {
    const int chosen = Seams::menus().popup(Declaration_Module::BaseMenu, xOffset);
    return chosen < 0 ? -1 : chosen;
}

}  // namespace

namespace Zud_2_Module {

int Menu_Parameter(int code, int offset, int extra, int entryMaximum) {
    newRoot();
    switch (code) {
        case 477:
            return Menu_LFOSlew(offset, extra);
        case 7:
            return Menu_Destination(offset, extra);
        case 77:
            return Menu_SeqDestination(offset, extra);
        case 17:
            return Menu_Sources(offset, extra);
        case 31:
            return Menu_SeqLenght(offset, extra);
        default:
            break;
    }

    // The list must reach the entry's top value: a split note above 100
    // has to be choosable like any other.
    int last = kGenericListLastValue;
    if (entryMaximum >= 0)
        last = std::min(entryMaximum, kLargestParameterValue);
    else if (code == 13)
        last = kTopKey;

    for (int v = 0; v <= last; ++v) {
        const QString text = SndValDes(code, v);
        if (text.isEmpty()) break;
        Declaration_Module::BaseMenu.push_back(choice(text, v));
    }
    return popUpBaseMenu(offset);
}

int Menu_Sources(int offset, int) {
    newRoot();
    for (int v = 0; v <= 19; ++v) Declaration_Module::BaseMenu.push_back(choice(ValDes_Sources(v), v));
    return popUpBaseMenu(offset);
}

int Menu_Destination(int offset, int) {
    MenuItem oscillators = group(QStringLiteral("OSCILLATORS"));
    MenuItem filter = group(QStringLiteral("FILTER"));
    MenuItem mixer = group(QStringLiteral("MIXER"));
    MenuItem effects = group(QStringLiteral("EFFECTS"));
    MenuItem lfo = group(QStringLiteral("LFO"));
    MenuItem envelope = group(QStringLiteral("ENVELOPE"));
    MenuItem modulation = group(QStringLiteral("MODULATION"));

    newRoot();
    auto& root = Declaration_Module::BaseMenu;
    root.push_back(choice(ValDes_Destination(0), 0));
    addRange(oscillators, 1, 12, ValDes_Destination);
    root.push_back(std::move(oscillators));
    addRange(filter, 14, 16, ValDes_Destination);
    root.push_back(std::move(filter));
    // "Overdrive" (17) is a valid destination that no other group holds.
    addValues(mixer, {9, 10, 11, 12, 13, 17, 18}, ValDes_Destination);
    root.push_back(std::move(mixer));
    addRange(effects, 19, 26, ValDes_Destination);
    root.push_back(std::move(effects));
    addRange(lfo, 27, 30, ValDes_Destination);
    root.push_back(std::move(lfo));
    addRange(envelope, 31, 38, ValDes_Destination);
    root.push_back(std::move(envelope));
    addRange(modulation, 39, 55, ValDes_Destination);
    root.push_back(std::move(modulation));
    return popUpBaseMenu(offset);
}

int Menu_SeqLenght(int offset, int) {
    newRoot();
    auto& root = Declaration_Module::BaseMenu;
    for (int n : {4, 8, 16, 32, 64}) root.push_back(choice(QString::number(n) + QStringLiteral(" steps"), n));
    MenuItem steps = group(QStringLiteral("Steps"));
    addRange(steps, 1, 64, [](int v) { return QString::number(v); });
    root.push_back(std::move(steps));
    return popUpBaseMenu(offset);
}

int Menu_SeqDestination(int offset, int) {
    struct Group {
        const char* caption;
        std::vector<int> values;
    };
    auto span = [](int first, int last) {
        std::vector<int> values;
        for (int v = first; v <= last; ++v) values.push_back(v);
        return values;
    };
    const Group groups[] = {
        {"OSCILLATORS", span(1, 20)},
        {"MIXER", {18, 19, 20, 21, 22, 28, 29, 30, 31}},
        {"FILTER", span(23, 27)},
        {"EFFECTS", span(32, 39)},
        {"LFO", span(40, 47)},
        {"ENVELOPE", span(48, 67)},
        {"MODULATION", span(68, 99)},
        {"EXTERNAL CV", span(100, 107)},
        {"MIDI 1 NOTE", span(108, 123)},
        {"MIDI 2 NOTE", span(124, 139)},
        {"MIDI 1 CC CHN", span(140, 155)},
        {"MIDI 2 CC CHN", span(156, 171)},
    };

    newRoot();
    auto& root = Declaration_Module::BaseMenu;
    root.push_back(choice(ValDes_SeqDestination(0), 0));
    for (const Group& g : groups) {
        MenuItem item = group(QString::fromLatin1(g.caption));
        for (int v : g.values) item.children.push_back(choice(ValDes_SeqDestination(v), v));
        root.push_back(std::move(item));
    }
    return popUpBaseMenu(offset);
}

int Menu_LFOSlew(int offset, int) {
    std::vector<MenuItem> groups;
    for (int first = 0; first <= 120; first += 10) {
        const int last = std::min(first + 9, 127);
        groups.push_back(group(QString::number(first) + QStringLiteral(" - ") + QString::number(last)));
    }
    newRoot();
    for (int v = 0; v <= 127; ++v) groups[size_t(v / 10)].children.push_back(choice(QString::number(v), v));
    for (MenuItem& g : groups) Declaration_Module::BaseMenu.push_back(std::move(g));
    return popUpBaseMenu(offset);
}

}  // namespace Zud_2_Module
