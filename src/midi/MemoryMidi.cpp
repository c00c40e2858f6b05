/*
 * Simulates the platform's MIDI ports in memory. A MemoryMidiClient lists and opens the server's
 * endpoints. Each MemoryOutput passes whole messages through its SendLedger to handOn, and
 * arriveLater posts each taken message to a later turn, where it is logged and given to the
 * destination's receive sink. Endpoints are shared between the server's map and the ports opened
 * on them, so removing one only clears present, and the open ports then see it gone. A destination
 * carries one message on its way at a time, parks arrivals in held while it does not take, and has
 * setTaking replay them; sources fan packets out to MidiInputPumps held weakly.
 */
#include "midi/MemoryMidi.h"

#include "midi/MidiInputPump.h"

#include <QPointer>
#include <algorithm>
#include <utility>

namespace {
// The message's arrival, on a later turn; held while the destination takes
// nothing, as a frozen server holds what was in its buffer. `arrived`
// counts the output's messages that arrived.
void arriveLater(std::weak_ptr<MemoryMidiServer::Endpoint> weak, QByteArray whole, std::shared_ptr<quint64> arrived) {
    onLaterTurn([weak, whole, arrived] {
        auto to = weak.lock();
        if (!to) return;
        // A present endpoint that does not take parks a closure that retries the whole arrival
        // later; onItsWay stays true meanwhile, so handOn keeps refusing until setTaking(true)
        // replays it.
        if (to->present && !to->taking) {
            to->held.push_back([weak, whole, arrived] { arriveLater(weak, whole, arrived); });
            return;
        }
        // Cleared even for a removed endpoint, but that endpoint then logs and counts nothing, so
        // the ledger never sees this message as arrived.
        to->onItsWay = false;
        if (!to->present) return;
        // Counted before receive runs, so a send made from inside the sink already sees this
        // message as gone.
        ++*arrived;
        to->delivered.append(whole);
        if (to->receive) to->receive(whole);
    });
}

class MemoryOutput final : public MidiOutput {
public:
    // The ledger gets handOn as its way out, the budget, and a reader of arrived_ as its count of
    // messages gone; arrived_ is declared before ledger_, so it exists when the lambda copies it.
    MemoryOutput(std::shared_ptr<MemoryMidiServer::Endpoint> to, MidiSendPacer::Budget budget)
        : to_(std::move(to)),
          ledger_([this](const QByteArray& whole) { return handOn(whole); }, budget,
                  [arrived = arrived_] { return *arrived; }) {}
    QString portName() const override { return to_->name; }
    // A stalled destination reads as unreachable while still present; this is how setStalled makes
    // its outputs take nothing.
    bool connected() const override { return to_->present && !to_->stalled; }
    bool send(const QByteArray& bytes) override {
        const bool taking = connected();
        // Chunks are logged only while connected; the ledger is told whether they were taken and
        // decides the result.
        if (taking) to_->chunks.append(bytes);
        return ledger_.give(bytes, taking);
    }
    quint64 sendMark() const override { return ledger_.mark(); }
    void whenLeft(quint64 mark, std::function<void(SendFate)> done) override {
        ledger_.whenLeft(mark, std::move(done));
    }
    void setGiveUpMs(int ms) { ledger_.setGiveUpMs(ms); }

private:
    MidiSendPacer::Offer handOn(const QByteArray& whole) {
        // Gone or frozen: it does not leave (and is given up on in the end).
        // Like a small platform buffer, the destination holds one message
        // on its way at a time: the next leaves once that one has arrived.
        if (!to_->present || to_->onItsWay) return MidiSendPacer::Offer::Refused;
        // The hook runs before failing and taking are read, so a test calling setTaking(false) or
        // setFailing from it changes this very offer's outcome.
        if (to_->offered) to_->offered(whole);
        if (to_->failing) return MidiSendPacer::Offer::Failed;
        if (!to_->taking) return MidiSendPacer::Offer::Refused;
        if (to_->taken) to_->taken(whole);
        // Set before the arrival is queued, so every further offer is refused until that arrival
        // runs.
        to_->onItsWay = true;
        arriveLater(to_, whole, arrived_);
        return MidiSendPacer::Offer::Taken;
    }

