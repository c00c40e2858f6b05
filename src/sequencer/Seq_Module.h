#pragma once
// The template collections of the template windows: whole program blocks,
// entries 0 .. count-1 of each. The windows that show them are not built
// yet; the template files fill and read these.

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
};

inline TemplateCollection SEQ_COL;
inline TemplateCollection FLT_COL;
inline TemplateCollection ARP_COL;

}  // namespace Seq_Module
