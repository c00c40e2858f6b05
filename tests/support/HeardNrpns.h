#pragma once
// The NRPNs an instrument on real ports reported, gathered from the control
// changes it heard ("RX B0 63 00" and so on, from zeru5-sim), and whether
// each control's values arrived as the panel made them.

#include "midi/MidiBytes.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct HeardNrpns {
    std::vector<std::pair<int, int>> all;  // (number, value), in the order they arrived

    // One line the instrument printed; only control changes count.
    void hear(const QString& line) {
        if (!line.startsWith(QStringLiteral("RX B"))) return;
        const QByteArray cc = QByteArray::fromHex(line.mid(3).toLatin1());
        if (cc.size() != 3) return;
        const int value = quint8(cc[2]);
        switch (quint8(cc[1])) {
            case Midi::kCcNrpnHigh:
                number_ = value << 7;
                break;
            case Midi::kCcNrpnLow:
                number_ |= value;
                break;
            case Midi::kCcDataEntry:
                valueHigh_ = value << 7;
                break;
            case Midi::kCcDataEntryLow:
                all.emplace_back(number_, valueHigh_ | value);
                break;
        }
    }
    int last(int number) const {
        int found = -1;
        for (const auto& [n, v] : all)
            if (n == number) found = v;
        return found;
    }
    // Whether the last value of each control made arrived last.
    bool endAs(const std::map<int, std::vector<int>>& made) const {
        return std::all_of(made.begin(), made.end(),
                           [this](const auto& m) { return last(m.first) == m.second.back(); });
    }
    // Empty when each value that arrived was made, after those that arrived
    // before it; else the first one that arrived twice or out of order.
    std::string outOfOrder(const std::map<int, std::vector<int>>& made) const {
        for (const auto& [number, values] : made) {
            auto next = values.begin();
            for (const auto& [n, v] : all) {
                if (n != number) continue;
                next = std::find(next, values.end(), v);
                if (next == values.end())
                    return "NRPN " + std::to_string(number) + ": " + std::to_string(v) +
                           " arrived twice or out of order";
                ++next;
            }
        }
        return {};
    }

private:
    int number_ = 0, valueHigh_ = 0;
};