    std::shared_ptr<MemoryMidiServer::Endpoint> to_;
    // Shared with each pending arrival closure, so an arrival landing after this output is
    // destroyed still has a counter to bump.
    std::shared_ptr<quint64> arrived_ = std::make_shared<quint64>(0);
    SendLedger ledger_;
};

class MemoryInput final : public MidiInput {
public:
    MemoryInput(QString name, std::shared_ptr<MidiInputPump> pump) : name_(std::move(name)), pump_(std::move(pump)) {}
    QString portName() const override { return name_; }

private:
    QString name_;
    std::shared_ptr<MidiInputPump> pump_;  // the source holds only a weak reference
};
}  // namespace

class MemoryMidiClient final : public MidiClient {
public:
    explicit MemoryMidiClient(MemoryMidiServer& server) : server_(server) {}
    bool isOpen() const override { return server_.available; }
    QStringList destinationNames() override { return names(true); }
    QStringList sourceNames() override { return names(false); }
    std::shared_ptr<MidiOutput> openDestination(const QString& shownName) override {
        auto to = server_.find(shownName, true);
        if (!to || !server_.opensPorts) return nullptr;
        auto out = std::make_shared<MemoryOutput>(to, server_.budget);
        // Entries of closed outputs are pruned on each open, so the list holds only outputs alive
        // at this point plus the new one.
        std::erase_if(to->outputs, [](const auto& w) { return w.expired(); });
        to->outputs.push_back(out);
        return out;
    }
    std::unique_ptr<MidiInput> openSource(const QString& shownName, MidiPacketSink sink) override {
        auto from = server_.find(shownName, false);
        if (!from || !server_.opensPorts) return nullptr;
        // The sink moves into the pump; when the returned input is destroyed the pump goes with
        // it, and sendFromSource later prunes the dead entry.
        auto pump = std::make_shared<MidiInputPump>(std::move(sink), server_.inputSliceMs);
        from->listeners.push_back(pump);
        return std::make_unique<MemoryInput>(shownName, pump);
    }

private:
    // Lists present endpoints of one kind in id order, the map's order, so equal names appear once
    // per endpoint in creation order; an unavailable server lists none.
    QStringList names(bool destination) const {
        QStringList out;
        if (!server_.available) return out;
        for (const auto& [id, e] : server_.endpoints_)
            if (e->present && e->destination == destination) out << e->name;
        return out;
    }
    MemoryMidiServer& server_;
};

int MemoryMidiServer::addDestination(const QString& shownName, MidiPacketSink receive) {
    auto e = std::make_shared<Endpoint>();
    // Ids only grow, so a removed id is never reused and later calls with it find nothing and do
    // nothing.
    e->id = nextId_++;
    e->name = shownName;
    e->destination = true;
    e->receive = std::move(receive);
    endpoints_[e->id] = e;
    return e->id;
}

int MemoryMidiServer::addSource(const QString& shownName) {
    auto e = std::make_shared<Endpoint>();
    e->id = nextId_++;
    e->name = shownName;
    endpoints_[e->id] = e;
    return e->id;
}

void MemoryMidiServer::remove(int id) {
    auto it = endpoints_.find(id);
    if (it == endpoints_.end()) return;
    // The endpoint lives on in the ports holding it; clearing present first makes them see it
    // gone, while erasing it leaves chunksSentTo and messagesDeliveredTo returning empty lists for
    // its id.
    it->second->present = false;
    endpoints_.erase(it);
}

void MemoryMidiServer::setTaking(int id, bool taking) {
    auto it = endpoints_.find(id);
    if (it == endpoints_.end()) return;
    it->second->taking = taking;
    if (taking)
        for (auto& arrive : std::exchange(it->second->held, {})) arrive();
}

