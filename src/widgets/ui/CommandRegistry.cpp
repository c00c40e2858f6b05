/*
 * Keeps two registries built from one Table template, commands by code and window openers by name.
 * Each key holds a stack of entries: find answers with the newest, and the callback given to each
 * Registration removes only the entry with its own token, so the entry before it answers again.
 * Every code in the arrangement range is looked up as ArrangeView, with its offset passed as the
 * index.
 */
#include "widgets/ui/CommandRegistry.h"

#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace Commands {
namespace {

template <class Key, class Function>
class Table {
public:
    Registration add(const Key& key, Function f) {
        // Tokens start at 1 and only grow, so each entry in a table has its own; functions cannot
        // be compared, so the token is what the removal looks for.
        const unsigned long long token = ++state_->lastToken;
        auto& stack = state_->entries[key];
        // A key enters order the first time it gets an entry and never leaves it, so a key
        // registered again keeps its first place; keys() skips keys with no live entry.
        if (stack.empty() && !contains(state_->order, key)) state_->order.push_back(key);
        stack.push_back({token, std::make_shared<Function>(std::move(f))});
        // The callback holds the state weakly: once the table's state is gone, ending a
        // registration does nothing.
        return Registration([weak = std::weak_ptr<State>(state_), key, token] {
            const std::shared_ptr<State> state = weak.lock();
            if (!state) return;
            // Only its own entry goes, whatever order registrations end in.
            auto& entries = state->entries[key];
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->token == token) {
                    entries.erase(it);
                    break;
                }
        });
    }
    // The newest function registered for key; it stays alive while it runs,
    // even when running it ends its own registration.
    std::shared_ptr<Function> find(const Key& key) const {
        const auto it = state_->entries.find(key);
        if (it == state_->entries.end() || it->second.empty()) return nullptr;
        return it->second.back().function;
    }
    std::vector<Key> keys() const {
        std::vector<Key> out;
        for (const Key& k : state_->order)
            if (find(k)) out.push_back(k);
        return out;
    }

private:
    static bool contains(const std::vector<Key>& keys, const Key& key) {
        for (const Key& k : keys)
            if (k == key) return true;
        return false;
    }
    struct Entry {
        unsigned long long token;
        std::shared_ptr<Function> function;
    };
    struct State {
        std::map<Key, std::vector<Entry>> entries;
        std::vector<Key> order;
        unsigned long long lastToken = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

Table<Command, Handler>& commands() {
    static Table<Command, Handler> table;
    return table;
}

Table<QString, Opener>& windows() {
    static Table<QString, Opener> table;
    return table;
}

// Every arrangement code is the one arrangement command, run on its view.
bool isArrangement(Command code) {
    // Relies on the arrangement codes running without gaps from ArrangeView to ArrangeLastView.
    return int(code) >= int(Command::ArrangeView) && int(code) <= int(Command::ArrangeLastView);
}

Command registeredAs(Command code) { return isArrangement(code) ? Command::ArrangeView : code; }

}  // namespace

Registration add(Command code, Handler handler) { return commands().add(code, std::move(handler)); }

Registration addWindow(const QString& name, Opener opener) { return windows().add(name, std::move(opener)); }

Registration addOpener(Command code, const char* window) {
    const QString name = QString::fromLatin1(window);
    // Args.program is not used; the window opens on Args.index.
    return add(code, [name](const Args& args) { open(name, args.index); });
}

bool run(Command code, const Args& args) {
    // For an arrangement code the given args are replaced by the view's offset and program 0:
    // ArrangeView + 2 runs the ArrangeView handler with index 2.
    const auto handler = commands().find(registeredAs(code));
    if (!handler) return false;
    (*handler)(isArrangement(code) ? Args{int(code) - int(Command::ArrangeView), 0} : args);
    return true;
}

// The integer is cast to a Command and run with default Args, index 0 and program 0.
bool runCode(int code) { return run(Command(code)); }

bool open(const QString& name, int on) {
    const auto opener = windows().find(name);
    if (!opener) return false;
    (*opener)(on);
    return true;
}

bool handles(Command code) { return commands().find(registeredAs(code)) != nullptr; }

bool hasWindow(const QString& name) { return windows().find(name) != nullptr; }

QStringList windowNames() {
    QStringList names;
    for (const QString& name : windows().keys()) names << name;
    return names;
}

}  // namespace Commands
