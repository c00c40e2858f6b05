// A burst of 10,000 NRPNs from the instrument (40,000 control changes),
// pushed from another thread as fast as the platform's MIDI thread could,
// handed to the event loop and applied in order. Counters:
//   applied / lost / out_of_order   none may be lost or reordered
//   longest_slice_ms                the longest single slice of input work on the loop
//   longest_frame_gap_ms            the longest gap between two ticks of a 16 ms frame timer
// The loop is never held for more than one frame when both stay under 16.7 ms.

#include "base/ViewHooks.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiInputPump.h"
#include "model/Declaration_Module.h"
#include "model/EditRoad.h"
#include "model/ParameterEvents.h"
#include "model/QRN_program.h"
#include "model/Zud_2_Module.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <thread>
#include <vector>

namespace {
constexpr int kNrpns = 10000;
constexpr int kFrameMs = 16;

QByteArray cc(int controller, int value) {
    QByteArray b;
    b.append(char(0xB0));
    b.append(char(controller));
    b.append(char(value));
    return b;
}
}  // namespace

// Each parameter the edit buffer shows, with the value its control took.
struct AppliedView : ViewHooks {
    std::vector<std::pair<int, int>> applied;
    Registration heard = ParameterEvents::subscribe([this](int index, int) {
        if (EditRoad::onVoicePanel(index)) applied.emplace_back(index, Zud_2_Module::face(index).xValue);
    });
};

static void BM_NrpnBurstFromInstrument(benchmark::State& state) {
    // NRPN n is voice parameter n, values as sent; the received values run
    // the real road into the edit buffer and are seen where they reach the screen.
    Zud_2_Module::buildCatalogue([](Zud_2_Module::Descriptions& d) {
        for (int n = 0; n <= 230; ++n) {
            d[size_t(n)] = ParDesc{};
            d[size_t(n)].xIndex = n;
            d[size_t(n)].Section = 1;
            d[size_t(n)].Max = 0xFFFF;
        }
    });
    for (int n = 0; n <= 230; ++n) Zud_2_Module::PAMP[size_t(n)] = n;
    Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
    auto view = std::make_shared<AppliedView>();
    Registration viewJoined = View::port.install(view);
    std::vector<std::pair<int, int>>& applied = view->applied;
    applied.reserve(kNrpns);

    // The instrument's burst, built once: NRPN k sets parameter k % 231 to k % 128.
    std::vector<QByteArray> packets;
    packets.reserve(kNrpns * 4);
    for (int k = 0; k < kNrpns; ++k) {
        const int n = k % 231;
        const int v = k % 128;
        packets.push_back(cc(99, n / 128));
        packets.push_back(cc(98, n % 128));
        packets.push_back(cc(6, v / 128));
        packets.push_back(cc(38, v % 128));
    }

    qint64 longestSliceUs = 0;
    qint64 longestGapMs = 0;
    int lost = 0;
    int outOfOrder = 0;
    for (auto _ : state) {
        MIDI_Module::resetInput();
        applied.clear();
        MidiInputPump pump([](const QByteArray& p) { MIDIInPortInClass::Event_Read({p}); });

        QElapsedTimer sinceTick;
        sinceTick.start();
        qint64 gap = 0;
        QTimer frame;
        QObject::connect(&frame, &QTimer::timeout, [&] {
            gap = std::max(gap, sinceTick.elapsed());
            sinceTick.restart();
        });
        frame.start(kFrameMs);

        std::thread platform([&] {
            for (const QByteArray& p : packets) pump.push(p);
        });
        while (int(applied.size()) < kNrpns) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (sinceTick.elapsed() > 5000) break;  // nothing more is coming
        }
        platform.join();
        QCoreApplication::processEvents();
        gap = std::max(gap, sinceTick.elapsed());
        frame.stop();

        longestSliceUs = std::max(longestSliceUs, pump.longestSliceUs());
        longestGapMs = std::max(longestGapMs, gap);
        lost += kNrpns - int(applied.size());
        for (int k = 0; k < int(applied.size()); ++k)
            if (applied[k] != std::make_pair(k % 231, k % 128)) {
                if (outOfOrder == 0 && qEnvironmentVariableIsSet("ZERU5_BENCH_DEBUG"))
                    qWarning("first mismatch at %d: %d %d", k, applied[k].first, applied[k].second);
                ++outOfOrder;
            }
    }
    state.counters["applied"] = double(applied.size());
    state.counters["lost"] = lost;
    state.counters["out_of_order"] = outOfOrder;
    state.counters["longest_slice_ms"] = double(longestSliceUs) / 1000.0;
    state.counters["longest_frame_gap_ms"] = double(longestGapMs);
}
BENCHMARK(BM_NrpnBurstFromInstrument)->Unit(benchmark::kMillisecond)->Iterations(5);