void MemoryMidiServer::setStalled(int id, bool stalled) {
    auto it = endpoints_.find(id);
    if (it == endpoints_.end()) return;
    it->second->stalled = stalled;
    // Stalling also stops taking, and running again takes again, which replays what was held.
    setTaking(id, !stalled);
}

void MemoryMidiServer::setGiveUpMs(int id, int giveUpMs) {
    auto it = endpoints_.find(id);
    if (it == endpoints_.end()) return;
    for (const auto& w : it->second->outputs)
        if (auto out = w.lock()) static_cast<MemoryOutput&>(*out).setGiveUpMs(giveUpMs);
}

void MemoryMidiServer::setFailing(int id) {
    auto it = endpoints_.find(id);
    // Nothing clears failing, so it stays set for the endpoint's life.
    if (it != endpoints_.end()) it->second->failing = true;
}

void MemoryMidiServer::onOffered(int id, MidiPacketSink offered) {
    auto it = endpoints_.find(id);
    if (it != endpoints_.end()) it->second->offered = std::move(offered);
}

void MemoryMidiServer::onTaken(int id, MidiPacketSink taken) {
    auto it = endpoints_.find(id);
    if (it != endpoints_.end()) it->second->taken = std::move(taken);
}

void MemoryMidiServer::stop() {
    available = false;
    // Endpoints stay in the map, so their logs remain readable, but listings, find and
    // sendFromSource skip them once present is false.
    for (auto& [id, e] : endpoints_) e->present = false;
}

void MemoryMidiServer::sendFromSource(int sourceId, const QByteArray& packet) {
    auto it = endpoints_.find(sourceId);
    if (it == endpoints_.end() || !it->second->present) return;
    auto& listeners = it->second->listeners;
    // Pumps of destroyed inputs are dropped here before the fan-out.
    std::erase_if(listeners, [](const auto& w) { return w.expired(); });
    for (const auto& w : listeners)
        if (auto pump = w.lock()) pump->push(packet);
}

bool MemoryMidiServer::heardAll(int sourceId) const {
    auto it = endpoints_.find(sourceId);
    // An unknown source has no one to hear it, so it counts as heard; a pump already destroyed
    // counts as idle.
    if (it == endpoints_.end()) return true;
    return std::all_of(it->second->listeners.begin(), it->second->listeners.end(), [](const auto& w) {
        const auto pump = w.lock();
        return !pump || pump->idle();
    });
}

QList<QByteArray> MemoryMidiServer::chunksSentTo(int id) const {
    auto it = endpoints_.find(id);
    return it == endpoints_.end() ? QList<QByteArray>{} : it->second->chunks;
}

QList<QByteArray> MemoryMidiServer::messagesDeliveredTo(int id) const {
    auto it = endpoints_.find(id);
    return it == endpoints_.end() ? QList<QByteArray>{} : it->second->delivered;
}

void MemoryMidiServer::clearLogs() {
    for (auto& [id, e] : endpoints_) {
        e->chunks.clear();
        e->delivered.clear();
    }
}

std::shared_ptr<MemoryMidiServer::Endpoint> MemoryMidiServer::find(const QString& shownName, bool destination) const {
    std::shared_ptr<Endpoint> found;  // the last of equal names, as the listing orders them
    for (const auto& [id, e] : endpoints_)
        if (e->present && e->destination == destination && e->name == shownName) found = e;
    return found;
}

std::unique_ptr<MidiClient> MemoryMidiServer::makeClient() { return std::make_unique<MemoryMidiClient>(*this); }

Registration MemoryMidiServer::install() {
    // Each client it makes refers to this server rather than holding a copy of it.
    class Source final : public MidiPorts::ClientSource {
    public:
        explicit Source(MemoryMidiServer& server) : server_(server) {}
        std::unique_ptr<MidiClient> makeClient() override { return server_.makeClient(); }

    private:
        MemoryMidiServer& server_;
    };
    return MidiPorts::clientSource.install(std::make_shared<Source>(*this));
}
