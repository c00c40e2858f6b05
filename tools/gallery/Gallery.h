#pragma once
// The pages of the gallery. A page makes one window or view, ready to be
// grabbed; the gallery shows it offscreen, grabs it into "<name>.png" and
// adds it to the contact sheet. Pages register themselves from their own
// file, so areas add pages without touching each other:
//
//     static Gallery::Page page{"editor-view-02-zoom-100", [] { ... return widget; }};

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace Gallery {

using Make = std::function<std::unique_ptr<QWidget>()>;

struct Page {
    Page(const char* name, Make make);
};

struct Entry {
    QString name;
    Make make;
};
std::vector<Entry>& pages();

// The editor as it opens: the open sequence run once (MIDI stays closed),
// the shipped factory data in the bank mirror and its first program in the
// edit buffer. Pages that need the editor's state call this first.
void prepareEditor();

// Programs of ours for the pages' banks and lists, each filed under the
// category its name says.
struct DemoProgram {
    const char* name;
    int category;
};
// Sixteen of different kinds.
const std::vector<DemoProgram>& demoPrograms();
// Five pads, for the pages that show one category's list.
const std::vector<DemoProgram>& demoPads();

// Gives each empty slot of the bank mirror a program of ours: a blank block
// carrying `name` and `category`, which `vary` may mark further (bank, program).
void fillEmptySlots(const std::function<QByteArray(int bank, int program)>& name,
                    const std::function<int(int bank, int program)>& category,
                    const std::function<void(QByteArray& block, int bank, int program)>& vary);

}  // namespace Gallery
