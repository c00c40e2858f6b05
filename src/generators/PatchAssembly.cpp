/*
 * Implements the patch maker's choices, menus, picks and sends against the program mirror in
 * Declaration_Module::TX5_PROG and the edit buffer in Declaration_Module::EVL_EDIT. A Choice
 * becomes a label, a pointer into the mirror or a menu tag, and stepped() walks choices across
 * bank edges. pick() copies a group or the whole layer into the edit buffer and raises pending_.
 * send() clears it, takes the shown values of the lockable parameters, dumps the edit buffer, and
 * writes each locked value back.
 */
#include "generators/PatchAssembly.h"

#include "library/Library_Class.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/QRN_program.h"
#include "model/ZERU_5_Module.h"
#include "model/Zud_2_Module.h"

namespace {
// Banks 0-15 go under USER in the program menu, and banks 16 and up go under FACTORY.
constexpr int kUserBanks = 16;
// Programs (16) is below 100, so a tag splits back cleanly: bank 3, program 5 gives tag 305, and
// choiceOfTag turns that into {3, 5}.
constexpr int kTagBank = 100;
}  // namespace

QString PatchAssembly::label(Choice c) {
    return Declaration_Module::FormatBankSmall(c.bank) + QStringLiteral(" P") + QString::number(c.prog + 1);
}

// An out-of-range choice gives null before any indexing, so callers may pass any Choice.
const QRN_program* PatchAssembly::source(Choice c) {
    if (c.bank < 0 || c.bank >= Banks || c.prog < 0 || c.prog >= Programs) return nullptr;
    return Declaration_Module::TX5_PROG[size_t(c.bank)][size_t(c.prog)].get();
}

QString PatchAssembly::sourceName(Choice c) {
    const QRN_program* p = source(c);
    return p ? p->trimName() : QString();
}

// A step that leaves the bank lands on the edge program of the next bank, whatever its size. {2,
// 14} with step 5 gives {3, 0}, {2, 0} with step -1 gives {2, 15}, and {0, 0} with step -1 gives
// nullopt.
std::optional<PatchAssembly::Choice> PatchAssembly::stepped(Choice c, int step) {
    const int n = c.prog + step;
    if (n < 0) {
        if (c.bank > 0) return Choice{c.bank - 1, Programs - 1};
        return std::nullopt;
    }
    if (n >= Programs) {
        if (c.bank < Banks - 1) return Choice{c.bank + 1, 0};
        return std::nullopt;
    }
    return Choice{c.bank, n};
}

std::vector<Seams::MenuItem> PatchAssembly::programMenu() {
    std::vector<Seams::MenuItem> banks(Banks);
    for (int b = 0; b < Banks; ++b) {
        const QString name = Declaration_Module::FormatBankSmall(b);
        Seams::MenuItem& bank = banks[size_t(b)];
        bank.text = QStringLiteral("Bank ") + name + QLatin1Char(' ');
        bank.children.reserve(Programs);
        for (int p = 0; p < Programs; ++p) {
            Seams::MenuItem item;
            item.text =
                name + QStringLiteral(" P") + QString::number(p + 1) + QStringLiteral("  ") + sourceName({b, p});
            item.tag = b * kTagBank + p;
            bank.children.push_back(std::move(item));
        }
    }
    std::vector<Seams::MenuItem> root(2);
    root[0].text = QStringLiteral("USER");
    root[1].text = QStringLiteral("FACTORY");
    // Each bank submenu is moved into its root entry; the banks vector is not read after this.
    for (int b = 0; b < Banks; ++b) root[b < kUserBanks ? 0 : 1].children.push_back(std::move(banks[size_t(b)]));
    return root;
}

// Groups outside 1..GroupCount answer false without a scan; any other group scans the whole
// catalogue on each call.
bool PatchAssembly::groupHasParameters(int group) {
    if (group < 1 || group > GroupCount) return false;
    for (int i = 0; i < Zud_2_Module::ParameterCount; ++i)
        if (Zud_2_Module::description(i).Group == group) return true;
    return false;
}

QString PatchAssembly::pickedText(int picker, Choice c) {
    if (picker == VoicePicker)
        return QStringLiteral("Replace with Voice  form: ") + label(c) + QStringLiteral("  ") + sourceName(c);
    return QStringLiteral("Replace ") + ZERU_5_Module::ParGroupName(picker).toLower() +
           QStringLiteral(" group  with parameters from  ") + label(c) + QStringLiteral("  ") + sourceName(c);
}

QString PatchAssembly::hoverText(int picker, Choice c) {
    if (picker == VoicePicker)
        return QStringLiteral("Replace current voice with the voice form: ") + label(c) + QStringLiteral("  ") +
               sourceName(c);
    // Every picker names layer "A": the editor has one layer.
    return QStringLiteral("Replace ") + ZERU_5_Module::ParGroupName(picker).toLower() +
           QStringLiteral(" group with paramers from voice A ") + label(c) + QLatin1Char(' ') + sourceName(c);
}

// Both programs must be exactly BlockSize bytes before anything is copied. Only the group pickers
// need a group that some entry carries.
bool PatchAssembly::pick(int picker, Choice c) {
    const QRN_program* from = source(c);
    QRN_program* edit = Declaration_Module::EVL_EDIT.get();
    // Only whole programs: a short block would be refused by the send anyway.
    if (!from || !edit || from->Data.size() != QRN_program::BlockSize || edit->Data.size() != QRN_program::BlockSize)
        return false;
    if (picker == VoicePicker) {
        edit->PM_Fun_SetLayer(*from);
    } else {
        if (!groupHasParameters(picker)) return false;
        edit->PM_Fun_SetGroup(picker, *from);
    }
    // pending_ is set only after a copy has been made.
    pending_ = true;
    return true;
}

void PatchAssembly::send() {
    // pending_ is cleared first, so it is cleared even when there is no edit buffer to send.
    pending_ = false;
    QRN_program* edit = Declaration_Module::EVL_EDIT.get();
    if (!edit) return;
    // What the editor shows is still the program before the picks: the
    // copies changed bytes only.
    std::array<int, LockCount> before{};
    // before is indexed by Lock, in the same order as kLockedParameter, so each saved value pairs
    // with its parameter.
    for (int k = 0; k < LockCount; ++k) before[size_t(k)] = Zud_2_Module::face(kLockedParameter[size_t(k)]).xValue;
    ZZZZZ::Send_Edit_Program(*edit, true);
    // Only locked entries are written back, each through EditRoad, in the order volume,
    // arpeggiator, tempo.
    for (Lock k : {Volume, Arpeggiator, Tempo})
        if (locked(k)) EditRoad::write(kLockedParameter[size_t(k)], before[size_t(k)]);
}

int PatchAssembly::libraryCategory(const QRN_program& p) {
    const int c = p.byteAt(QRN_program::CategoryOffset);
    // A byte above MaxCategory files under category 0. For example, if MaxCategory were 15, a byte
    // of 20 would give 0 and a byte of 7 would stay 7.
    return c > QRN_program::MaxCategory ? 0 : c;
}

bool PatchAssembly::addToLibrary() {
    const QRN_program* edit = Declaration_Module::EVL_EDIT.get();
    // With no edit buffer or no open library, nothing is added and the answer is false.
    if (!edit || !NewLibrary_Module::PLIB) return false;
    return NewLibrary_Module::PLIB->AddItem(edit->GetData(), libraryCategory(*edit));
}
