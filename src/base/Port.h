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
// as it lives; when the registration goes, the previous receiver (or the
// do-nothing default) is back. So no callback can outlive what it captured,
// and a test's recorder cannot leak into the next case.

#include <functional>
#include <memory>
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

template <class Interface>
class Port {
public:
    Port() = default;
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    // The installed receiver, or the do-nothing default.
    Interface& operator()() { return current_ ? *current_ : fallback_; }
    bool installed() const { return current_ != nullptr; }

    // Installs a receiver owned elsewhere; it must outlive the registration.
    [[nodiscard]] Registration install(Interface& receiver) { return link(&receiver, nullptr); }
    // Installs a receiver the registration keeps alive.
    [[nodiscard]] Registration install(std::shared_ptr<Interface> receiver) {
        Interface* raw = receiver.get();
        return link(raw, std::move(receiver));
    }

private:
    Registration link(Interface* receiver, std::shared_ptr<Interface> keep) {
        Interface* previous = current_;
        current_ = receiver;
        return Registration([this, receiver, previous, keep = std::move(keep)]() mutable {
            // Registrations normally end in reverse order; one that ends out of
            // order leaves the newer receiver in place.
            if (current_ == receiver) current_ = previous;
            keep.reset();
        });
    }

    Interface fallback_{};
    Interface* current_ = nullptr;
};
