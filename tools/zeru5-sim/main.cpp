// zeru5-sim: the simulated instrument on real MIDI ports.
//
//   zeru5-sim [name]      (name defaults to "zeru5-sim")
//   zeru5-sim --a2j       shown as JACK shows a USB instrument (BridgePorts.h)
//
// It opens two ports of its own: "<name>-in:port", where it listens, and
// "<name>-out:port", where it answers. JACK is used when ZERU5_MIDI_API is
// "jack" or no ALSA sequencer can be opened, the ALSA sequencer otherwise.
// It prints READY when its ports exist, and one line for every message it
// receives:
//   RX <hex bytes>                      a short message
//   RX SYSEX <length> <digest> WHOLE    a SysEx from F0 to F7 (ZeruSim::messageDigest)
// Commands on stdin, one per line:
//   NRPN <number> <value>   a knob turned on the instrument
//   BURST <count>           count knobs turned: number i % 200, value i % 128
//   UNPLUG                  the port where it listens goes away (the
//                           instrument's cable pulled); the other stays
//   SEND <hex bytes>        the bytes leave as one event, as they are given,
//                           from the port where it answers (a controller
//                           keyboard played: "SEND 90 40 7F 80 40 00")
//   CYCLES <event>...       --a2j only: the events leave in cycles of their
//                           own, in order, each event's hex bytes written
//                           together ("F00102"); LOSE is an event the port's
//                           buffer refuses, which JACK counts lost, and NEXT
//                           begins the next cycle ("CYCLES F00102 LOSE 03F7")
//   MUTE                    it still hears, and answers nothing from then on
//   QUIT
// Answers leave whole and paced, as the editor's own ports send them.

#include "BridgePorts.h"
#include "midi/MidiBytes.h"
#include "midi/MidiInputPump.h"
#include "midi/MidiOutQueue.h"
#include "model/Zud_2_Module.h"
#include "sim/ZeruSim.h"

#include <rtmidi/RtMidi.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <vector>

namespace {
void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void report(const QByteArray& m) {
    if (m.isEmpty()) return;
    if (quint8(m[0]) == Midi::kSysexStart) {
        const bool whole = quint8(m.back()) == Midi::kSysexEnd;
        say(QStringLiteral("RX SYSEX %1 %2 %3")
                .arg(m.size())
                .arg(ZeruSim::messageDigest(m))
                .arg(whole ? "WHOLE" : "BROKEN"));
        return;
    }
    say(QStringLiteral("RX ") + QString::fromLatin1(m.toHex(' ').toUpper()));
}

RtMidi::Api api() {
    const QByteArray wanted = qgetenv("ZERU5_MIDI_API").toLower();
    if (wanted == "jack") return RtMidi::UNIX_JACK;
    if (wanted == "alsa") return RtMidi::LINUX_ALSA;
    QFile seq(QStringLiteral("/dev/snd/seq"));
    return seq.open(QIODevice::ReadWrite | QIODevice::Unbuffered) ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string name = argc > 1 ? argv[1] : "zeru5-sim";
    const bool bridged = name == "--a2j";
    try {
        // Received NRPNs find their bytes through the same catalogue as the editor's.
        Zud_2_Module::Load_D12_Parameters();
        ZeruSim sim;
        // The pump is made before the input and so outlives it: the input's
        // thread may be handing it a packet until the input is destroyed.
        MidiInputPump pump([&](const QByteArray& m) {
            report(m);
            sim.receive(m);
        });
        std::unique_ptr<RtMidiIn> in;
        std::unique_ptr<RtMidiOut> out;
        std::unique_ptr<BridgePorts> bridge;
        std::function<void(const QByteArray&)> emit;
        if (bridged) {
            bridge = std::make_unique<BridgePorts>([&pump](const QByteArray& m) { pump.push(m); });
            QByteArray why;
            if (!bridge->open(int(QCoreApplication::applicationPid() % 100), &why)) {
                std::fprintf(stderr, "zeru5-sim: %s\n", why.constData());
                return 2;
            }
            emit = [&bridge](const QByteArray& m) { bridge->send(m); };
        } else {
            in = std::make_unique<RtMidiIn>(api(), name + "-in");
            out = std::make_unique<RtMidiOut>(api(), name + "-out");
            in->ignoreTypes(false, false, false);
            emit = [&out](const QByteArray& m) {
                out->sendMessage(reinterpret_cast<const unsigned char*>(m.constData()), size_t(m.size()));
            };
        }

        // Whatever the simulator says is cut into whole messages and paced
        // into the platform's small output buffer.
        SysexJoiner joiner;
        MidiSendPacer pacer(
            [&emit](const QByteArray& m) {
                emit(m);
                return MidiSendPacer::Offer::Taken;
            },
            MidiSendPacer::Budget{4096, 50, 20});
        auto send = [&](const QByteArray& bytes) {
            for (const QByteArray& whole : joiner.feed(bytes)) pacer.enqueue(whole);
        };
        bool muted = false;
        sim.setReplySink([&](const QByteArray& m, int delayMs) {
            if (muted) return;
            if (delayMs <= 0)
                send(m);
            else
                QTimer::singleShot(delayMs, &app, [&send, m] { send(m); });
        });

        if (in) {
            in->setCallback(
                [](double, std::vector<unsigned char>* m, void* self) {
                    if (m && !m->empty())
                        static_cast<MidiInputPump*>(self)->push(
                            QByteArray(reinterpret_cast<const char*>(m->data()), qsizetype(m->size())));
                },
                &pump);
            in->openVirtualPort("port");
            out->openVirtualPort("port");
        }

        QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
        QTextStream input(stdin);
        QObject::connect(&commands, &QSocketNotifier::activated, &app, [&] {
            const QString line = input.readLine();
            if (line.isNull()) {
                commands.setEnabled(false);
                app.quit();
                return;
            }
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString command = words.value(0);
            if (command == QLatin1String("QUIT")) {
                // Let what is still queued leave before the ports close.
                QTimer::singleShot(300, &app, &QCoreApplication::quit);
                return;
            }
            if (command == QLatin1String("NRPN")) sim.turnKnob(words.value(1).toInt(), words.value(2).toInt());
            if (command == QLatin1String("MUTE")) muted = true;
            if (command == QLatin1String("UNPLUG")) {
                if (bridge) bridge->unplugListen();
                if (in) in->closePort();
            }
            if (command == QLatin1String("SEND")) emit(QByteArray::fromHex(words.mid(1).join(QString()).toLatin1()));
            if (command == QLatin1String("CYCLES")) {
                if (!bridge) std::fprintf(stderr, "zeru5-sim: CYCLES needs --a2j\n");
                std::vector<std::vector<QByteArray>> cycles(1);
                for (const QString& word : words.mid(1)) {
                    if (word == QLatin1String("NEXT"))
                        cycles.emplace_back();
                    else
                        cycles.back().push_back(word == QLatin1String("LOSE") ? QByteArray()
                                                                              : QByteArray::fromHex(word.toLatin1()));
                }
                if (bridge) bridge->sendCycles(cycles);
            }
            if (command == QLatin1String("BURST"))
                for (int i = 0, n = words.value(1).toInt(); i < n; ++i) sim.turnKnob(i % 200, i % 128);
            say(QStringLiteral("DONE ") + command);
        });
        say(QStringLiteral("READY"));
        return app.exec();
    } catch (const RtMidiError& e) {
        std::fprintf(stderr, "zeru5-sim: %s\n", e.getMessage().c_str());
        return 2;
    }
}
