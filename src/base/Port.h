#pragma once
// One way for a module to reach out to another that lives above it (a
// window, a transport, a recorder in a test).
//
// The calling module declares a small interface beside itself, whose
// methods do nothing by default, and one `Port<Interface>` for it:
//
//     class OnLinePort { public: virtual ~OnLinePort() = default;
//                        virtual void setOnLine(bool) {} };
//     inline Port<OnLinePort> onLinePort;          // in the caller's namespace
//     onLinePort().setOnLine(true);                // the call
//
// The receiver installs itself and keeps the returned registration as long
// as it lives; when the registration goes, the receiver installed before it
// (or the do-nothing default) is back. So no callback can outlive what it captured,
// and a test's recorder cannot leak into the next case.
//
// Every port enlists itself in one list when it is made, so that a start-up
// check can name each port that nobody answers, and which area answers the
// others (see PortCensus below).

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class Registration {
public:
    Registration() = default;
    explicit Registration(std::function<void()> undo) : undo_(std::move(undo)) {}
    Registration(Registration&& other) noexcept : undo_(std::exchange(other.undo_, nullptr)) {}
    Registration& operator=(Registration&& other) noexcept {
        if (this != &other) {
            release();
            undo_ = std::exchange(other.undo_, nullptr);
        }
        return *this;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { release(); }

    // Uninstalls now (idempotent).
    void release() {
        if (auto undo = std::exchange(undo_, nullptr)) undo();
    }
    bool active() const { return static_cast<bool>(undo_); }

private:
    std::function<void()> undo_;
};

// Several registrations that end as one, the last installed first.
inline Registration together(std::vector<Registration> parts) {
    auto kept = std::make_shared<std::vector<Registration>>(std::move(parts));
    return Registration([kept] {
        while (!kept->empty()) kept->pop_back();
    });
}

// Where a port was declared. std::source_location would do, but not every
// compiler we build with gives it. The builtins, written in a default
// argument, give the place of the call, as source_location does.
struct PortPlace {
    const char* file = "";
    unsigned line_ = 0;
    const char* file_name() const { return file; }
    unsigned line() const { return line_; }
};

// What the census knows of a port: whether a receiver is installed, the
// interface it calls and where it was declared. Making one costs a push into
// a list; the names are worked out only when asked for.
class PortEntry {
public:
    PortEntry(const PortEntry&) = delete;
    PortEntry& operator=(const PortEntry&) = delete;

    virtual bool installed() const = 0;
    // Who installed each receiver still in place, oldest first: the area
    // whose install function did, or "-" for one installed outside any
    // (a window's own, main's, a test's recorder); "Library, Banks", or
    // "Midi, -" for a receiver installed twice. Empty when none is.
    virtual std::string answeringAreas() const = 0;
    // The interface's qualified name ("ModPop::ProgramFiles"), or the name
    // the declaration gave.
    std::string name() const;
    const PortPlace& declaredAt() const { return where_; }

protected:
    PortEntry(const std::type_info& interface, const char* name, PortPlace where);
    ~PortEntry();
    // The areas named, in order, "-" for a null.
    static std::string joinedAreas(const std::vector<const char*>& areas);

private:
    const std::type_info& interface_;
    const char* name_;
    PortPlace where_;
};

namespace PortCensus {
// Every port alive, in the order they were made.
std::vector<const PortEntry*> ports();
// Runs an area's install function; every receiver it installs is recorded as
// that area's.
Registration installArea(const char* area, Registration (*install)());
// The area whose install function is running, or null.
const char* installingArea();
}  // namespace PortCensus

template <class Interface>
class Port final : public PortEntry {
public:
    // A port is known by its interface's name; `name` tells apart two ports
    // of one interface.
    Port(PortPlace where = {__builtin_FILE(), __builtin_LINE()}) : PortEntry(typeid(Interface), nullptr, where) {}
    explicit Port(const char* name, PortPlace where = {__builtin_FILE(), __builtin_LINE()})
        : PortEntry(typeid(Interface), name, where) {}
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    // The newest receiver still installed, or the do-nothing default.
    Interface& operator()() { return state_->installed.empty() ? fallback_ : *state_->installed.back().receiver; }
    bool installed() const override { return !state_->installed.empty(); }
    std::string answeringAreas() const override {
        std::vector<const char*> areas;
        for (const Installed& i : state_->installed) areas.push_back(i.area);
        return joinedAreas(areas);
    }

    // Installs a receiver owned elsewhere; it must outlive the registration.
    [[nodiscard]] Registration install(Interface& receiver) { return link(&receiver, nullptr); }
    // Installs a receiver the registration keeps alive.
    [[nodiscard]] Registration install(std::shared_ptr<Interface> receiver) {
        Interface* raw = receiver.get();
        return link(raw, std::move(receiver));
    }

private:
    struct Installed {
        unsigned long long token;
        Interface* receiver;
        std::shared_ptr<Interface> keep;
        const char* area;
    };
    // Held apart from the port: ports live as long as the program, and a
    // registration kept by another static object may end after its port is
    // gone, when it must find nothing to do.
    struct State {
        std::vector<Installed> installed;
        unsigned long long lastToken = 0;
    };

    Registration link(Interface* receiver, std::shared_ptr<Interface> keep) {
        const unsigned long long token = ++state_->lastToken;
        state_->installed.push_back({token, receiver, std::move(keep), PortCensus::installingArea()});
        return Registration([weak = std::weak_ptr<State>(state_), token] {
            const std::shared_ptr<State> state = weak.lock();
            if (!state) return;
            // Registrations usually end newest first, but one may end out of
            // order: it takes out only its own receiver, so the port never
            // answers with a receiver whose registration has gone.
            std::shared_ptr<Interface> dropped;
            auto& installed = state->installed;
            for (auto it = installed.begin(); it != installed.end(); ++it)
                if (it->token == token) {
                    dropped = std::move(it->keep);
                    installed.erase(it);
                    break;
                }
            // `dropped` goes last, when the port is already consistent: its
            // destructor may end other registrations of this port.
        });
    }

    Interface fallback_{};
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
