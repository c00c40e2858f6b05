/*
 * Keeps one named save per Slot in a fixed array, filled with the settings writers by default and
 * replaced by owners through install. runAll runs the slots in enum order and treats a throw as a
 * failure. Meanwhile PrefFiles_Module collects its notices, and those notices and the failures
 * reach the user in one message. reset restores the defaults, and a StateReset entry calls it so
 * that captured windows or locals do not outlive a reset.
 */
#include "app/ShutdownSaves.h"
#include "base/StateReset.h"

#include "base/PrefFiles_Module.h"
#include "base/Preferences_Module.h"
#include "base/Seams.h"
#include "model/Declaration_Module.h"

#include <array>

namespace ShutdownSaves {
namespace {

// The array size relies on EditorSettings being the last enumerator.
constexpr int kSlots = int(Slot::EditorSettings) + 1;

bool note(bool ok, QString* why) {
    // The reason is taken from the last write error only for a failed save and only when the
    // caller asked for one.
    if (!ok && why) *why = PrefFiles_Module::lastWriteError();
    return ok;
}

std::array<Save, kSlots> defaults() {
    std::array<Save, kSlots> s;
    s[size_t(Slot::MidiPorts)] = {Preferences_Module::MIDI_File_Name(), [](QString* why) {
                                      return note(Preferences_Module::ReadWriteMIDI(QStringLiteral("W")), why);
                                  }};
    s[size_t(Slot::GeneralSettings)] = {Preferences_Module::INI_File_Name(), [](QString* why) {
                                            return note(Preferences_Module::ReadWriteIni(QStringLiteral("W")), why);
                                        }};
    s[size_t(Slot::EditorSettings)] = {
        Preferences_Module::PREF_File_Name(), [](QString* why) {
            // The current bank and program are recorded as the last slot just before the editor
            // settings are written, so the file holds them.
            Preferences_Module::lastSlot() = {Program_Module::Cur_SBn, Program_Module::Cur_SPr};
            return note(Preferences_Module::ReadWrite_PREF(false), why);
        }};
    return s;
}

std::array<Save, kSlots>& slots() {
    // Built on first use, so the defaults exist before any install replaces a slot.
    static std::array<Save, kSlots> s = defaults();
    return s;
}

}  // namespace

void install(Slot slot, Save save) { slots()[size_t(slot)] = std::move(save); }

void reset() { slots() = defaults(); }

namespace {
// An installed save may capture a window or a test's locals.
StateReset::Entry resetSaves{"ShutdownSaves", [] { ShutdownSaves::reset(); }};
}  // namespace

QStringList fileNames() {
    QStringList names;
    // Slots with no work or no name are left out.
    for (const Save& s : slots())
        if (s.run && !s.name.isEmpty()) names << s.name;
    return names;
}

QStringList removeLeftovers() {
    const QString folder = PrefFiles_Module::PREFER_FOLDER();
    // Without a preferences folder nothing is removed and the list is empty.
    if (folder.isEmpty()) return {};
    return WholeFile::removeLeftovers(folder, fileNames());
}

QStringList runAll() {
    QStringList failed;
    QStringList lines;
    PrefFiles_Module::beginCollecting();
    for (const Save& s : slots()) {
        if (!s.run) continue;
        QString why;
        bool ok = false;
        // A save that throws counts as failed with a general reason, and the later saves still
        // run.
        try {
            ok = s.run(&why);
        } catch (...) {
            ok = false;
            why = QStringLiteral("an unexpected error");
        }
        if (ok) continue;
        failed << s.name;
        lines << (why.isEmpty() ? QStringLiteral("\"%1\" could not be saved.").arg(s.name)
                                : QStringLiteral("\"%1\" could not be saved: %2.").arg(s.name, why));
    }
    const QStringList notices = PrefFiles_Module::endCollecting();
    // The collected notices come before the failure lines; no message is shown when both are
    // empty.
    lines = notices + lines;
    if (!lines.isEmpty()) Seams::prompt().message(lines.join(QLatin1Char('\n')));
    return failed;
}

}  // namespace ShutdownSaves
