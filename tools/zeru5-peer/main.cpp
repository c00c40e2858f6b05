// zeru5-peer: a stand-in instrument on JACK MIDI ports.
//
// Usage: zeru5-peer [name]   (name defaults to "zeru5-peer")
// Ports: "<name>-in:port" (it listens) and "<name>-out:port" (it speaks).
// Every message it receives is reported on stdout, one line each:
//   RX <hex bytes>                       a short message
//   RX SYSEX <length> <fnv1a32> WHOLE    a SysEx that began with F0 and ended with F7
//   RX SYSEX <length> <fnv1a32> BROKEN   anything else that looked like SysEx
// It answers a program request (F0 01 35 05 bank program F7) with a 4695-byte
// program dump, and an edit-buffer request (F0 01 35 06 F7) with a 4693-byte
// edit-buffer dump. Commands on stdin, one per line:
//   NRPN <number> <value>   sends it as four control changes on channel 0
//   BURST <count>           sends count NRPNs, number i % 200, value i % 128
//   DUMP <bank> <program>   sends a program dump unasked
//   QUIT
// It prints READY once its ports exist. The block it dumps is
// blockByte(i) = (i * 7 + bank * 3 + program) & 0xFF, packed 7 bits to a byte.

#include <rtmidi/RtMidi.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
std::mutex g_print;
RtMidiOut* g_out = nullptr;
std::mutex g_send;

// The JACK output ring is small: pause now and then in long runs.
constexpr int kMessagesPerPause = 40;
constexpr auto kPause = std::chrono::milliseconds(10);

uint32_t fnv1a(const std::vector<unsigned char>& b) {
    uint32_t h = 2166136261u;
    for (unsigned char c : b) h = (h ^ c) * 16777619u;
    return h;
}

void say(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_print);
    std::cout << line << std::endl;
}

void send(const std::vector<unsigned char>& m) {
    std::lock_guard<std::mutex> lock(g_send);
    g_out->sendMessage(&m);
}

std::vector<unsigned char> packed(int bank, int program) {
    std::vector<unsigned char> block(4096);
    for (int i = 0; i < 4096; ++i) block[i] = static_cast<unsigned char>((i * 7 + bank * 3 + program) & 0xFF);
    std::vector<unsigned char> out;
    for (int g = 0; g < 586; ++g) {
        unsigned char high = 0;
        std::vector<unsigned char> seven;
        for (int n = 0; n < 7; ++n) {
            const int at = g * 7 + n;
            const unsigned char b = at < 4096 ? block[at] : 0;
            if (b & 0x80) high |= static_cast<unsigned char>(1u << n);
            seven.push_back(b & 0x7F);
        }
        out.push_back(high);
        out.insert(out.end(), seven.begin(), seven.end());
    }
    return out;  // 4688 bytes
}

std::vector<unsigned char> programDump(int bank, int program) {
    std::vector<unsigned char> m{0xF0, 0x01, 0x35, 0x02, static_cast<unsigned char>(bank),
                                 static_cast<unsigned char>(program)};
    const auto body = packed(bank, program);
    m.insert(m.end(), body.begin(), body.end());
    m.push_back(0xF7);
    return m;
}

std::vector<unsigned char> editBufferDump() {
    std::vector<unsigned char> m{0xF0, 0x01, 0x35, 0x03};
    const auto body = packed(0, 0);
    m.insert(m.end(), body.begin(), body.end());
    m.push_back(0xF7);
    return m;
}

void sendNrpn(int number, int value) {
    send({0xB0, 99, static_cast<unsigned char>(number / 128)});
    send({0xB0, 98, static_cast<unsigned char>(number % 128)});
    send({0xB0, 6, static_cast<unsigned char>(value / 128)});
    send({0xB0, 38, static_cast<unsigned char>(value % 128)});
}

void received(double, std::vector<unsigned char>* m, void*) {
    if (!m || m->empty()) return;
    const auto& b = *m;
    if (b[0] == 0xF0 || b[0] == 0xF7 || b[0] < 0x80) {
        const bool whole = b.front() == 0xF0 && b.back() == 0xF7;
        std::ostringstream line;
        line << "RX SYSEX " << b.size() << ' ' << fnv1a(b) << (whole ? " WHOLE" : " BROKEN");
        say(line.str());
        if (whole && b.size() == 7 && b[1] == 0x01 && b[2] == 0x35 && b[3] == 0x05)
            std::thread([bank = b[4], program = b[5]] { send(programDump(bank, program)); }).detach();
        if (whole && b.size() == 5 && b[1] == 0x01 && b[2] == 0x35 && b[3] == 0x06)
            std::thread([] { send(editBufferDump()); }).detach();
        return;
    }
    std::ostringstream line;
    line << "RX";
    char hex[4];
    for (unsigned char c : b) {
        std::snprintf(hex, sizeof hex, " %02X", c);
        line << hex;
    }
    say(line.str());
}
}  // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "zeru5-peer";
    try {
        RtMidiIn in(RtMidi::UNIX_JACK, name + "-in");
        RtMidiOut out(RtMidi::UNIX_JACK, name + "-out");
        g_out = &out;
        in.ignoreTypes(false, false, false);
        in.setCallback(&received);
        in.openVirtualPort("port");
        out.openVirtualPort("port");
        say("READY");
        std::string line;
        while (std::getline(std::cin, line)) {
            std::istringstream words(line);
            std::string command;
            words >> command;
            if (command == "QUIT") break;
            if (command == "NRPN") {
                int n = 0, v = 0;
                words >> n >> v;
                sendNrpn(n, v);
            } else if (command == "BURST") {
                int count = 0;
                words >> count;
                for (int i = 0; i < count; ++i) {
                    sendNrpn(i % 200, i % 128);
                    if ((i + 1) % (kMessagesPerPause / 4) == 0) std::this_thread::sleep_for(kPause);
                }
            } else if (command == "DUMP") {
                int bank = 0, program = 0;
                words >> bank >> program;
                send(programDump(bank, program));
            }
            say("DONE " + command);
        }
        // Let the last messages leave before the ports close.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } catch (const RtMidiError& e) {
        std::cerr << "zeru5-peer: " << e.getMessage() << std::endl;
        return 2;
    }
    return 0;
}
