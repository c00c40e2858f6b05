#include "model/ParameterEvents.h"

#include <memory>
#include <vector>

namespace ParameterEvents {
namespace {

struct Subscriber {
    unsigned long long token;
    ParameterHandler onParameter;
    ProgramHandler onProgram;
    bool subscribed = true;
};

// Held apart from the module, as a port's state is: a registration kept by a
// static object may end after the list is gone, and then finds nothing to do.
struct Subscribers {
    std::vector<std::shared_ptr<Subscriber>> list;
    unsigned long long lastToken = 0;
};

std::shared_ptr<Subscribers>& subscribers() {
    static auto all = std::make_shared<Subscribers>();
    return all;
}

// Calls `call` on each subscriber present when the notification began and
// still subscribed when its turn comes. The copy of the list keeps each one
// alive, so a handler that ends its own registration runs to its end.
template <class Call>
void notify(Call call) {
    const std::vector<std::shared_ptr<Subscriber>> present = subscribers()->list;
    for (const std::shared_ptr<Subscriber>& s : present)
        if (s->subscribed) call(*s);
}

}  // namespace

Registration subscribe(ParameterHandler onParameter, ProgramHandler onProgram) {
    const std::shared_ptr<Subscribers>& all = subscribers();
    const unsigned long long token = ++all->lastToken;
    all->list.push_back(std::make_shared<Subscriber>(Subscriber{token, std::move(onParameter), std::move(onProgram)}));
    return Registration([weak = std::weak_ptr<Subscribers>(all), token] {
        const std::shared_ptr<Subscribers> kept = weak.lock();
        if (!kept) return;
        std::erase_if(kept->list, [token](const std::shared_ptr<Subscriber>& s) {
            if (s->token != token) return false;
            s->subscribed = false;
            return true;
        });
    });
}

void publishParameter(int index, int value) {
    notify([index, value](const Subscriber& s) {
        if (s.onParameter) s.onParameter(index, value);
    });
}

void publishProgram() {
    notify([](const Subscriber& s) {
        if (s.onProgram) s.onProgram();
    });
}

}  // namespace ParameterEvents
