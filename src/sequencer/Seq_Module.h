#pragma once
// The template lists of the template windows: whole program blocks, entries
// 0 .. count-1 of each, in the order they were added. Each entry holds its
// own copy of the block it was made from, so later edits of the edit buffer
// or a clipboard never reach a stored template. The lists outlive the
// windows that show them; the template files fill and read them.

#include "model/QRN_program.h"

#include <QByteArray>
#include <vector>

namespace Seq_Module {

struct TemplateCollection {
    std::vector<ProgramPtr> items;
    int count() const { return int(items.size()); }
    // A new program holding a copy of the block goes behind the others.
    void add(const QByteArray& block) {
        auto p = std::make_shared<QRN_program>();
        p->SetData(block);
        items.push_back(std::move(p));
    }
    // Removes entry i, the later ones moving up by one; an index outside the
    // list changes nothing.
    void remove(int i) {
        if (i < 0 || i >= count()) return;
        items.erase(items.begin() + i);
    }
    void clear() { items.clear(); }
    // Entry i, or nullptr outside 0 .. count-1.
    QRN_program* at(int i) const { return i >= 0 && i < count() ? items[size_t(i)].get() : nullptr; }
};

inline TemplateCollection SEQ_COL;
inline TemplateCollection FLT_COL;
inline TemplateCollection ARP_COL;

}  // namespace Seq_Module
